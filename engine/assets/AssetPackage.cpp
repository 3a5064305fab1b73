/*
 * Loads assets by address out of the bundles a package manifest lists, and builds template
 * instances from them. A request is resolved against the manifest, its bundle is read, the entry
 * is decoded into a shared record, and Finish settles the handle and runs its callbacks.
 * Synchronous requests do this in one call; asynchronous ones queue up for Pump, which reposts
 * itself to the host's queue while work is left. Requests fail until InitializeOffline has
 * succeeded. Records and bundles stay cached until UnloadUnusedAssets finds by reference counts
 * that nothing uses them.
 */
#include "engine/assets/AssetPackage.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/StreamingAssets.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using nlohmann::json;
using Record = detail::AssetRecord;

// "Atlas[Sprite]" asks for one sprite of an atlas.
std::pair<std::string, std::string> SplitAddress(std::string_view address) {
    // "Cards[Ace]" has 10 characters and its bracket at 5, so the name is the 10 - 5 - 2 = 3
    // characters from 6 on. "[Ace]" has nothing before the bracket and stays a plain address;
    // "Cards[]" gives an empty sprite name, which asks for the atlas itself.
    if (address.size() > 2 && address.back() == ']') {
        auto open = address.find('[');
        if (open != std::string_view::npos && open > 0) {
            return {std::string(address.substr(0, open)),
                    std::string(address.substr(open + 1, address.size() - open - 2))};
        }
    }
    return {std::string(address), {}};
}

// The list is taken out before the first call, so a callback may release its handle or add another
// callback without disturbing the loop.
void RunCallbacks(std::vector<std::function<void()>>& callbacks, const std::string& source) {
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& fn : pending) InvokeGuarded(source, fn);
}

// An atlas entry: u32 length of the sprite table, the table as JSON, then the encoded image.
std::expected<std::shared_ptr<detail::AtlasAsset>, std::string> DecodeAtlas(
    const std::string& address, ByteView bytes) {
    if (bytes.size() < 4) return std::unexpected("atlas data cut short");
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i) length |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    // Subtracting from the size, already known to be at least 4, cannot wrap, while 4 + length
    // could.
    if (bytes.size() - 4 < length) return std::unexpected("atlas sprite table cut short");
    // With exceptions off, broken JSON comes back as a discarded value, tested on the next line.
    // Fields missing or of the wrong type further down do throw, which is what the try block is
    // for.
    json table = json::parse(AsText(bytes.subspan(4, length)), nullptr, false);
    if (table.is_discarded() || !table.contains("sprites") || !table["sprites"].is_array()) {
        return std::unexpected("atlas sprite table unreadable");
    }
    auto texture = Texture::FromEncoded(bytes.subspan(4 + length));
    if (!texture) return std::unexpected("atlas image: " + texture.error().message);
    (*texture)->name = address;
    auto atlas = std::make_shared<detail::AtlasAsset>();
    atlas->texture = *texture;
    RectInt bounds{0, 0, atlas->texture->Width(), atlas->texture->Height()};
    try {
        for (const json& s : table["sprites"]) {
            const json& r = s.at("rect");
            RectInt rect{r.at("x").get<int>(), r.at("y").get<int>(), r.at("width").get<int>(),
                         r.at("height").get<int>()};
            std::string name = s.at("name").get<std::string>();
            // A rectangle inside the image is unchanged by the intersection. In an image 100 wide,
            // x 90 with width 20 would be cut at the edge, so the whole atlas is refused.
            if (rect.Empty() || rect.Intersect(bounds) != rect) {
                return std::unexpected("sprite " + name + " lies outside the atlas image");
            }
            // The border is optional, and so is each side of it; what is left out counts as 0.
            const json& b = s.value("border", json::object());
            SpriteBorder border{b.value("left", 0.0f), b.value("bottom", 0.0f),
                                b.value("right", 0.0f), b.value("top", 0.0f)};
            atlas->sprites.push_back(
                std::make_shared<Sprite>(atlas->texture, std::move(name), rect, border));
        }
    } catch (const json::exception& e) {
        return std::unexpected(std::string("atlas sprite table: ") + e.what());
    }
    return atlas;
}

// Whether anything besides the package's own cache refers to the asset.
bool InUse(const std::shared_ptr<Record>& record) {
    // The cache holds one reference. A further one belongs to a handle or, for an atlas, to the
    // record of one of its sprites.
    if (record.use_count() > 1) return true;
    // A sprite record has no object of its own. A sprite still held elsewhere is noticed through
    // its atlas record below, so the sprite record itself may go.
    if (record->kind == AssetKind::Sprite) return false;
    // Catches an object a caller has kept after releasing the handle.
    if (record->object.use_count() > 1) return true;
    if (record->kind == AssetKind::Atlas) {
        // With 3 sprites the texture has 4 references of its own; a fifth comes from outside.
        const auto* atlas = static_cast<const detail::AtlasAsset*>(record->object.get());
        // The atlas and each of its sprites hold the texture.
        if (atlas->texture.use_count() > 1 + static_cast<long>(atlas->sprites.size())) return true;
        for (const auto& sprite : atlas->sprites) {
            if (sprite.use_count() > 1) return true;
        }
    }
    return false;
}

}  // namespace

// --- Handles ---

const std::string& AssetHandleBase::Address() const {
    // Gives the returned reference something lasting to point to when the handle is empty.
    static const std::string kEmpty;
    return state_ ? state_->address : kEmpty;
}

const std::string& AssetHandleBase::Error() const {
    static const std::string kEmpty;
    return state_ ? state_->error : kEmpty;
}

// Nothing is freed here: the record only loses this handle's reference, and UnloadUnusedAssets
// drops it later. A load still waiting is skipped by Pump once valid is false.
void AssetHandleBase::Release() {
    if (!state_ || !state_->valid) return;
    state_->valid = false;
    state_->record.reset();
    state_->completed.clear();
}

// When the load is already done, fn runs inside this call, before the caller's next statement.
// Otherwise it waits in the shared state. A waiting callback that holds a copy of the handle keeps
// that state alive until Finish or Release empties the list.
void AssetHandleBase::OnCompleted(std::function<void()> fn) const {
    if (!IsValid()) return;
    if (IsDone()) {
        InvokeGuarded("asset " + state_->address + " completion", fn);
        return;
    }
    state_->completed.push_back(std::move(fn));
}

void InstantiateOperation::Completed(std::function<void(const InstantiateOperation&)> fn) const {
    if (!state_) return;
    // The stored call carries its own copy of the operation, so the caller need not keep one for
    // fn to run.
    InstantiateOperation self = *this;
    auto call = [self, fn = std::move(fn)] { fn(self); };
    if (state_->done) {
        InvokeGuarded("instantiation completion", call);
    } else {
        state_->completed.push_back(std::move(call));
    }
}

namespace detail {

Node* InstantiateSync(const HandleState& state, Node* parent) {
    // The kind must be tested before the cast below, because the record keeps its object as an
    // untyped pointer.
    if (!state.valid || state.status != AssetStatus::Succeeded || !state.record ||
        state.record->kind != AssetKind::Template) {
        LogError("cannot instantiate {}: the template is not loaded", state.address);
        return nullptr;
    }
    // The handle may outlive its package; the template is then built with a null package.
    auto package = state.package.lock();
    auto tpl = std::static_pointer_cast<Template>(state.record->object);
    auto instance = tpl->Instantiate(parent, package.get(), ComponentRegistry::Global());
    if (!instance) {
        LogError("{}", instance.error().message);
        return nullptr;
    }
    return instance->root;
}

InstantiateOperation InstantiateAsync(const std::shared_ptr<HandleState>& state, Node* parent) {
    // Without a package the operation returns already done and not succeeded, so a callback added
    // afterwards runs at once.
    auto op = std::make_shared<InstantiateState>();
    auto package = state ? state->package.lock() : nullptr;
    if (!package) {
        LogError("cannot instantiate {}: no package", state ? state->address : std::string());
        op->done = true;
        return InstantiateOperation(op);
    }
    package->AddInstantiation({state, Handle<Node>(parent), parent != nullptr, op});
    return InstantiateOperation(op);
}

}  // namespace detail

// --- Package ---

AssetPackage::AssetPackage(std::string name, std::filesystem::path cacheRoot)
    : name_(std::move(name)), cacheRoot_(std::move(cacheRoot)) {}

// Reads the manifest during this call but reports the outcome through the host's queue. Until that
// runs, the status stays Processing and Resolve turns requests down. With no host it is all
// settled before the call returns.
void AssetPackage::InitializeOffline(std::shared_ptr<IDecryptionServices> decryption,
                                     std::function<void(PackageStatus)> onDone) {
    status_ = PackageStatus::Processing;
    decryption_ = std::move(decryption);
    // Handles given out earlier keep their records through their own references; only the package
    // forgets them.
    records_.clear();
    bundles_.clear();
    bundleRequests_.clear();
    std::string file = name_ + "/" + std::string(PackageManifest::kFileName);
    PackageStatus result = PackageStatus::Failed;
    // The name becomes part of file paths, so it is checked before anything is read. Each step
    // runs only if the one before it worked, and manifest_ is replaced only when all have passed.
    if (!PackageManifest::IsSafeFileName(name_)) {
        LogError("asset package \"{}\": not a usable package name", name_);
    } else if (auto text = StreamingAssets::ReadAllText(file); !text) {
        LogError("asset package {}: {}", name_, text.error().message);
    } else if (auto manifest = PackageManifest::Parse(*text, file); !manifest) {
        LogError("asset package {}: {}", name_, manifest.error().message);
    } else if (manifest->package != name_) {
        LogError("asset package {}: {} belongs to package \"{}\"", name_, file, manifest->package);
    } else {
        manifest_ = std::move(*manifest);
        result = PackageStatus::Succeed;
    }
    // The weak reference lets the package go away before the queue gets here; onDone is then not
    // called. The package must be owned by a shared_ptr, or the lock finds nothing.
    auto finish = [self = weak_from_this(), result, onDone = std::move(onDone)]() mutable {
        auto package = self.lock();
        if (!package) return;
        package->status_ = result;
        if (onDone)
            InvokeGuarded("asset package " + package->name_ + " initialisation",
                          [&] { onDone(result); });
    };
    if (Host* host = Host::Current()) {
        host->Queue().Post(std::move(finish));
    } else {
        finish();
    }
}

// The hash is the folder's name, so a bundle with new content gets a new path.
// ClearUnusedCacheFiles relies on this layout.
std::filesystem::path AssetPackage::BundleLoadPath(const PackageManifest::Bundle& bundle) const {
    return cacheRoot_ / name_ / bundle.hash / "__data";
}

// A sprite lives in its atlas's bundle. Null means the manifest lacks the atlas or the bundle;
// Resolve refuses such assets, so the code after it uses the pointer untested.
const PackageManifest::Bundle* AssetPackage::BundleOf(const PackageManifest::Asset& asset) const {
    if (asset.kind == AssetKind::Sprite) {
        const PackageManifest::Asset* atlas = manifest_.FindAsset(asset.atlas);
        return atlas ? manifest_.FindBundle(atlas->bundle) : nullptr;
    }
    return manifest_.FindBundle(asset.bundle);
}

// Returns a state even when the load fails; the reason is then in its error. After a synchronous
// load the state is settled before the caller has a handle, so callbacks added later run at once.
std::shared_ptr<detail::HandleState> AssetPackage::Request(std::string_view address,
                                                           bool (*accepts)(AssetKind),
                                                           std::string_view typeName,
                                                           bool subAssets, bool async,
                                                           int priority) {
    auto state = std::make_shared<detail::HandleState>();
    auto [base, sub] = SplitAddress(address);
    state->address = std::move(base);
    state->subName = std::move(sub);
    state->subAssets = subAssets;
    state->priority = priority;
    state->accepts = accepts;
    state->typeName = typeName;
    state->package = weak_from_this();
    state->status = AssetStatus::Processing;
    // With no host nothing would ever run the pump, so an asynchronous request is then loaded on
    // the spot.
    if (async && Host::Current()) {
        pending_.push_back(state);
        SchedulePump();
        return state;
    }
    auto asset = Resolve(*state);
    if (!asset) {
        Finish(state, std::unexpected(asset.error()));
    } else {
        Finish(state, LoadRecord(**asset));
    }
    return state;
}

// Makes the checks that LoadRecord and Advance build on. The pointer goes into manifest_, which
// InitializeOffline replaces, so Advance resolves again on each pass instead of keeping it.
std::expected<const PackageManifest::Asset*, std::string> AssetPackage::Resolve(
    const detail::HandleState& state) const {
    if (status_ != PackageStatus::Succeed) {
        return std::unexpected("asset package " + name_ + " is not initialised");
    }
    const PackageManifest::Asset* asset = manifest_.FindAsset(state.address);
    if (!asset) return std::unexpected("no asset at address " + state.address);
    // Sub-asset requests take either kind and do not call accepts.
    bool accepted = state.subAssets
                        ? asset->kind == AssetKind::Atlas || asset->kind == AssetKind::Sprite
                        : state.accepts(asset->kind);
    if (!accepted) {
        return std::unexpected("asset " + state.address + " is of kind " +
                               std::string(AssetKindName(asset->kind)) + ", not " +
                               std::string(state.typeName));
    }
    // Only an atlas can be asked for a named sprite: "Icon[Ace]" fails when Icon is itself a
    // sprite address.
    if (!state.subName.empty() && asset->kind != AssetKind::Atlas) {
        return std::unexpected("asset " + state.address + " is not an atlas with sprite " +
                               state.subName);
    }
    if (!BundleOf(*asset)) return std::unexpected("asset " + state.address + " has no bundle");
    return asset;
}

// Status, record and error are set before the callbacks run, so these see the final result.
void AssetPackage::Finish(const std::shared_ptr<detail::HandleState>& state,
                          std::expected<std::shared_ptr<detail::AssetRecord>, std::string> result) {
    // The atlas may have loaded well and still lack the sprite asked for. Only this handle fails
    // then; the atlas record stays cached for others.
    if (result && !state->subName.empty()) {
        const detail::AtlasAsset* atlas = (*result)->Atlas();
        if (!atlas || !atlas->Find(state->subName)) {
            result =
                std::unexpected("atlas " + state->address + " has no sprite " + state->subName);
        }
    }
    if (result) {
        state->record = std::move(*result);
        state->status = AssetStatus::Succeeded;
    } else {
        state->error = result.error();
        state->status = AssetStatus::Failed;
        LogError("asset load failed: {}", state->error);
    }
    RunCallbacks(state->completed, "asset " + state->address + " completion");
}

std::expected<std::shared_ptr<AssetBundle>, std::string> AssetPackage::LoadBundleSync(
    const PackageManifest::Bundle& bundle) {
    // Only successes are kept, so a bundle that failed is read again at the next request.
    if (auto it = bundles_.find(bundle.name); it != bundles_.end()) return it->second;
    DecryptFileInfo info{bundle.name, BundleLoadPath(bundle).string()};
    std::expected<std::shared_ptr<AssetBundle>, AssetError> loaded = std::unexpected(AssetError{});
    // A decryption hook takes over the whole load, including finding the file; the lookup below is
    // for packages without one.
    if (decryption_) {
        std::unique_ptr<std::istream> stream;
        loaded = decryption_->LoadAssetBundle(info, stream);
    } else {
        std::string builtin =
            name_ + "/" + PackageManifest::BuiltinFileName(bundle.name, bundle.hash);
        // A copy in the cache folder is preferred to the one among the streaming assets.
        auto bytes = std::filesystem::exists(info.FileLoadPath)
                         ? ReadFileBytes(info.FileLoadPath)
                         : StreamingAssets::ReadAllBytes(builtin);
        loaded = bytes ? AssetBundle::LoadFromMemory(std::move(*bytes), bundle.name)
                       : std::unexpected(bytes.error());
    }
    if (!loaded) return std::unexpected(loaded.error().message);
    // The hook can report success with a null pointer, which must not reach the cache.
    if (!*loaded) return std::unexpected("bundle " + bundle.name + ": the hook returned nothing");
    bundles_[bundle.name] = *loaded;
    return *loaded;
}

// Without a hook the file is read here on the calling thread, and only the parsing goes to a
// worker. The bundle is not cached here; Advance does that once the request is done.
std::shared_ptr<AssetBundleCreateRequest> AssetPackage::LoadBundleAsync(
    const PackageManifest::Bundle& bundle) {
    DecryptFileInfo info{bundle.name, BundleLoadPath(bundle).string()};
    if (decryption_) {
        std::unique_ptr<std::istream> stream;
        auto request = decryption_->LoadAssetBundleAsync(info, stream);
        return request ? request
                       : AssetBundleCreateRequest::Failed(
                             {"bundle " + bundle.name + ": the hook returned nothing"});
    }
    std::string builtin = name_ + "/" + PackageManifest::BuiltinFileName(bundle.name, bundle.hash);
    auto bytes = std::filesystem::exists(info.FileLoadPath)
                     ? ReadFileBytes(info.FileLoadPath)
                     : StreamingAssets::ReadAllBytes(builtin);
    if (!bytes) return AssetBundleCreateRequest::Failed(bytes.error());
    return AssetBundleCreateRequest::FromMemory(std::move(*bytes), bundle.name);
}

// Expects an asset that Resolve has passed. The record enters the cache only when it is complete,
// so a failed decode leaves nothing behind and the next request tries again.
std::expected<std::shared_ptr<detail::AssetRecord>, std::string> AssetPackage::LoadRecord(
    const PackageManifest::Asset& asset) {
    if (auto it = records_.find(asset.address); it != records_.end()) return it->second;
    auto record = std::make_shared<Record>();
    record->address = asset.address;
    record->kind = asset.kind;
    if (asset.kind == AssetKind::Sprite) {
        const PackageManifest::Asset* atlasEntry = manifest_.FindAsset(asset.atlas);
        // Going through the cache means that two sprites of one atlas share a single decoded
        // image.
        auto atlas = LoadRecord(*atlasEntry);
        if (!atlas) return std::unexpected(atlas.error());
        if (!(*atlas)->Atlas()->Find(asset.sprite)) {
            return std::unexpected("atlas " + asset.atlas + " has no sprite " + asset.sprite +
                                   " for " + asset.address);
        }
        // Must come before the move on the next line empties the pointer. Carrying the atlas's
        // bundle name lets UnloadUnusedAssets count this record as a user of that bundle.
        record->bundle = (*atlas)->bundle;
        record->atlas = std::move(*atlas);
        record->spriteName = asset.sprite;
        records_[asset.address] = record;
        return record;
    }
    const PackageManifest::Bundle* bundleEntry = BundleOf(asset);
    // For an asynchronous load Advance has already cached the bundle, so this does not read a
    // file.
    auto bundle = LoadBundleSync(*bundleEntry);
    if (!bundle) return std::unexpected(bundle.error());
    const AssetBundle::Entry* entry = (*bundle)->Find(asset.address);
    // The manifest and the bundle each state the kind. They must agree, because the switch below
    // decodes by the manifest's.
    if (!entry || entry->kind != asset.kind) {
        return std::unexpected("bundle " + bundleEntry->name + " holds no " +
                               std::string(AssetKindName(asset.kind)) + " " + asset.address);
    }
    record->bundle = bundleEntry->name;
    auto fail = [&](const std::string& why) {
        return std::unexpected(std::string(AssetKindName(asset.kind)) + " " + asset.address +
                               " in " + bundleEntry->name + ": " + why);
    };
    switch (asset.kind) {
        case AssetKind::Template: {
            auto tpl =
                Template::Parse(AsText(entry->bytes), asset.address, ComponentRegistry::Global());
            if (!tpl)
                return std::unexpected(tpl.error().message + " (in " + bundleEntry->name + ")");
            record->object = std::move(*tpl);
            break;
        }
        case AssetKind::Atlas: {
            auto atlas = DecodeAtlas(asset.address, entry->bytes);
            if (!atlas) return fail(atlas.error());
            record->object = std::move(*atlas);
            break;
        }
        // Fonts, clips and texts get their own copy of the bytes, so they do not depend on the
        // bundle's buffer staying alive.
        case AssetKind::Font: {
            auto font =
                Font::FromBytes(Bytes(entry->bytes.begin(), entry->bytes.end()), asset.address);
            if (!font) return fail(font.error().message);
            record->object = std::move(*font);
            break;
        }
        case AssetKind::Audio: {
            auto clip = AudioClip::FromEncoded(Bytes(entry->bytes.begin(), entry->bytes.end()),
                                               asset.address);
            if (!clip) return fail(clip.error().message);
            record->object = std::move(*clip);
            break;
        }
        case AssetKind::Text:
            record->object = std::make_shared<TextAsset>(
                asset.address, Bytes(entry->bytes.begin(), entry->bytes.end()));
            break;
        case AssetKind::Material: {
            auto material = FontMaterial::Parse(AsText(entry->bytes), asset.address);
            if (!material) return fail(material.error());
            record->object = std::move(*material);
            break;
        }
        // Sprites have returned above; the case only completes the switch.
        case AssetKind::Sprite:
            break;
    }
    records_[asset.address] = record;
    return record;
}

// --- Frame-by-frame work ---

void AssetPackage::SchedulePump() {
    // Keeps at most one pump waiting in the queue, however many requests arrive in a frame.
    if (pumpScheduled_) return;
    Host* host = Host::Current();
    if (!host) return;
    pumpScheduled_ = true;
    host->Queue().Post([self = weak_from_this()] {
        if (auto package = self.lock()) package->Pump();
    });
}

void AssetPackage::Pump() {
    // Cleared before any work, so that a callback which requests another asset can schedule the
    // next pump.
    pumpScheduled_ = false;
    // The list is taken out because callbacks may add to pending_ during the loop; what they add
    // waits for the next pump.
    auto work = std::move(pending_);
    pending_.clear();
    // Higher priority goes first and equal ones keep their order: priorities 0, 5, 0 run as 5,
    // then the two zeros as they were queued.
    std::stable_sort(work.begin(), work.end(),
                     [](const auto& a, const auto& b) { return a->priority > b->priority; });
    for (auto& state : work) {
        if (state->valid && !Advance(state)) pending_.push_back(state);
    }
    // Instances come after loads, so a template that finished just above can be built in this same
    // pass.
    auto jobs = std::move(instantiations_);
    instantiations_.clear();
    for (auto& job : jobs) {
        if (!AdvanceInstantiation(job)) instantiations_.push_back(std::move(job));
    }
    if (!pending_.empty() || !instantiations_.empty()) SchedulePump();
}

// Returns true once the handle is settled, whether loaded or failed, and false to be called again
// at the next pump.
bool AssetPackage::Advance(const std::shared_ptr<detail::HandleState>& state) {
    auto asset = Resolve(*state);
    if (!asset) {
        Finish(state, std::unexpected(asset.error()));
        return true;
    }
    const PackageManifest::Asset* target = *asset;
    // A sprite needs no bundle when its atlas is already decoded, so it is the atlas's record that
    // is looked up.
    if (target->kind == AssetKind::Sprite) target = manifest_.FindAsset(target->atlas);
    const PackageManifest::Bundle* bundle = BundleOf(**asset);
    if (!records_.contains(target->address) && !bundles_.contains(bundle->name)) {
        // Handles waiting for the same bundle share one request. The first to find it done moves
        // the bundle into bundles_, where the others then find it.
        auto it = bundleRequests_.find(bundle->name);
        if (it == bundleRequests_.end()) {
            bundleRequests_.emplace(bundle->name, LoadBundleAsync(*bundle));
            return false;
        }
        // A reproducible run waits for the worker here, so the bundle arrives on the same frame
        // however fast the machine is.
        Host* host = Host::Current();
        if (!it->second->IsDone() && !(host && host->FixedSeed())) return false;
        // Get returns a reference into the request, so the result is copied before the erase can
        // destroy it.
        auto loaded = it->second->Get();
        bundleRequests_.erase(it);
        if (!loaded) {
            Finish(state, std::unexpected(loaded.error().message));
            return true;
        }
        bundles_[bundle->name] = *loaded;
    }
    // The decoding itself runs here, on the thread of the pump; only the bundle came from the
    // request.
    Finish(state, LoadRecord(**asset));
    return true;
}

void AssetPackage::AddInstantiation(InstantiateJob job) {
    instantiations_.push_back(std::move(job));
    if (Host::Current()) {
        SchedulePump();
    } else {
        // With no host there is no later frame, so the job runs before this returns. The list is
        // taken out first, as a completion callback may add another job.
        auto jobs = std::move(instantiations_);
        instantiations_.clear();
        for (auto& j : jobs) AdvanceInstantiation(j);
    }
}

bool AssetPackage::AdvanceInstantiation(InstantiateJob& job) {
    const detail::HandleState& source = *job.source;
    // Sets the outcome before running the callbacks, and returns true so that the job leaves the
    // queue even when it failed.
    auto finish = [&](Node* root) {
        job.op->done = true;
        job.op->succeeded = root != nullptr;
        job.op->result = Handle<Node>(root);
        RunCallbacks(job.op->completed, "instantiation of " + source.address);
        return true;
    };
    // Only a live load is waited for. If the handle was released meanwhile, the job goes on to
    // InstantiateSync, which logs and returns null, so the operation ends as failed and does not
    // wait forever.
    if (source.valid && source.status == AssetStatus::Processing) return false;
    // An empty parent handle can mean "under the root" or "destroyed since". hasParent tells them
    // apart, so an orphaned instance does not turn up under the root.
    if (job.hasParent && !job.parent) {
        LogError("cannot instantiate {}: its parent was destroyed", source.address);
        return finish(nullptr);
    }
    return finish(detail::InstantiateSync(source, job.parent.Get()));
}

// --- Unloading ---

void AssetPackage::UnloadUnusedAssets() {
    // Dropping a sprite record frees its hold on the atlas record, which may have been passed
    // already. If the atlas is visited first, round one drops the sprite, round two the atlas, and
    // round three drops nothing and ends the loop.
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = records_.begin(); it != records_.end();) {
            if (InUse(it->second)) {
                ++it;
            } else {
                it = records_.erase(it);
                dropped = true;
            }
        }
    }
    // Bundles come after the records, since a bundle is needed only while a remaining record names
    // it.
    for (auto it = bundles_.begin(); it != bundles_.end();) {
        bool used = std::any_of(records_.begin(), records_.end(),
                                [&](const auto& r) { return r.second->bundle == it->first; });
        it = used ? std::next(it) : bundles_.erase(it);
    }
}

// Keeps just the folders whose name is the hash of a bundle in the current manifest, so the
// manifest must be loaded first: with no bundles listed, everything in the package's folder goes.
void AssetPackage::ClearUnusedCacheFiles() {
    std::error_code ec;
    std::filesystem::path folder = cacheRoot_ / name_;
    if (!std::filesystem::is_directory(folder, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string hash = entry.path().filename().string();
        bool listed = std::any_of(manifest_.bundles.begin(), manifest_.bundles.end(),
                                  [&](const auto& b) { return b.hash == hash; });
        // The error code is not looked at: an entry that cannot be removed simply stays until the
        // next call.
        if (!listed) std::filesystem::remove_all(entry.path(), ec);
    }
}

}  // namespace engine
