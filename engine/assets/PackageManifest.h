#pragma once

#include <expected>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetError.h"
#include "engine/assets/AssetKind.h"

namespace engine {

// The plain JSON index of a package: its bundles and the address of every asset in them.
//
//   {"package": "DefaultPackage", "format": 1, "version": "...",
//    "bundles": [{"name": "templates_base.bundle", "hash": "<32 hex>", "size": 1234}],
//    "assets": [{"address": "Base_Toast", "kind": "template", "bundle": "templates_base.bundle"},
//               {"address": "Common_Coin", "kind": "sprite", "bundle": "art_common.bundle",
//                "atlas": "Common_UI", "sprite": "Coin"}]}
struct PackageManifest {
    struct Bundle {
        std::string name;
        std::string hash;
        long long size = 0;
    };
    struct Asset {
        std::string address;
        AssetKind kind = AssetKind::Text;
        std::string bundle;
        std::string atlas;   // sprite addresses: the atlas holding the sprite
        std::string sprite;  // and its name there
    };

    static constexpr int kFormat = 1;
    static constexpr std::string_view kFileName = "Manifest.json";

    std::string package;
    std::string version;
    std::vector<Bundle> bundles;
    std::vector<Asset> assets;

    // Refuses names that could leave the package folder, unknown kinds, assets in bundles the
    // manifest does not list, and sprites whose atlas it does not list.
    static std::expected<PackageManifest, AssetError> Parse(std::string_view json,
                                                            std::string_view fileName);
    std::string ToJson() const;

    // Lookups by name; a manifest built in code answers them once it has been parsed back.
    const Asset* FindAsset(std::string_view address) const;
    const Bundle* FindBundle(std::string_view name) const;

    // Built-in copy of a bundle: "<bundle name without extension>_<hash>.bundle".
    static std::string BuiltinFileName(std::string_view bundleName, std::string_view hash);
    // A plain file name: letters, digits, '_', '-', '.', not starting with '.'.
    static bool IsSafeFileName(std::string_view name);

private:
    std::map<std::string, std::size_t, std::less<>> assetIndex_;
    std::map<std::string, std::size_t, std::less<>> bundleIndex_;
};

}  // namespace engine
