#pragma once

#include <string>

namespace platform {

// The failure side of every platform result: a message fit for the log.
struct Error {
    std::string message;
};

}  // namespace platform
