/*
 * Scans JSON text once, tracking bracket depth, without building a tree or recursing.
 */
#include "engine/core/JsonNesting.h"

namespace engine {

bool JsonNestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, "[[1]]" passes and "[[[" fails at its third bracket.
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets are ignored, so depth never goes below zero.
            --depth;
        }
    }
    return true;
}

}  // namespace engine
