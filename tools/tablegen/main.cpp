// tablegen: writes a table asset from its authored JSON.
//   tablegen <name>.json <output file>   the table is named by the JSON file's stem
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/tablegen/TableJson.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tablegen <table>.json <output>\n");
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argv[2];
    const auto* codec = quillo::tools::FindTableCodec(input.stem().string());
    if (!codec) {
        std::fprintf(stderr, "%s: no table is named \"%s\"\n", argv[1],
                     input.stem().string().c_str());
        return 1;
    }
    std::ifstream file(input, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    const std::string json((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    auto bytes = codec->JsonToBytes(json, input.string());
    if (!bytes) {
        std::fprintf(stderr, "%s\n", bytes.error().c_str());
        return 1;
    }
    // Written beside the target and renamed, so a failed run never leaves a torn asset.
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()),
                  static_cast<std::streamsize>(bytes->size()));
        if (!out) {
            std::fprintf(stderr, "%s: cannot be written\n", temporary.string().c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::fprintf(stderr, "%s: %s\n", output.string().c_str(), error.message().c_str());
        return 1;
    }
    return 0;
}
