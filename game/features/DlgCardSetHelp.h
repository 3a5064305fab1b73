#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class ListView;
class Node;
struct PointerEventData;
}  // namespace engine

namespace quillo {

// One page dot of the help: the empty look and the full one.
struct CardHelpDot {
    engine::Handle<engine::Node> empty;
    engine::Handle<engine::Node> full;
};

// Four help pages about the card collection, swiped one at a time, with page dots.
// Main thread only.
class DlgCardSetHelp final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "CardCollect_DialogCardSetHelp";
    static constexpr int kPageCount = 4;
    static constexpr float kSlowSwipe = 50;

    // Where a released drag settles: `nearest` the page nearest to the view, `speed` the
    // horizontal release speed, `cornerX` that page's left edge in the view.
    static int SnapTarget(int nearest, float speed, float cornerX);
    void OnDragReleased(float speed);
    void OnNearestChanged(int page);
    int NearestPage() const { return nearest_; }
    engine::ListView* Pages() const { return pages_.Get(); }

    void OnNextClick();
    void OnPrevClick();
    void OnCloseClick() { Close(nullptr); }
    void OnBackEventEnter() override { OnCloseClick(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowPage(int page);

    std::vector<CardHelpDot> dots_;
    engine::Handle<engine::ListView> pages_;
    engine::Handle<LumoButton> next_;
    engine::Handle<LumoButton> prev_;
    int nearest_ = -1;
    AssetGroup assets_;
};

}  // namespace quillo
