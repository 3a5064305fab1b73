/*
 * Converts between byte strings and spaced hexadecimal text, so that tests can write binary data
 * readably and compare it as text.
 */
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quillo::test {

// "08 E8 07" -> the three bytes; spaces are ignored.
inline std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

inline std::string ToHex(std::string_view bytes) {
    std::string hex;
    char buf[4];
    // Reading unsigned char avoids sign extension: 0xE8 prints as E8, not as FFFFFFE8.
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, hex.empty() ? "%02X" : " %02X", c);
        hex += buf;
    }
    return hex;
}

}  // namespace quillo::test
