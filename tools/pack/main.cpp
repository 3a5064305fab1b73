// pack: builds the asset package from the built templates, atlases, tables, fonts and audio.
#include <CLI/CLI.hpp>
#include <iostream>

#include "Packer.h"
#include "engine/BuildSecrets.h"

// Turns the command line into a PackInput and hands it to Pack. Only --out is required; a folder
// option left out stays an empty path or list and adds nothing. Exit code 1 means packing failed,
// 2 a malformed --font.
int main(int argc, char** argv) {
    CLI::App app{"Builds the encrypted asset package"};
    pack::PackInput in;
    // Kept as raw text during parsing, since each value still has to be split into address and
    // file.
    std::vector<std::string> fonts;
    app.add_option("--out", in.outRoot, "Streaming-assets folder; the package goes below it")
        ->required();
    app.add_option("--package", in.package, "Package name");
    app.add_option("--templates", in.templateDirs, "Folders of <Address>.json templates");
    app.add_option("--art", in.artDir, "Folder of artgen's atlases");
    app.add_option("--tables", in.tablesDir, "Folder of built tables");
    app.add_option("--data", in.dataDirs, "Folders of further byte assets");
    app.add_option("--materials", in.materialsDir, "Folder of artgen's font materials");
    app.add_option("--font", fonts, "ADDRESS=FILE.ttf");
    app.add_option("--audio", in.audioDir, "Folder of .wav/.ogg clips");
    app.add_option("--text", in.textDir, "Folder of .txt files shipped beside the package");
    // On a bad option or --help this macro returns from main.
    CLI11_PARSE(app, argc, argv);
    for (const std::string& font : fonts) {
        // Splits at the first '=', so "Font_Main=a=b.ttf" gives the address "Font_Main" and the
        // file "a=b.ttf". A leading '=' would leave the address empty and is refused.
        auto eq = font.find('=');
        if (eq == std::string::npos || eq == 0) {
            std::cerr << "pack: --font needs ADDRESS=FILE, got " << font << "\n";
            return 2;
        }
        in.fonts.emplace_back(font.substr(0, eq), font.substr(eq + 1));
    }
    auto report = pack::Pack(in, engine::BuildSecrets::BundleKey);
    if (!report) {
        std::cerr << "pack: " << report.error() << "\n";
        return 1;
    }
    std::cout << "pack: " << in.package << ": " << report->assets << " assets in "
              << report->bundles << " bundles, " << report->filesWritten << " files updated\n";
    return 0;
}
