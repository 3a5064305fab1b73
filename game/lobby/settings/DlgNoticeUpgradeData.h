#pragma once

#include <string>

namespace quillo {

// The update notice's argument class; the lobby opens the notice without one.
struct DlgNoticeUpgradeData {
    std::string info;
};

}  // namespace quillo
