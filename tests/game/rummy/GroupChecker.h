#pragma once

#include <string>
#include <vector>

#include "game/rummy/rules/HandGroupInfo.h"

namespace quillo::rummy::test {

// Checks a reported grouping on its own terms, without the evaluator's search: every card once,
// every group a valid sequence or set, the lives in place, and the points recomputed from the
// loose cards. Returns what is wrong, empty when nothing is.
std::string CheckGrouping(const std::vector<CardData*>& hand, const HandGroupInfo& info);

}  // namespace quillo::rummy::test
