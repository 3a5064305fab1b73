#pragma once

#include <string>

namespace quillo {

class AppVersion {
public:
    // The app's own version ("1.4.2"), fixed by the build.
    static std::string ApplicationVersion();
    // The settings dialog's text: the app version, ".", "VersionNo.txt" as it is (line breaks
    // included; "0" when unreadable), ".", the number in "BuildNo.txt" modulo 100 in at least two
    // digits ("00" when unreadable): 1.4.2.5.07.
    static std::string GetFullVersion();
};

}  // namespace quillo
