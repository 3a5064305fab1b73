#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pack {

// What goes into a package. Every address is a file's name without its extension.
struct PackInput {
    std::string package = "DefaultPackage";
    // The streaming-assets folder: the package goes to <outRoot>/<package>/, the text files
    // beside it.
    std::filesystem::path outRoot;
    std::vector<std::filesystem::path> templateDirs;  // <Address>.json object trees
    std::filesystem::path artDir;                     // <Atlas>.json + <Atlas>.png from artgen
    std::filesystem::path tablesDir;                  // table files (lumora_tb<name>)
    std::vector<std::filesystem::path> dataDirs;      // further raw byte assets
    std::filesystem::path materialsDir;               // <Address>.json font materials
    std::vector<std::pair<std::string, std::filesystem::path>> fonts;  // address, .ttf file
    std::filesystem::path audioDir;                                    // .wav / .ogg clips
    std::filesystem::path textDir;  // .txt files shipped beside the package
};

struct PackReport {
    int bundles = 0;
    int assets = 0;
    int filesWritten = 0;  // files whose content changed
};

// Builds the package; each bundle is encrypted with AES (ECB, PKCS7) under keyText. Folders
// that do not exist are skipped. Files whose content is unchanged are left alone.
std::expected<PackReport, std::string> Pack(const PackInput& input, std::string_view keyText);

}  // namespace pack
