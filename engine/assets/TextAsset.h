#pragma once

#include <string>
#include <string_view>

#include "engine/storage/Bytes.h"

namespace engine {

// Raw bytes at an address: tables, byte assets and plain texts alike.
class TextAsset {
public:
    TextAsset(std::string name, Bytes bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

    const std::string& Name() const { return name_; }
    ByteView GetBytes() const { return bytes_; }
    std::string_view Text() const { return AsText(bytes_); }

private:
    std::string name_;
    Bytes bytes_;
};

}  // namespace engine
