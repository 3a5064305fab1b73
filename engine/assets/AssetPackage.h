#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AtlasCache.h"
#include "engine/assets/DecryptionServices.h"
#include "engine/assets/PackageManifest.h"

namespace engine {

enum class PackageStatus : std::uint8_t { None, Processing, Succeed, Failed };

// One package of bundles, opened from the streaming assets: "<root>/<name>/Manifest.json" and
// the built-in bundle copies beside it. Loads are by address; an asset loaded once is shared by
// every handle until UnloadUnusedAssets finds nothing referring to it. Main thread only (the
// decryption hook may be called on a worker thread by an asynchronous bundle load).
//
// Asynchronous loads and instantiations make progress once per frame through the current host's
// main-thread queue, so they never complete inside the call that started them; without a host
// they complete at once.
class AssetPackage : public std::enable_shared_from_this<AssetPackage> {
public:
    AssetPackage(std::string name, std::filesystem::path cacheRoot);
    AssetPackage(const AssetPackage&) = delete;
    AssetPackage& operator=(const AssetPackage&) = delete;

    const std::string& Name() const { return name_; }
    PackageStatus Status() const { return status_; }

    // Reads the manifest now; onDone gets Succeed or Failed in the next frame. Every bundle is
    // read through the hook (without one, bundle files are read as plain bundles).
    void InitializeOffline(std::shared_ptr<IDecryptionServices> decryption,
                           std::function<void(PackageStatus)> onDone = {});

    template <class T>
    AssetHandle<T> LoadAssetSync(std::string_view address) {
        return AssetHandle<T>(
            Request(address, &AssetTraits<T>::Accepts, AssetTraits<T>::kName, false, false, 0));
    }
    template <class T>
    AssetHandle<T> LoadAssetAsync(std::string_view address, int priority = 0) {
        return AssetHandle<T>(Request(address, &AssetTraits<T>::Accepts, AssetTraits<T>::kName,
                                      false, true, priority));
    }
    template <class T>
    SubAssetsHandle<T> LoadSubAssetsSync(std::string_view address) {
        return SubAssetsHandle<T>(
            Request(address, &AssetTraits<T>::Accepts, "sprites", true, false, 0));
    }
    template <class T>
    SubAssetsHandle<T> LoadSubAssetsAsync(std::string_view address, int priority = 0) {
        return SubAssetsHandle<T>(
            Request(address, &AssetTraits<T>::Accepts, "sprites", true, true, priority));
    }

    // Drops every asset that no valid handle and nothing else (an image's sprite, a label's
    // font, a kept pointer) refers to, then every bundle none of the remaining assets came from.
    // The decoded images of dropped atlases go to the atlas cache, so loading them again does
    // not decode them again.
    void UnloadUnusedAssets();
    AtlasCache& DecodedAtlases() { return atlasCache_; }
    // Whether an atlas image is being decoded on a worker now.
    bool IsDecoding(std::string_view atlas) const { return decoding_.contains(atlas); }
    // Removes cached bundle files that the manifest no longer lists.
    void ClearUnusedCacheFiles();

    bool IsLoaded(std::string_view address) const { return records_.contains(address); }
    bool IsBundleLoaded(std::string_view bundle) const { return bundles_.contains(bundle); }
    const PackageManifest& Manifest() const { return manifest_; }
    // Where a downloaded copy of the bundle would be: <cache>/<package>/<hash>/__data.
    std::filesystem::path BundleLoadPath(const PackageManifest::Bundle& bundle) const;

private:
    friend InstantiateOperation detail::InstantiateAsync(
        const std::shared_ptr<detail::HandleState>&, Node*);
    struct InstantiateJob {
        std::shared_ptr<detail::HandleState> source;
        Handle<Node> parent;
        bool hasParent;
        std::shared_ptr<detail::InstantiateState> op;
    };

    std::shared_ptr<detail::HandleState> Request(std::string_view address,
                                                 bool (*accepts)(AssetKind),
                                                 std::string_view typeName, bool subAssets,
                                                 bool async, int priority);
    // The manifest entry of a request, or the reason it cannot be served.
    std::expected<const PackageManifest::Asset*, std::string> Resolve(
        const detail::HandleState& state) const;
    std::expected<std::shared_ptr<detail::AssetRecord>, std::string> LoadRecord(
        const PackageManifest::Asset& asset);
    std::expected<std::shared_ptr<AssetBundle>, std::string> LoadBundleSync(
        const PackageManifest::Bundle& bundle);
    std::shared_ptr<AssetBundleCreateRequest> LoadBundleAsync(
        const PackageManifest::Bundle& bundle);
    // The bundle an asset's bytes are in (a sprite address: its atlas's).
    const PackageManifest::Bundle* BundleOf(const PackageManifest::Asset& asset) const;

    void Finish(const std::shared_ptr<detail::HandleState>& state,
                std::expected<std::shared_ptr<detail::AssetRecord>, std::string> result);
    void AddInstantiation(InstantiateJob job);
    void SchedulePump();
    void Pump();
    // Advances one waiting load; true when it is finished.
    bool Advance(const std::shared_ptr<detail::HandleState>& state);
    bool AdvanceInstantiation(InstantiateJob& job);
    // True once the atlas can be had without decoding on the main thread (loaded, cached,
    // decoded on a worker, or failed so that loading reports why); false while its bundle is
    // read or its image decoded. Starts whichever of the two is missing.
    bool PrepareAtlas(const PackageManifest::Asset& atlas);
    // The atlases a template's tree names through its properties, nested templates included.
    std::vector<std::string> AtlasesOf(const Template& tree);
    void CollectAtlases(const Template& tree, std::vector<std::string>& atlases,
                        std::vector<std::string>& seenTemplates, int depth);

    std::string name_;
    std::filesystem::path cacheRoot_;
    PackageStatus status_ = PackageStatus::None;
    std::shared_ptr<IDecryptionServices> decryption_;
    PackageManifest manifest_;
    std::map<std::string, std::shared_ptr<detail::AssetRecord>, std::less<>> records_;
    std::map<std::string, std::shared_ptr<AssetBundle>, std::less<>> bundles_;
    std::map<std::string, std::shared_ptr<AssetBundleCreateRequest>, std::less<>> bundleRequests_;
    using DecodedAtlas = std::expected<std::shared_ptr<detail::AtlasAsset>, std::string>;
    std::map<std::string, std::future<DecodedAtlas>, std::less<>> decoding_;
    AtlasCache atlasCache_;
    std::vector<std::shared_ptr<detail::HandleState>> pending_;
    std::vector<InstantiateJob> instantiations_;
    bool pumpScheduled_ = false;
};

}  // namespace engine
