/*
 * Ties a packed package on disk to the lifetime of one object: the constructor packs it into a new
 * folder and the destructor deletes that folder. Tests pass Root() to StreamingAssets and use the
 * manifest written by the packer to find a single bundle file. Problems are reported through
 * ADD_FAILURE, which does not return early and so works in a constructor.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "Packer.h"
#include "engine/assets/PackageManifest.h"
#include "engine/assets/StreamingAssets.h"

namespace engine::test {

// The fixture content (tests/engine/assets/fixtures plus the built "Common_UI" atlas and one
// font) packed into a scratch streaming-assets folder under a test key.
class FixturePackage {
public:
    static constexpr std::string_view kKey = "Fixture-Key-0016";

    // A package opened on this folder needs the same key for its bundles to load.
    explicit FixturePackage(std::string_view key = kKey) {
        std::string pattern = ::testing::TempDir() + "quillo-assets-XXXXXX";
        // mkdtemp writes the final name over the X characters, so pattern must be a writable
        // buffer and is read only afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        root_ = pattern;
        std::filesystem::path fixtures =
            std::filesystem::path(QUILLO_SOURCE_DIR) / "tests/engine/assets/fixtures";
        pack::PackInput in;
        in.outRoot = root_;
        in.templateDirs = {fixtures / "templates"};
        in.artDir = std::filesystem::path(QUILLO_BINARY_DIR) / "art";
        in.dataDirs = {fixtures / "data"};
        in.materialsDir = fixtures / "materials";
        in.fonts = {{"Font_DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}};
        auto report = pack::Pack(in, key);
        if (!report) ADD_FAILURE() << report.error();
    }
    ~FixturePackage() {
        // With an error code remove_all reports trouble there and does not throw out of the
        // destructor for it.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // Two copies would share one folder, and the first to be destroyed would delete it under the
    // other.
    FixturePackage(const FixturePackage&) = delete;
    FixturePackage& operator=(const FixturePackage&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path PackageDir() const { return root_ / "DefaultPackage"; }

    // Read from disk on each call, so it needs a manifest that is still intact.
    PackageManifest Manifest() const {
        auto text = ReadFileBytes(PackageDir() / "Manifest.json");
        auto manifest = PackageManifest::Parse(AsText(*text), "Manifest.json");
        if (!manifest) ADD_FAILURE() << manifest.error().message;
        return *manifest;
    }
    // The built-in file of the bundle holding an address.
    std::filesystem::path BundleFileOf(std::string_view address) const {
        // Kept in a local because the pointers found below refer into it. The address must be in
        // the manifest, as the lookups are used unchecked.
        PackageManifest m = Manifest();
        const auto* asset = m.FindAsset(address);
        const auto* bundle = m.FindBundle(asset->bundle);
        return PackageDir() / PackageManifest::BuiltinFileName(bundle->name, bundle->hash);
    }

private:
    std::filesystem::path root_;
};

}  // namespace engine::test
