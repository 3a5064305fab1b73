/*
 * Builds one asset package from folders of source files and writes it with its manifest. Gather
 * reads the inputs into a list of assets and a list of sprite aliases, and Pack then checks that
 * their addresses are unique, groups assets into bundles with BundleFor, encrypts each bundle and
 * names its file after a hash of the encrypted bytes. Input and address checks come before the
 * first write, so a bad source file leaves the output folder as it was. Sorted containers fix the
 * order of entries and bundles, so equal input gives equal hashes and WriteIfChanged can leave
 * those files alone.
 */
#include "Packer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageManifest.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/render/FontMaterial.h"
#include "engine/storage/Aes.h"

namespace pack {

namespace {

namespace fs = std::filesystem;
using engine::AssetKind;
using engine::Bytes;
using nlohmann::json;

// One file read into memory, held until Pack has written the bundles. The source path serves error
// messages; for an atlas it is the JSON description, not the PNG.
struct Asset {
    std::string address;
    AssetKind kind;
    Bytes bytes;
    fs::path source;
};

// A second way to reach one sprite: its own address, the atlas address and the sprite's name
// there. It has no bytes and ends up as a manifest entry pointing into the atlas's bundle.
struct Alias {
    std::string address;
    std::string atlas;
    std::string sprite;
};

// Lists the regular files directly in a folder, without descending into subfolders. An empty
// extension set accepts every extension; otherwise the match is case-sensitive and includes the
// dot, so {".json"} does not pick up "A.JSON". An empty path or a missing folder gives an empty
// list, which is how optional inputs are skipped.
std::vector<fs::path> FilesIn(const fs::path& dir, const std::set<std::string>& extensions) {
    std::vector<fs::path> files;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string name = entry.path().filename().string();
        if (name.starts_with(".")) continue;
        if (extensions.empty() || extensions.contains(entry.path().extension().string())) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting makes the order of reading, and so the
    // first error reported, repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Assets that load together share a bundle: templates and atlases by their address prefix.
std::string BundleFor(const Asset& a) {
    // Without an underscore, find gives npos and the whole address becomes the prefix. "Shop_Main"
    // and "shop_List" both give "shop", so case does not split a group.
    std::string prefix = Lower(a.address.substr(0, a.address.find('_')));
    switch (a.kind) {
        case AssetKind::Template:
            return "templates_" + prefix + ".bundle";
        case AssetKind::Atlas:
            return "art_" + prefix + ".bundle";
        case AssetKind::Font:
            // Fonts use the part after the first underscore: "Font_Title" goes to
            // "font_title.bundle". Without an underscore npos + 1 wraps to 0, so "Title" gives the
            // same bundle.
            return "font_" + Lower(a.address.substr(a.address.find('_') + 1)) + ".bundle";
        case AssetKind::Audio:
            return "audio.bundle";
        case AssetKind::Material:
            return "materials.bundle";
        default:
            // Files from the tables and data folders are both Text, so the address prefix decides
            // here, not the folder. This test looks at the address as written, not lowercased.
            return a.address.starts_with("lumora_tb") ? "tables.bundle" : "data.bundle";
    }
}

std::string Hex(const unsigned char* data, std::size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        // High half of the byte first: 0x3f gives "3f".
        out.push_back(kDigits[data[i] >> 4]);
        out.push_back(kDigits[data[i] & 15]);
    }
    return out;
}

std::string ShortHash(const Bytes& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    // Keeps the first 16 of SHA-256's 32 bytes, which makes 32 hex characters.
    return Hex(digest, 16);
}

// A file that cannot be read, such as one that does not exist yet, counts as different and so gets
// written.
bool SameContent(const fs::path& file, const Bytes& bytes) {
    auto existing = engine::ReadFileBytes(file);
    return existing && *existing == bytes;
}

// Writes through a temporary file so that a reader never sees half a file.
std::expected<bool, std::string> WriteIfChanged(const fs::path& file, const Bytes& bytes) {
    if (SameContent(file, bytes)) return false;
    fs::path temp = file;
    // The temporary file lies beside its target, so the rename stays within one folder. The inner
    // scope closes the stream before the rename.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) return std::unexpected("cannot write " + temp.string());
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) return std::unexpected("cannot write " + file.string() + ": " + ec.message());
    return true;
}

// Turns the engine's error object into the plain message string used throughout this code.
std::expected<Bytes, std::string> Read(const fs::path& file) {
    auto bytes = engine::ReadFileBytes(file);
    if (!bytes) return std::unexpected(bytes.error().message);
    return std::move(*bytes);
}

// An atlas entry: u32 length of the sprite table, the table as JSON, then the PNG.
std::expected<Asset, std::string> ReadAtlas(const fs::path& metaFile, std::vector<Alias>& aliases) {
    auto metaBytes = Read(metaFile);
    if (!metaBytes) return std::unexpected(metaBytes.error());
    json meta = json::parse(metaBytes->begin(), metaBytes->end(), nullptr, false);
    std::string address = metaFile.stem().string();
    // The order matters: value() may be called only on an object, so parse failures and other JSON
    // types are ruled out first. The "atlas" field must repeat the file's name, because aliases
    // refer to the atlas by that name.
    if (meta.is_discarded() || !meta.is_object() || meta.value("atlas", "") != address ||
        !meta.contains("sprites") || !meta["sprites"].is_array()) {
        return std::unexpected(metaFile.string() + ": not an atlas description of " + address);
    }
    json table = {{"sprites", json::array()}};
    for (const json& s : meta["sprites"]) {
        if (!s.is_object() || !s.contains("name") || !s.contains("rect")) {
            return std::unexpected(metaFile.string() + ": sprite without name or rect");
        }
        // The packed table carries just these three fields, with an empty object for a missing
        // border. A sprite's "address" goes to the alias list instead.
        table["sprites"].push_back({{"name", s["name"]},
                                    {"rect", s["rect"]},
                                    {"border", s.value("border", json::object())}});
        if (s.contains("address")) {
            aliases.push_back(
                {s["address"].get<std::string>(), address, s["name"].get<std::string>()});
        }
    }
    // The texture is looked up beside the description and defaults to "<address>.png".
    auto png = Read(metaFile.parent_path() / meta.value("texture", address + ".png"));
    if (!png) return std::unexpected(png.error());
    std::string text = table.dump();
    Bytes bytes;
    auto length = static_cast<std::uint32_t>(text.size());
    // Writes the length lowest byte first whatever the machine's byte order: 300 is 0x12C and
    // becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.insert(bytes.end(), png->begin(), png->end());
    return Asset{address, AssetKind::Atlas, std::move(bytes), metaFile};
}

// Fills both lists and stops at the first error. Duplicates are not looked for here, since an
// address can clash with one from a later folder; Pack does that once everything is in.
std::expected<void, std::string> Gather(const PackInput& in, std::vector<Asset>& assets,
                                        std::vector<Alias>& aliases) {
    // Reads before appending, so on success the new asset is assets.back(), which the template and
    // material checks below rely on.
    auto add = [&](const fs::path& file, AssetKind kind,
                   std::string address) -> std::expected<void, std::string> {
        auto bytes = Read(file);
        if (!bytes) return std::unexpected(bytes.error());
        assets.push_back({std::move(address), kind, std::move(*bytes), file});
        return {};
    };
    for (const fs::path& dir : in.templateDirs) {
        for (const fs::path& file : FilesIn(dir, {".json"})) {
            if (auto ok = add(file, AssetKind::Template, file.stem().string()); !ok) return ok;
            // This reference is valid until the next push_back, which may move the elements.
            const Bytes& b = assets.back().bytes;
            json doc = json::parse(b.begin(), b.end(), nullptr, false);
            if (doc.is_discarded() || !doc.is_object() || !doc.contains("root")) {
                return std::unexpected(file.string() + ": not a template (no \"root\" object)");
            }
        }
    }
    for (const fs::path& file : FilesIn(in.artDir, {".json"})) {
        auto atlas = ReadAtlas(file, aliases);
        if (!atlas) return std::unexpected(atlas.error());
        assets.push_back(std::move(*atlas));
    }
    for (const fs::path& file : FilesIn(in.tablesDir, {})) {
        if (auto ok = add(file, AssetKind::Text, file.stem().string()); !ok) return ok;
    }
    for (const fs::path& dir : in.dataDirs) {
        for (const fs::path& file : FilesIn(dir, {})) {
            if (auto ok = add(file, AssetKind::Text, file.stem().string()); !ok) return ok;
        }
    }
    for (const fs::path& file : FilesIn(in.materialsDir, {".json"})) {
        if (auto ok = add(file, AssetKind::Material, file.stem().string()); !ok) return ok;
        const Bytes& b = assets.back().bytes;
        // Parsed just to reject a bad material at build time; the file's original bytes are what
        // gets packed.
        auto material = engine::FontMaterial::Parse(engine::AsText(b), file.stem().string());
        if (!material) return std::unexpected(file.string() + ": " + material.error());
    }
    // Fonts are given as single files with explicit addresses, so they bypass FilesIn and an
    // unreadable one is an error rather than skipped.
    for (const auto& [address, file] : in.fonts) {
        if (auto ok = add(file, AssetKind::Font, address); !ok) return ok;
    }
    for (const fs::path& file : FilesIn(in.audioDir, {".wav", ".ogg"})) {
        if (auto ok = add(file, AssetKind::Audio, file.stem().string()); !ok) return ok;
    }
    return {};
}

}  // namespace

std::expected<PackReport, std::string> Pack(const PackInput& in, std::string_view keyText) {
    // The name becomes a folder below outRoot, and entries in that folder are deleted at the end,
    // so it is checked before anything else happens.
    if (!engine::PackageManifest::IsSafeFileName(in.package)) {
        return std::unexpected("bad package name " + in.package);
    }
    std::vector<Asset> assets;
    std::vector<Alias> aliases;
    if (auto ok = Gather(in, assets, aliases); !ok) return std::unexpected(ok.error());

    // Holds pointers into assets, which must not grow or be reordered from here on.
    std::map<std::string, const Asset*> byAddress;
    for (const Asset& a : assets) {
        if (a.address.empty() || a.address.size() > 0xFFFF) {
            return std::unexpected(a.source.string() + ": unusable address");
        }
        auto [it, fresh] = byAddress.emplace(a.address, &a);
        if (!fresh) {
            return std::unexpected("address " + a.address + " from both " +
                                   it->second->source.string() + " and " + a.source.string());
        }
    }
    // Runs after the map is complete, so an alias is compared with the assets of every kind, not
    // just those gathered before it.
    for (const Alias& alias : aliases) {
        if (byAddress.contains(alias.address)) {
            return std::unexpected("sprite address " + alias.address + " is taken");
        }
    }

    std::map<std::string, std::vector<engine::AssetBundle::Source>> groups;
    engine::PackageManifest manifest;
    manifest.package = in.package;
    // Iterates in address order, so the layout of a bundle does not depend on which folder an
    // asset came from. The two empty manifest fields are the atlas and sprite names that aliases
    // fill in below.
    for (const auto& [address, asset] : byAddress) {
        std::string bundle = BundleFor(*asset);
        groups[bundle].push_back({address, asset->kind, asset->bytes});
        manifest.assets.push_back({address, asset->kind, bundle, "", ""});
    }
    std::set<std::string> aliasSeen;
    for (const Alias& alias : aliases) {
        if (!aliasSeen.insert(alias.address).second) {
            return std::unexpected("sprite address " + alias.address + " is given twice");
        }
        // at() finds the atlas because ReadAtlas gives the alias the same address as the asset
        // that Gather appends. The alias names the atlas's bundle, so no bytes are stored twice.
        manifest.assets.push_back({alias.address, AssetKind::Sprite,
                                   BundleFor(*byAddress.at(alias.atlas)), alias.atlas,
                                   alias.sprite});
    }

    fs::path packageDir = in.outRoot / in.package;
    std::error_code ec;
    fs::create_directories(packageDir, ec);
    if (ec) return std::unexpected("cannot create " + packageDir.string() + ": " + ec.message());

    PackReport report;
    // Names the cleanup below must spare. The manifest is in from the start, and each bundle file
    // joins once it is in place.
    std::set<std::string> keep{std::string(engine::PackageManifest::kFileName)};
    std::string version;
    for (const auto& [name, entries] : groups) {
        auto encrypted = engine::AesEcbEncrypt(engine::AssetBundle::Write(entries), keyText);
        if (!encrypted)
            return std::unexpected("cannot encrypt " + name + ": " + encrypted.error().message);
        // The hash covers the encrypted bytes and is part of the file name, so changed content
        // gets a new file beside the old one instead of replacing it.
        std::string hash = ShortHash(*encrypted);
        std::string file = engine::PackageManifest::BuiltinFileName(name, hash);
        auto written = WriteIfChanged(packageDir / file, *encrypted);
        if (!written) return std::unexpected(written.error());
        report.filesWritten += *written ? 1 : 0;
        keep.insert(file);
        // The recorded size is that of the encrypted file, padding included.
        manifest.bundles.push_back({name, hash, static_cast<long long>(encrypted->size())});
        version += hash;
    }
    // Hashes the bundle hashes joined in name order: two bundles give 64 characters, reduced to 32
    // again. A change in one bundle thus changes the version.
    manifest.version = ShortHash(Bytes(version.begin(), version.end()));
    std::string manifestText = manifest.ToJson();
    // Written after the bundles, so that a manifest on disk does not name a bundle that is still
    // to be written.
    auto written = WriteIfChanged(packageDir / engine::PackageManifest::kFileName,
                                  Bytes(manifestText.begin(), manifestText.end()));
    if (!written) return std::unexpected(written.error());
    report.filesWritten += *written ? 1 : 0;
    // Old bundles go last, once the new manifest has replaced the one that named them.
    for (const auto& entry : fs::directory_iterator(packageDir, ec)) {
        if (!keep.contains(entry.path().filename().string())) fs::remove(entry.path(), ec);
    }
    // Text files are copied as they are into outRoot itself, outside the manifest and the cleanup
    // above.
    for (const fs::path& file : FilesIn(in.textDir, {".txt"})) {
        auto bytes = Read(file);
        if (!bytes) return std::unexpected(bytes.error());
        auto copied = WriteIfChanged(in.outRoot / file.filename(), *bytes);
        if (!copied) return std::unexpected(copied.error());
        report.filesWritten += *copied ? 1 : 0;
    }
    report.bundles = static_cast<int>(groups.size());
    // Counts manifest entries, so sprite aliases are included: 10 files with 4 aliases report 14.
    report.assets = static_cast<int>(manifest.assets.size());
    return report;
}

}  // namespace pack
