#pragma once

#include <string>

namespace engine {

// Why an image, font or sound could not be turned into a usable object.
struct MediaError {
    std::string message;
};

}  // namespace engine
