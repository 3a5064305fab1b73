/*
 * Checks that JSON text is refused when its brackets nest deeper than the limit, judged by the
 * brackets alone and not by whether the text is valid JSON.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonNesting.h"

namespace engine {
namespace {

std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonNestingTest, RefusesTextsNestedPastTheLimitWhateverTheirBrackets) {
    struct Case {
        const char* name;
        std::string text;
        bool within;
    };
    // The outer brace of "objects" adds a level, making it limit + 1. Brackets inside strings do
    // not count, and an escaped quote must not end the string early.
    const Case cases[] = {
        {"flat", R"({"a": 1, "b": [1, 2]})", true},
        {"at the limit", Nested(kJsonNestingLimit), true},
        {"one past it", Nested(kJsonNestingLimit + 1), false},
        {"objects", "{\"a\":" + Nested(kJsonNestingLimit, '{', '}') + "}", false},
        {"a hundred thousand, unclosed", std::string(100000, '['), false},
        {"brackets in strings", "[\"" + std::string(500, '[') + "\"]", true},
        {"an escaped quote keeps the string open", "[\"\\\"" + std::string(500, '{') + "\"]", true},
        {"stray closers", "]]]]" + Nested(3), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonNestingWithin(c.text), c.within);
    }
}

}  // namespace
}  // namespace engine
