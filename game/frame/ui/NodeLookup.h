#pragma once

#include <string_view>

#include "engine/core/Node.h"

namespace quillo {

// A node of root's own tree bound by name: the key of root's collector when it names a node of
// that tree, else the first node so named below root (depth first, inactive ones included).
engine::Node* FindInSubtree(engine::Node& root, std::string_view name);

// The same for a node a component cannot do without: a missing one is logged, naming `owner`.
engine::Node* FindRequired(engine::Node& root, std::string_view name, std::string_view owner);

}  // namespace quillo
