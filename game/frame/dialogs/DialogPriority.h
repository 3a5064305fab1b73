#pragma once

#include <string_view>

namespace quillo {

// Selects the sorting band of a dialog's canvas: a dialog of a higher priority draws above every
// dialog of a lower one (for its first hundred opens).
enum class DialogPriority : int { Low = 0, Medium = 1, High = 2 };

constexpr std::string_view DialogPriorityName(DialogPriority priority) {
    switch (priority) {
        case DialogPriority::Low:
            return "Low";
        case DialogPriority::Medium:
            return "Medium";
        case DialogPriority::High:
            return "High";
    }
    return "?";
}

}  // namespace quillo
