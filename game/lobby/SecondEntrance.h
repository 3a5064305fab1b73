#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/config/TbTables.h"
#include "game/frame/guide/IGuideFingerTarget.h"

namespace engine {
class ScrollRect;
}

namespace quillo {

class EntranceInactivityGuide;
class PlayerNumberSelector;
class SecondEntranceItem;

// The lobby's second page, the room list of match mode: the player-number choice and up to five
// rooms, cheapest at the bottom, scrolled to the room the wallet suits. Main thread only.
class SecondEntrance final : public engine::Component, public IGuideFingerTarget {
public:
    static constexpr int kCellCount = 5;

    void SwitchToForeground();
    void SwitchToBackground();
    bool IsInForeground() const;
    // Beside the recommended room (or the cheapest), or the visible room nearest to it.
    engine::Vector2 GetGuideFingerPosition() const override;

    // Binds the cells to `rooms` (cheapest first; rows that outlive the page), hiding the spare
    // cells. The page binds the room table's rows when it is created.
    void BindRooms(std::span<const EntranceRow* const> rooms);
    // The room the wallet suits, by index in the bound rooms.
    std::optional<std::size_t> RecommendedRoom() const;
    // Whether `cell` lies inside the list's window.
    bool IsCellVisible(const SecondEntranceItem& cell) const;

    SecondEntranceItem* Cell(int index) const { return cells_[index].Get(); }
    PlayerNumberSelector* Selector() const { return selector_.Get(); }
    engine::ScrollRect* Scroll() const { return scroll_.Get(); }
    EntranceInactivityGuide* Guide() const { return guide_.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void ScrollToRecommended();
    const SecondEntranceItem* FingerCell() const;

    std::array<engine::Handle<SecondEntranceItem>, kCellCount> cells_;
    std::vector<const EntranceRow*> rooms_;
    engine::Handle<PlayerNumberSelector> selector_;
    engine::Handle<engine::ScrollRect> scroll_;
    engine::Handle<EntranceInactivityGuide> guide_;
    bool switched_ = false;
};

}  // namespace quillo
