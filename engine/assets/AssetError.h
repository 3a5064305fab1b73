#pragma once

#include <string>

namespace engine {

// Why an asset, bundle or package could not be loaded; the message names the file or address.
struct AssetError {
    std::string message;
};

}  // namespace engine
