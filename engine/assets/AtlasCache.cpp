/*
 * Holds decoded atlases within a byte budget, with bytes_ kept equal to the sum of the entry
 * sizes. Keep appends at the back, Trim drops the oldest from the front, and Take gives its entry
 * up to the caller.
 */
#include "engine/assets/AtlasCache.h"

#include <algorithm>

#include "engine/assets/AssetHandle.h"

namespace engine {

std::size_t AtlasCache::SizeOf(const detail::AtlasAsset& atlas) {
    if (!atlas.texture) return 0;
    // A 1024 x 512 texture counts as 2097152 bytes; casting first keeps the product in size_t.
    return static_cast<std::size_t>(atlas.texture->Width()) * atlas.texture->Height() * 4;
}

void AtlasCache::Keep(const std::string& address, std::shared_ptr<detail::AtlasAsset> atlas) {
    if (!atlas) return;
    // Drops any earlier entry, so an address is never held or counted twice.
    Take(address);
    std::size_t bytes = SizeOf(*atlas);
    // Adding it would make Trim evict everything, this atlas included.
    if (bytes > budget_) return;
    entries_.push_back({address, std::move(atlas), bytes});
    bytes_ += bytes;
    Trim();
}

std::shared_ptr<detail::AtlasAsset> AtlasCache::Take(std::string_view address) {
    auto it = std::ranges::find(entries_, address, &Entry::address);
    if (it == entries_.end()) return nullptr;
    auto atlas = std::move(it->atlas);
    bytes_ -= it->bytes;
    entries_.erase(it);
    return atlas;
}

bool AtlasCache::Contains(std::string_view address) const {
    return std::ranges::find(entries_, address, &Entry::address) != entries_.end();
}

void AtlasCache::SetBudget(std::size_t bytes) {
    budget_ = bytes;
    Trim();
}

void AtlasCache::Clear() {
    entries_.clear();
    bytes_ = 0;
}

void AtlasCache::Trim() {
    while (bytes_ > budget_ && !entries_.empty()) {
        bytes_ -= entries_.front().bytes;
        entries_.pop_front();
    }
}

}  // namespace engine
