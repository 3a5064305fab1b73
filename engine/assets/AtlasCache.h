#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
struct AtlasAsset;
}  // namespace detail

// Decoded atlases that nothing uses any more, kept so that the next scene wanting them does not
// decode their images again. Bounded by the bytes of their pixels; the least recently kept go
// first. Main thread.
class AtlasCache {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 40u << 20;

    explicit AtlasCache(std::size_t budgetBytes = kDefaultBudgetBytes) : budget_(budgetBytes) {}

    // Keeps a decoded atlas under its address, evicting the oldest beyond the budget; an atlas
    // larger than the whole budget is not kept.
    void Keep(const std::string& address, std::shared_ptr<detail::AtlasAsset> atlas);
    // Hands back and forgets the atlas kept under address, or null.
    std::shared_ptr<detail::AtlasAsset> Take(std::string_view address);
    bool Contains(std::string_view address) const;

    void SetBudget(std::size_t bytes);
    std::size_t Budget() const { return budget_; }
    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return entries_.size(); }
    void Clear();

    static std::size_t SizeOf(const detail::AtlasAsset& atlas);

private:
    struct Entry {
        std::string address;
        std::shared_ptr<detail::AtlasAsset> atlas;
        std::size_t bytes;
    };
    void Trim();

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;  // oldest first
};

}  // namespace engine
