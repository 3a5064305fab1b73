/*
 * Turns a package's JSON index into lists of bundles and assets, and back into text. Parse fills
 * the lists and, alongside them, two maps from name to list position, which FindAsset and
 * FindBundle read. Bundles are read first because each asset is checked against them, and sprites
 * are checked last, once every address is known. The first problem found ends the parse with an
 * error that names the manifest, so a returned manifest has passed all checks.
 */
#include "engine/assets/PackageManifest.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// Requiring a first character other than a dot refuses "." and "..", and the character set leaves
// out both slashes. The cast matters because isalnum is undefined for negative char values.
bool PackageManifest::IsSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

// Only the last extension is cut: "ui.base.bundle" with hash "ab12" gives "ui.base_ab12.bundle".
// Without a dot, rfind returns npos and the whole name is the stem.
std::string PackageManifest::BuiltinFileName(std::string_view bundleName, std::string_view hash) {
    std::string_view stem = bundleName.substr(0, bundleName.rfind('.'));
    return std::string(stem) + "_" + std::string(hash) + ".bundle";
}

std::expected<PackageManifest, AssetError> PackageManifest::Parse(std::string_view text,
                                                                  std::string_view fileName) {
    auto fail = [&](const std::string& why) {
        return std::unexpected(AssetError{"manifest " + std::string(fileName) + ": " + why});
    };
    // With exceptions switched off here, malformed text comes back as a discarded value, which the
    // next line tests.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return fail("not a JSON object");
    PackageManifest m;
    // Missing required fields and values of the wrong type throw from at, get and value; the catch
    // below turns them into an ordinary error.
    try {
        if (doc.value("format", 0) != kFormat) return fail("unsupported format");
        m.package = doc.at("package").get<std::string>();
        m.version = doc.value("version", "");
        for (const json& b : doc.at("bundles")) {
            Bundle bundle{b.at("name").get<std::string>(), b.at("hash").get<std::string>(),
                          b.value("size", 0LL)};
            bool hexHash = !bundle.hash.empty() &&
                           std::all_of(bundle.hash.begin(), bundle.hash.end(), [](char c) {
                               return std::isxdigit(static_cast<unsigned char>(c));
                           });
            if (!IsSafeFileName(bundle.name) || !hexHash) {
                return fail("bad bundle entry \"" + bundle.name + "\"");
            }
            // The index takes the size before the push, which is the position the bundle is about
            // to get. A failed emplace means the name is already present.
            if (!m.bundleIndex_.emplace(bundle.name, m.bundles.size()).second) {
                return fail("bundle " + bundle.name + " listed twice");
            }
            m.bundles.push_back(std::move(bundle));
        }
        for (const json& a : doc.at("assets")) {
            Asset asset;
            asset.address = a.at("address").get<std::string>();
            auto kind = ParseAssetKind(a.at("kind").get<std::string>());
            if (!kind) return fail("unknown kind of " + asset.address);
            asset.kind = *kind;
            asset.bundle = a.at("bundle").get<std::string>();
            asset.atlas = a.value("atlas", "");
            asset.sprite = a.value("sprite", "");
            if (asset.address.empty()) return fail("asset without an address");
            if (!m.bundleIndex_.contains(asset.bundle)) {
                return fail(asset.address + " is in unknown bundle " + asset.bundle);
            }
            if (!m.assetIndex_.emplace(asset.address, m.assets.size()).second) {
                return fail("address " + asset.address + " listed twice");
            }
            m.assets.push_back(std::move(asset));
        }
    } catch (const json::exception& e) {
        return fail(e.what());
    }
    // This needs its own pass, since a sprite may be listed before its atlas. FindAsset already
    // works here because assetIndex_ is complete.
    for (const Asset& a : m.assets) {
        if (a.kind != AssetKind::Sprite) continue;
        const Asset* atlas = m.FindAsset(a.atlas);
        if (!atlas || atlas->kind != AssetKind::Atlas || a.sprite.empty()) {
            return fail("sprite " + a.address + " names no atlas sprite");
        }
    }
    return m;
}

std::string PackageManifest::ToJson() const {
    json bundlesJson = json::array();
    for (const Bundle& b : bundles) {
        bundlesJson.push_back({{"name", b.name}, {"hash", b.hash}, {"size", b.size}});
    }
    json assetsJson = json::array();
    for (const Asset& a : assets) {
        json entry = {{"address", a.address},
                      {"kind", std::string(AssetKindName(a.kind))},
                      {"bundle", a.bundle}};
        if (a.kind == AssetKind::Sprite) {
            entry["atlas"] = a.atlas;
            entry["sprite"] = a.sprite;
        }
        assetsJson.push_back(std::move(entry));
    }
    json doc = {{"package", package},
                {"format", kFormat},
                {"version", version},
                {"bundles", std::move(bundlesJson)},
                {"assets", std::move(assetsJson)}};
    return doc.dump(1) + "\n";
}

// The pointer leads into the assets vector, so it lasts only until that vector changes or the
// manifest goes away.
const PackageManifest::Asset* PackageManifest::FindAsset(std::string_view address) const {
    auto it = assetIndex_.find(address);
    return it == assetIndex_.end() ? nullptr : &assets[it->second];
}

const PackageManifest::Bundle* PackageManifest::FindBundle(std::string_view name) const {
    auto it = bundleIndex_.find(name);
    return it == bundleIndex_.end() ? nullptr : &bundles[it->second];
}

}  // namespace engine
