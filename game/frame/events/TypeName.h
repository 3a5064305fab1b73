#pragma once

#include <string>
#include <typeinfo>

namespace quillo {

// Readable name of a type for log lines and error texts: "int", "string", "LoadingEventArgs",
// "rummy::PlayerNo" (the game's own namespace is left out).
std::string ReadableTypeName(const std::type_info& type);

}  // namespace quillo
