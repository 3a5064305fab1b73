/*
 * Runs the room page: child nodes are looked up once, the room rows are tied to the fixed cells by
 * index, and the switch methods show or hide the page. Showing it scrolls to the recommended room
 * one frame later and starts the inactivity guide, which gets the page itself as its finger
 * target. The recommendation is worked out from the current coins on each request, so scroll and
 * finger follow the wallet without a stored choice.
 */
#include "game/lobby/SecondEntrance.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Task.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/AssetDataManager.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoSafeArea.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/EntranceInactivityGuide.h"
#include "game/lobby/EntranceManager.h"
#include "game/lobby/PlayerNumberSelector.h"
#include "game/lobby/SecondEntranceItem.h"

namespace quillo {
namespace {

// The order carries meaning: cell i shows room i and the rooms come cheapest first, so the first
// name belongs to the cheapest room.
constexpr std::array<std::string_view, SecondEntrance::kCellCount> kCellNames = {
    "Rookie", "Primary", "Master", "King", "Legend"};
// The cells' layout, in the page's units: the window test and the finger's offset.
constexpr float kCellTop = 132;
constexpr float kCellBottom = 176;
constexpr float kCellMiddle = 88;
constexpr float kFingerRight = 180;

}  // namespace

void SecondEntrance::Awake() {
    engine::Node& node = GetNode();
    if (engine::Node* select = FindRequired(node, "PlayersSelect", "SecondEntrance"))
        selector_ = select->GetOrAddComponent<PlayerNumberSelector>();
    if (engine::Node* banner = FindRequired(node, "BannerSafeArea", "SecondEntrance"))
        banner->GetOrAddComponent<LumoBannerSafeArea>();
    if (engine::Node* safe = FindRequired(node, "SafeArea", "SecondEntrance"))
        safe->GetOrAddComponent<LumoSafeArea>();
    if (engine::Node* scroll = FindRequired(node, "Scroll View", "SecondEntrance"))
        scroll_ = scroll->GetComponent<engine::ScrollRect>();
    if (engine::Node* guide = FindRequired(node, "InactivityGuide", "SecondEntrance"))
        guide_ = guide->GetOrAddComponent<EntranceInactivityGuide>();
    for (int i = 0; i < kCellCount; ++i)
        if (engine::Node* cell = FindRequired(node, kCellNames[i], "SecondEntrance"))
            cells_[i] = cell->GetOrAddComponent<SecondEntranceItem>();
    // Must follow the loop above, since binding skips cells whose handle is still empty.
    BindRooms(EntranceManager::Instance().Rooms());
}

void SecondEntrance::BindRooms(std::span<const EntranceRow* const> rooms) {
    if (rooms.empty()) engine::LogError("SecondEntrance: no rooms to list");
    // Rooms past the fifth are kept as well: they count for the recommendation and the scroll
    // position although no cell shows them.
    rooms_.assign(rooms.begin(), rooms.end());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        SecondEntranceItem* cell = cells_[i].Get();
        if (!cell) continue;
        const bool bound = i < rooms_.size();
        cell->GetNode().SetActive(bound);
        if (bound) cell->BindData(*rooms_[i]);
    }
}

// A switch made before Start has already set switched_; hiding the page regardless would undo that
// switch.
void SecondEntrance::Start() {
    // The lobby opens on the first page.
    if (!switched_) GetNode().SetActive(false);
}

void SecondEntrance::SwitchToForeground() {
    switched_ = true;
    GetNode().SetActive(true);
    engine::Handle<SecondEntrance> self(this);
    // The scroll waits for the frame after activation. The page may be destroyed in between, so
    // the task holds a handle and tests it again instead of using `this`.
    engine::StartTask([self, token = DestroyToken()]() -> engine::Task<> {
        co_await engine::NextFrame(token);
        if (SecondEntrance* page = self.Get()) page->ScrollToRecommended();
    });
    // A missing table leaves no room to point at.
    if (EntranceInactivityGuide* guide = guide_.Get(); guide && FingerCell())
        guide->StartDetect(*this);
}

void SecondEntrance::SwitchToBackground() {
    switched_ = true;
    GetNode().SetActive(false);
    if (EntranceInactivityGuide* guide = guide_.Get()) guide->StopDetect();
}

bool SecondEntrance::IsInForeground() const {
    return GetNode().ActiveSelf();
}

std::optional<std::size_t> SecondEntrance::RecommendedRoom() const {
    return EntranceManager::RecommendedRoom(rooms_, AssetDataManager::Instance().GetCoins());
}

void SecondEntrance::ScrollToRecommended() {
    engine::ScrollRect* scroll = scroll_.Get();
    if (!scroll) return;
    // Without a recommendation or a scroll position the list stays where it is.
    if (const auto k = RecommendedRoom())
        if (const auto position = EntranceManager::ScrollPosition(*k, rooms_.size()))
            scroll->SetVerticalNormalizedPosition(*position);
    if (engine::Node* content = scroll->GetContent())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

// Works in distances down from the content's top: b is the cell's upper edge, y the scrolled
// distance and h the window's height. The lower edge must be inside, while less than half the cell
// may be cut off above. With y = 0 and h = 700, a cell anchored at -484 gives b = 352 and passes,
// as 528 < 700; one at -660 gives b = 528 and fails, as 704 is too far down.
bool SecondEntrance::IsCellVisible(const SecondEntranceItem& cell) const {
    engine::ScrollRect* scroll = scroll_.Get();
    if (!scroll || !scroll->GetContent() || !cell.GetNode().ActiveSelf()) return false;
    const float y = scroll->GetContent()->Rect().anchoredPosition.y;
    const float h = scroll->GetViewport()->Rect().Size().y;
    const float b = -kCellTop - cell.GetNode().Rect().anchoredPosition.y;
    return b + kCellBottom < y + h && y < b + kCellMiddle;
}

const SecondEntranceItem* SecondEntrance::FingerCell() const {
    if (rooms_.empty()) return nullptr;
    // With no room to recommend, the finger falls back to the first, cheapest one. An index beyond
    // the cells gives no target at all.
    const std::size_t k = RecommendedRoom().value_or(0);
    const SecondEntranceItem* target =
        k < static_cast<std::size_t>(kCellCount) ? cells_[k].Get() : nullptr;
    if (!target) return nullptr;
    if (IsCellVisible(*target)) return target;
    const engine::Vector3 at = target->GetNode().Rect().Position();
    const SecondEntranceItem* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& handle : cells_) {
        const SecondEntranceItem* cell = handle.Get();
        if (!cell || !IsCellVisible(*cell)) continue;
        const engine::Vector3 p = cell->GetNode().Rect().Position();
        // Squared distances are enough for ranking, so no root is taken. On a tie the earlier,
        // cheaper cell wins.
        const float d = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y);
        if (d < best) best = d, nearest = cell;
    }
    // With no cell in the window the finger still points at the target.
    return nearest ? nearest : target;
}

engine::Vector2 SecondEntrance::GetGuideFingerPosition() const {
    const SecondEntranceItem* cell = FingerCell();
    if (!cell) {
        const engine::Vector3 p = GetNode().Rect().Position();
        return {p.x, p.y};
    }
    // The offset is in the cell's own space, so the transform carries the cell's scale and
    // position into the result.
    const engine::Vector3 p = cell->GetNode().Rect().TransformPoint({kFingerRight, 0, 0});
    return {p.x, p.y};
}

}  // namespace quillo
