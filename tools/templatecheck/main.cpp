// templatecheck: every template of the package must load, instantiate without errors, carry a
// ReferenceCollector on its root, and bind every key the code asks of it.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "app/GameComponents.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/ReferenceCollector.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "game/frame/startup/AssetsDecryption.h"

namespace {

using RequiredKeys = std::map<std::string, std::vector<std::string>>;

// Adds one file's lists to out, which may already hold entries from other files. On failure the
// entries added so far stay in out, so the caller must not use it after false.
bool ReadKeys(const std::filesystem::path& file, RequiredKeys& out) {
    std::ifstream in(file);
    // With exceptions turned off, malformed text or a file that cannot be opened yields a
    // discarded value, which the next check reports.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::cerr << "templatecheck: " << file << ": not a JSON object of address to keys\n";
        return false;
    }
    for (const auto& [address, keys] : doc.items()) {
        if (!keys.is_array()) {
            std::cerr << "templatecheck: " << file << ": keys of " << address
                      << " must be a list\n";
            return false;
        }
        // Indexing creates the entry even for an empty list, so {"ui/a": []} still demands that
        // template ui/a exists. An address listed in two files gets both lists joined, and a key
        // repeated there is checked twice.
        auto& list = out[address];
        for (const auto& k : keys) {
            if (!k.is_string()) {
                std::cerr << "templatecheck: " << file << ": keys of " << address
                          << " must be texts\n";
                return false;
            }
            list.push_back(k.get<std::string>());
        }
    }
    return true;
}

// A folder gives every .json file in it, so each area keeps its own list.
bool ReadKeysFrom(const std::filesystem::path& path, RequiredKeys& out) {
    // A path that does not exist is no directory either, so it goes to ReadKeys and fails there
    // with a message.
    if (!std::filesystem::is_directory(path)) return ReadKeys(path, out);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory iteration has no specified order; sorting keeps the key order, and the bad file
    // reported first, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        if (!ReadKeys(file, out)) return false;
    return true;
}

// Looks at the component list in the template's own data, before any instance is made. Just the
// root is searched, so a collector on a child node does not count.
bool DeclaresCollector(const engine::Template& tpl) {
    for (const auto& c : tpl.Root().components) {
        if (c.type == "ReferenceCollector") return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Checks every template of the asset package"};
    std::filesystem::path assets;
    std::filesystem::path keysFile;
    app.add_option("--assets", assets, "Streaming-assets folder holding DefaultPackage")
        ->required();
    app.add_option("--keys", keysFile, "JSON object of template address to the keys code binds, or a folder of them");
    CLI11_PARSE(app, argc, argv);

    RequiredKeys required;
    // Without --keys the map stays empty and the templates are still loaded, instantiated and
    // checked for a collector. Exit code 2 marks bad key files, as opposed to 1 for a package that
    // does not open or has problems.
    if (!keysFile.empty() && !ReadKeysFrom(keysFile, required)) return 2;

    engine::Host host;
    quillo::RegisterGameComponents();
    engine::StreamingAssets::Initialize(assets);
    engine::AssetSystem::Initialize();
    engine::AssetPackage& package = engine::AssetSystem::CreatePackage("DefaultPackage");
    engine::AssetSystem::SetDefaultPackage(package);
    package.InitializeOffline(std::make_shared<quillo::AssetsDecryption>());
    // The package status is examined after this one host step, not straight after the initialize
    // call.
    host.Step(0);
    if (package.Status() != engine::PackageStatus::Succeed) {
        std::cerr << "templatecheck: cannot open DefaultPackage in " << assets << "\n";
        return 1;
    }

    std::vector<std::string> problems;
    std::set<std::string> templates;
    for (const auto& asset : package.Manifest().assets) {
        if (asset.kind != engine::AssetKind::Template) continue;
        // Recorded before loading, so a template that fails to load is reported for that alone and
        // not again as "no such template" below.
        templates.insert(asset.address);
        auto handle = package.LoadAssetSync<engine::Template>(asset.address);
        auto tpl = handle.Result();
        if (!tpl) {
            problems.push_back(asset.address + ": " + handle.Error());
            continue;
        }
        if (!DeclaresCollector(*tpl)) {
            problems.push_back(asset.address + ": the root has no ReferenceCollector");
        }
        auto instance = tpl->Instantiate(nullptr, &package, engine::ComponentRegistry::Global());
        if (!instance) {
            problems.push_back(instance.error().message);
            continue;
        }
        for (const auto& error : instance->errors) problems.push_back(error);
        auto* rc = instance->root->GetComponent<engine::ReferenceCollector>();
        // Indexing adds an empty list for a template nobody listed. The last check is unaffected,
        // since that address is already in templates.
        for (const auto& key : required[asset.address]) {
            const engine::ReferenceCollectorData* entry = rc->GetObject(key);
            if (!entry) {
                problems.push_back(asset.address + ": no key " + key);
            } else if (!entry->node && !entry->asset) {
                problems.push_back(asset.address + ": key " + key + " binds nothing");
            }
        }
        // The instance is destroyed before the handle to the template it was made from is
        // released.
        instance->root->DestroyImmediate();
        handle.Release();
    }
    // The reverse direction: a list whose address matches no template in the manifest, for
    // instance after a rename, would otherwise pass unnoticed because the loop above visits
    // manifest assets only.
    for (const auto& [address, keys] : required) {
        if (!templates.contains(address)) problems.push_back(address + ": no such template");
    }
    for (const auto& p : problems) std::cerr << "templatecheck: " << p << "\n";
    std::cout << "templatecheck: " << templates.size() << " templates, " << problems.size()
              << " problems\n";
    return problems.empty() ? 0 : 1;
}
