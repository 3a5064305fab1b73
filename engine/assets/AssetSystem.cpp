/*
 * Keeps the process's packages in one function-local static, which the methods share through
 * Global(). The map owns the packages; the default is only a weak reference, so choosing one never
 * keeps a package alive.
 */
#include "engine/assets/AssetSystem.h"

#include <map>

#include "engine/assets/StreamingAssets.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    bool initialized = false;
    std::filesystem::path cacheRoot;
    std::map<std::string, std::shared_ptr<AssetPackage>, std::less<>> packages;
    std::weak_ptr<AssetPackage> defaultPackage;
};

State& Global() {
    static State state;
    return state;
}

}  // namespace

void AssetSystem::Initialize(AssetSystemOptions options) {
    State& s = Global();
    s.initialized = true;
    // The path is handed to each package by value in CreatePackage, so a later call with another
    // root affects only packages created after it.
    s.cacheRoot = options.cacheRoot.empty() ? StreamingAssets::Root() / "BundleCache"
                                            : std::move(options.cacheRoot);
}

bool AssetSystem::IsInitialized() {
    return Global().initialized;
}

void AssetSystem::Destroy() {
    State& s = Global();
    s.packages.clear();
    s.defaultPackage.reset();
    s.initialized = false;
}

AssetPackage& AssetSystem::CreatePackage(const std::string& name) {
    State& s = Global();
    if (!s.initialized) Initialize();
    // A new name gets a null slot here, filled on the next line; a known name returns its existing
    // package.
    auto& slot = s.packages[name];
    if (!slot) slot = std::make_shared<AssetPackage>(name, s.cacheRoot);
    return *slot;
}

AssetPackage* AssetSystem::GetPackage(std::string_view name) {
    State& s = Global();
    auto it = s.packages.find(name);
    return it == s.packages.end() ? nullptr : it->second.get();
}

void AssetSystem::SetDefaultPackage(AssetPackage& package) {
    Global().defaultPackage = package.weak_from_this();
}

AssetPackage* AssetSystem::DefaultPackage() {
    // The temporary from lock() ends with this statement, so the pointer stays valid only while
    // another owner, such as the map, holds the package.
    return Global().defaultPackage.lock().get();
}

std::shared_ptr<detail::HandleState> AssetSystem::NoPackage(std::string_view address) {
    auto state = std::make_shared<detail::HandleState>();
    state->address = address;
    state->status = AssetStatus::Failed;
    state->error = "no default asset package to load " + state->address + " from";
    LogError("asset load failed: {}", state->error);
    return state;
}

}  // namespace engine
