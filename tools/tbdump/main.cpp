// tbdump: prints a table asset's rows, as text or (--json) in tablegen's input form.
//   tbdump [--json] [--table <name>] <asset file>   the table is named by the file name unless
//   given
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/tablegen/TableJson.h"

// Turns a command line into one decoded table on stdout. The arguments settle a path and a table
// name, the name selects a codec, and the codec converts the whole file, read into memory, in one
// call. Errors go to stderr, so stdout carries nothing but table output. The exit code is 2 for a
// bad command line and 1 for an unknown table, an unreadable file or bytes the codec rejects.
int main(int argc, char** argv) {
    bool json = false;
    std::string table;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--table" && i + 1 < argc) {
            table = argv[++i];
        } else if (path.empty() && !arg.starts_with("--")) {
            path = arg;
        } else {
            // An unknown option, a second path or a trailing --table without a value all end here;
            // the emptied path triggers the usage message below.
            path.clear();
            break;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: tbdump [--json] [--table <name>] <asset file>\n");
        return 2;
    }
    // The extension stays part of the name: "out/items.bin" looks up "items.bin", so such a file
    // needs --table.
    if (table.empty()) table = std::filesystem::path(path).filename().string();
    const auto* codec = quillo::tools::FindTableCodec(table);
    if (!codec) {
        std::fprintf(stderr, "%s: no table is named \"%s\" (use --table)\n", path.c_str(),
                     table.c_str());
        return 1;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
        return 1;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    auto text = json ? codec->BytesToJson(bytes) : codec->BytesToText(bytes);
    if (!text) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), text.error().c_str());
        return 1;
    }
    std::fwrite(text->data(), 1, text->size(), stdout);
    return 0;
}
