/*
 * Maps each dependency status to a fixed text.
 */
#include "platform/Analytics.h"

namespace platform {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Missing:
            return "Missing";
        case DependencyStatus::UpdateRequired:
            return "UpdateRequired";
        case DependencyStatus::Disabled:
            return "Disabled";
        case DependencyStatus::Other:
            break;
    }
    // Reached for Other and for a value outside the enum, so the result is never empty.
    return "Other";
}

}  // namespace platform
