/*
 * Supplies asset tests with a decryption service and a component to build from templates. Both
 * load paths drop the incoming stream and share one private read, which finds the built-in file by
 * bundle name and hash, decrypts it and passes the plain bytes on. The component is filled from
 * template properties and, on waking, notes whether its label and the reference collector were
 * already in place.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DecryptionServices.h"
#include "engine/assets/PackageManifest.h"
#include "engine/assets/ReferenceCollector.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/assets/TemplateContext.h"
#include "engine/storage/Aes.h"

namespace engine::test {

// Reads the built-in copy of a bundle and decrypts it with a fixed key.
class KeyedDecryption : public IDecryptionServices {
public:
    explicit KeyedDecryption(std::string key) : key_(std::move(key)) {}

    std::expected<std::shared_ptr<AssetBundle>, AssetError> LoadAssetBundle(
        const DecryptFileInfo& info, std::unique_ptr<std::istream>& stream) override {
        stream.reset();
        auto bytes = Read(info);
        if (!bytes) return std::unexpected(bytes.error());
        return AssetBundle::LoadFromMemory(std::move(*bytes), info.BundleName);
    }
    std::shared_ptr<AssetBundleCreateRequest> LoadAssetBundleAsync(
        const DecryptFileInfo& info, std::unique_ptr<std::istream>& stream) override {
        stream.reset();
        // Counted before the read, so a request that fails is counted too.
        ++asyncCalls;
        auto bytes = Read(info);
        if (!bytes) return AssetBundleCreateRequest::Failed(bytes.error());
        return AssetBundleCreateRequest::FromMemory(std::move(*bytes), info.BundleName);
    }

    int asyncCalls = 0;

private:
    std::expected<Bytes, AssetError> Read(const DecryptFileInfo& info) {
        // The hash is the name of the folder that holds the file: a load path ending in
        // "ab12/data" gives "ab12".
        std::string hash = std::filesystem::path(info.FileLoadPath).parent_path().filename();
        auto bytes = StreamingAssets::ReadAllBytes(
            "DefaultPackage/" + PackageManifest::BuiltinFileName(info.BundleName, hash));
        if (!bytes) return std::unexpected(bytes.error());
        auto plain = AesEcbDecrypt(*bytes, key_);
        if (!plain)
            return std::unexpected(AssetError{info.BundleName + ": " + plain.error().message});
        return std::move(*plain);
    }

    std::string key_;
};

// A component whose settings come from templates; it notes what it saw when it woke.
class Probe : public Component {
public:
    std::string label;
    Vector2 size;
    std::string labelInAwake;
    bool collectorBoundInAwake = false;

protected:
    void Awake() override {
        labelInAwake = label;
        // Climbs to the nearest node with a collector, this one included, or stops at the top of
        // the tree, where the lookup below may still find none.
        Node* root = &GetNode();
        while (root->Parent() && !root->GetComponent<ReferenceCollector>()) root = root->Parent();
        auto* rc = root->GetComponent<ReferenceCollector>();
        collectorBoundInAwake = rc && rc->GetTreeNode("Title") == &GetNode();
    }
};

// The registry is global, so the registration is not tied to the test that makes it.
inline void RegisterProbe() {
    ComponentRegistry::Global().Register<Probe>(
        "Probe", [](Probe& p, const nlohmann::json& props, TemplateContext& ctx) {
            p.label = ctx.Read(props, "label", p.label);
            p.size = ctx.Read(props, "size", p.size);
        });
}

}  // namespace engine::test
