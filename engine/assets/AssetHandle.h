#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetKind.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/render/Font.h"
#include "engine/render/FontMaterial.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class AssetPackage;
class Node;

enum class AssetStatus : std::uint8_t { None, Processing, Succeeded, Failed };

namespace detail {

struct AtlasAsset {
    std::shared_ptr<Texture> texture;
    std::vector<std::shared_ptr<Sprite>> sprites;

    std::shared_ptr<Sprite> Find(std::string_view name) const {
        for (const auto& s : sprites) {
            if (s->Name() == name) return s;
        }
        return nullptr;
    }
};

// One loaded asset of a package, shared by every handle to it.
struct AssetRecord {
    std::string address;
    AssetKind kind = AssetKind::Text;
    std::string bundle;
    // Template, AtlasAsset, Font, AudioClip, TextAsset or FontMaterial; empty for a sprite address.
    std::shared_ptr<void> object;
    // A sprite address: the atlas record and the sprite's name in it.
    std::shared_ptr<AssetRecord> atlas;
    std::string spriteName;

    const AtlasAsset* Atlas() const {
        if (kind == AssetKind::Atlas) return static_cast<const AtlasAsset*>(object.get());
        return atlas ? atlas->Atlas() : nullptr;
    }
};

// Shared by all copies of one handle, so a release through any copy is seen by all.
struct HandleState {
    std::string address;
    std::string subName;  // "Atlas[Sprite]" asks for one sprite of an atlas
    AssetStatus status = AssetStatus::None;
    bool valid = true;
    bool subAssets = false;
    int priority = 0;
    bool (*accepts)(AssetKind) = nullptr;
    std::string_view typeName;
    std::string error;
    std::shared_ptr<AssetRecord> record;
    std::weak_ptr<AssetPackage> package;
    std::vector<std::function<void()>> completed;
    // An asynchronous template load: the atlases its tree names, decoded on workers before the
    // load completes (filled in once the template is read).
    bool atlasesListed = false;
    std::vector<std::string> atlases;
};

struct InstantiateState {
    bool done = false;
    bool succeeded = false;
    Handle<Node> result;
    std::vector<std::function<void()>> completed;
};

}  // namespace detail

// What a load asked for: which kinds of asset a C++ type accepts and how it is taken out.
template <class T>
struct AssetTraits;

template <>
struct AssetTraits<Template> {
    static constexpr std::string_view kName = "template";
    static bool Accepts(AssetKind k) { return k == AssetKind::Template; }
    static std::shared_ptr<Template> From(const detail::AssetRecord& r, std::string_view) {
        return std::static_pointer_cast<Template>(r.object);
    }
};

template <>
struct AssetTraits<Sprite> {
    static constexpr std::string_view kName = "sprite";
    static bool Accepts(AssetKind k) { return k == AssetKind::Sprite || k == AssetKind::Atlas; }
    // An atlas address gives its first sprite, or the one named by "Atlas[Name]".
    static std::shared_ptr<Sprite> From(const detail::AssetRecord& r, std::string_view sub) {
        const detail::AtlasAsset* atlas = r.Atlas();
        if (!atlas) return nullptr;
        if (r.kind == AssetKind::Sprite) return atlas->Find(r.spriteName);
        if (!sub.empty()) return atlas->Find(sub);
        return atlas->sprites.empty() ? nullptr : atlas->sprites.front();
    }
};

template <>
struct AssetTraits<Texture> {
    static constexpr std::string_view kName = "texture";
    static bool Accepts(AssetKind k) { return k == AssetKind::Sprite || k == AssetKind::Atlas; }
    static std::shared_ptr<Texture> From(const detail::AssetRecord& r, std::string_view) {
        const detail::AtlasAsset* atlas = r.Atlas();
        return atlas ? atlas->texture : nullptr;
    }
};

template <>
struct AssetTraits<Font> {
    static constexpr std::string_view kName = "font";
    static bool Accepts(AssetKind k) { return k == AssetKind::Font; }
    static std::shared_ptr<Font> From(const detail::AssetRecord& r, std::string_view) {
        return std::static_pointer_cast<Font>(r.object);
    }
};

template <>
struct AssetTraits<AudioClip> {
    static constexpr std::string_view kName = "audio clip";
    static bool Accepts(AssetKind k) { return k == AssetKind::Audio; }
    static std::shared_ptr<AudioClip> From(const detail::AssetRecord& r, std::string_view) {
        return std::static_pointer_cast<AudioClip>(r.object);
    }
};

template <>
struct AssetTraits<TextAsset> {
    static constexpr std::string_view kName = "text asset";
    static bool Accepts(AssetKind k) { return k == AssetKind::Text; }
    static std::shared_ptr<TextAsset> From(const detail::AssetRecord& r, std::string_view) {
        return std::static_pointer_cast<TextAsset>(r.object);
    }
};

template <>
struct AssetTraits<FontMaterial> {
    static constexpr std::string_view kName = "font material";
    static bool Accepts(AssetKind k) { return k == AssetKind::Material; }
    static std::shared_ptr<FontMaterial> From(const detail::AssetRecord& r, std::string_view) {
        return std::static_pointer_cast<FontMaterial>(r.object);
    }
};

// A load's handle. Copies share one state: release through any copy and all read invalid. An
// asset stays loaded while a valid handle or anything else refers to it.
class AssetHandleBase {
public:
    AssetHandleBase() = default;

    // Made by a load and not yet released.
    bool IsValid() const { return state_ && state_->valid; }
    bool IsDone() const {
        return state_ &&
               (state_->status == AssetStatus::Succeeded || state_->status == AssetStatus::Failed);
    }
    AssetStatus Status() const { return state_ ? state_->status : AssetStatus::None; }
    const std::string& Address() const;
    // Why the load failed; empty otherwise.
    const std::string& Error() const;
    // Gives the asset back; a second release, or one of an empty handle, does nothing.
    void Release();

    friend bool operator==(const AssetHandleBase& a, const AssetHandleBase& b) {
        return a.state_ == b.state_;
    }

protected:
    explicit AssetHandleBase(std::shared_ptr<detail::HandleState> state)
        : state_(std::move(state)) {}
    void OnCompleted(std::function<void()> fn) const;

    std::shared_ptr<detail::HandleState> state_;

    friend class AssetPackage;
};

// A template being created under a parent in a later frame.
class InstantiateOperation {
public:
    InstantiateOperation() = default;
    explicit InstantiateOperation(std::shared_ptr<detail::InstantiateState> state)
        : state_(std::move(state)) {}

    bool IsDone() const { return state_ && state_->done; }
    bool Succeeded() const { return state_ && state_->succeeded; }
    // The new tree's root; null before it exists, on failure, and once it has been destroyed.
    Node* Result() const { return state_ ? state_->result.Get() : nullptr; }
    // Runs fn once created or failed (at once when already done), on the main thread.
    void Completed(std::function<void(const InstantiateOperation&)> fn) const;

private:
    std::shared_ptr<detail::InstantiateState> state_;
};

namespace detail {
Node* InstantiateSync(const HandleState& state, Node* parent);
InstantiateOperation InstantiateAsync(const std::shared_ptr<HandleState>& state, Node* parent);
}  // namespace detail

template <class T>
class AssetHandle : public AssetHandleBase {
public:
    AssetHandle() = default;

    // The asset once loaded; null while loading, after a failure and after release.
    std::shared_ptr<T> Result() const {
        if (!IsValid() || state_->status != AssetStatus::Succeeded || !state_->record) {
            return nullptr;
        }
        return AssetTraits<T>::From(*state_->record, state_->subName);
    }
    // Runs fn once the load is done (at once when it already is), on the main thread; not
    // after a release.
    void Completed(std::function<void(const AssetHandle<T>&)> fn) const {
        AssetHandle<T> self = *this;
        OnCompleted([self, fn = std::move(fn)] { fn(self); });
    }

    // Templates: builds an instance under parent (the host's root when null) now. Null, with
    // the reason logged, when the template is not loaded.
    Node* InstantiateSync(Node* parent = nullptr) const requires std::is_same_v<T, Template> {
        return state_ ? detail::InstantiateSync(*state_, parent) : nullptr;
    }
    // Templates: builds it in a later frame, once loaded; fails when the parent is destroyed
    // first or the load failed.
    InstantiateOperation InstantiateAsync(
        Node* parent = nullptr) const requires std::is_same_v<T, Template> {
        return detail::InstantiateAsync(state_, parent);
    }

private:
    using AssetHandleBase::AssetHandleBase;
    friend class AssetPackage;
    friend class AssetSystem;
};

// All sub-assets of one asset: the sprites of an atlas (or the one sprite of a sprite address).
template <class T>
class SubAssetsHandle : public AssetHandleBase {
    static_assert(std::is_same_v<T, Sprite>, "sub-assets are the sprites of an atlas");

public:
    SubAssetsHandle() = default;

    std::vector<std::shared_ptr<T>> SubAssetObjects() const {
        if (!IsValid() || state_->status != AssetStatus::Succeeded || !state_->record) return {};
        const detail::AssetRecord& r = *state_->record;
        if (r.kind == AssetKind::Sprite) return {AssetTraits<Sprite>::From(r, {})};
        const detail::AtlasAsset* atlas = r.Atlas();
        return atlas ? atlas->sprites : std::vector<std::shared_ptr<T>>{};
    }
    std::shared_ptr<T> GetSubAssetObject(std::string_view name) const {
        for (auto& sprite : SubAssetObjects()) {
            if (sprite && sprite->Name() == name) return sprite;
        }
        return nullptr;
    }
    void Completed(std::function<void(const SubAssetsHandle<T>&)> fn) const {
        SubAssetsHandle<T> self = *this;
        OnCompleted([self, fn = std::move(fn)] { fn(self); });
    }

private:
    using AssetHandleBase::AssetHandleBase;
    friend class AssetPackage;
    friend class AssetSystem;
};

}  // namespace engine
