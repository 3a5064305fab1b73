/*
 * Wires the bar's three buttons to the human's hand view and keeps its labels and button states.
 * Awake finds the children by name and hooks the clicks, Start sets the opening state, subscribes
 * to point updates and starts the Declare animation, and OnDestroy undoes the subscription and
 * frees the assets. Clicks go on to the Player0HandGroupManager of the bound table, so BindTable
 * must have run before they have an effect. Missing children are tolerated: each use checks its
 * handle first.
 */
#include "game/rummy/GameBoardBottomArea.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/NumberFormat.h"
#include "game/data/AssetDataManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/events/LumoEventBusListenerDestroyTrigger.h"
#include "game/frame/ui/LumoButton.h"
#include "game/rummy/GameModel.h"
#include "game/rummy/GamePlayer0.h"
#include "game/rummy/Player0HandGroupManager.h"
#include "game/rummy/RummyCardComponents.h"

namespace quillo {
namespace {

constexpr std::string_view kDeclareSheet = "GameBoards_DeclareButton";
constexpr int kDeclareFrames = 4;

// 25 gives "25 Pt.", and 0 gives "0 Pt.".
std::string PointsText(int points) {
    return std::to_string(points) + " Pt.";
}

}  // namespace

void GameBoardBottomArea::Awake() {
    engine::Node& bar = GetNode();
    auto button = [&](std::string_view name) -> engine::Handle<LumoButton> {
        engine::Node* node = FindInSubtree(bar, name);
        LumoButton* found = node ? node->GetComponent<LumoButton>() : nullptr;
        if (!found) engine::LogError("GameBoardBottomArea: no button \"{}\"", name);
        return found;
    };
    // Unlike a missing button, a missing label is not logged; its handle just stays null.
    auto text = [&](std::string_view name) -> engine::Handle<engine::Text> {
        engine::Node* node = FindInSubtree(bar, name);
        return node ? node->GetComponent<engine::Text>() : nullptr;
    };
    sortButton_ = button("SortButton");
    discardButton_ = button("DiscardButton");
    declareButton_ = button("DeclareButton");
    tmpPoint_ = text("TmpPoint");
    tmpCoinNumber_ = text("TmpCoinNumber");
    // Sort and Discard change state all the time; off, they must read as off at a glance.
    for (const auto& target : {sortButton_, discardButton_})
        if (LumoButton* b = target.Get()) b->SetDisabledLook(kDisabledLabelAlpha, kDisabledShade);

    engine::Handle<GameBoardBottomArea> self(this);
    // The listener captures a handle to the bar rather than a raw this, and looks it up on each
    // click, so a click that finds no bar does nothing.
    auto hook = [self](const engine::Handle<LumoButton>& target,
                       void (GameBoardBottomArea::*action)()) {
        if (LumoButton* b = target.Get())
            b->onClick.AddListener([self, action] {
                if (GameBoardBottomArea* area = self.Get()) (area->*action)();
            });
    };
    hook(sortButton_, &GameBoardBottomArea::OnButtonBestSortClick);
    hook(discardButton_, &GameBoardBottomArea::OnButtonDiscardClick);
    hook(declareButton_, &GameBoardBottomArea::OnButtonDeclareClick);
}

void GameBoardBottomArea::Start() {
    // Sort and Discard begin disabled and Declare hidden, until BestSortButtonInteractable,
    // ShowDeclareButton or a user of the button getters changes them.
    if (LumoButton* b = discardButton_.Get()) b->SetInteractable(false);
    if (LumoButton* b = sortButton_.Get()) b->SetInteractable(false);
    if (LumoButton* b = declareButton_.Get()) b->GetNode().SetActive(false);
    // Shows "0 Pt." until the first point event arrives.
    OnGamePointUpdate(0);
    pointListener_ = LumoEventBus::Instance().AddListener<EventID::OnGamePointUpdate>(
        this, &GameBoardBottomArea::OnGamePointUpdate);
    EventListenerExtensions::UnregisterWhenDestroyed(pointListener_, &GetNode());
    // The balance is read once here; no other method of this class rewrites the label.
    if (engine::Text* coins = tmpCoinNumber_.Get())
        coins->SetText(NumberFormat::FormatGrouped(AssetDataManager::Instance().GetCoins(), " "));
    StartDeclareAnimation();
}

void GameBoardBottomArea::OnDestroy() {
    declareAnimation_.Kill();
    if (pointListener_) pointListener_->Unregister();
    assetGroup_.ReleaseAll();
}

void GameBoardBottomArea::OnGamePointUpdate(int points) {
    if (engine::Text* label = tmpPoint_.Get()) label->SetText(PointsText(points));
}

void GameBoardBottomArea::StartDeclareAnimation() {
    LumoButton* declare = declareButton_.Get();
    engine::Image* image = declare ? declare->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    auto sheet = assetGroup_.LoadSubAssetsSync<engine::Sprite>(kDeclareSheet);
    engine::Handle<engine::Image> target(image);
    declareAnimation_ = engine::NewSequence();
    // The sheet's sprites are named "1" to "4". Each step waits 0.3 s and then swaps the picture,
    // so one loop takes 4 x 0.3 = 1.2 s and the first swap comes after 0.3 s, not at once.
    for (int i = 1; i <= kDeclareFrames; ++i) {
        std::shared_ptr<engine::Sprite> frame = sheet.GetSubAssetObject(std::to_string(i));
        declareAnimation_.AppendInterval(kDeclareFrameStep).AppendCallback([target, frame] {
            engine::Image* img = target.Get();
            // A frame that failed to load is skipped, which leaves the previous picture up for
            // another step.
            if (!img || !frame) return;
            img->sprite = frame;
            // Resizes the image to the new frame, so frames of different sizes are not stretched
            // into the last one's box.
            img->SetNativeSize();
        });
    }
    // A loop count of -1 repeats without end, so OnDestroy kills the sequence before it releases
    // the sprites.
    declareAnimation_.SetLoops(-1).SetLink(GetNode());
}

void GameBoardBottomArea::BestSortButtonInteractable(bool interactable) {
    if (LumoButton* b = sortButton_.Get()) b->SetInteractable(interactable);
}

void GameBoardBottomArea::ShowDeclareButton(bool show) {
    LumoButton* b = declareButton_.Get();
    // OnButtonDeclareClick turns interactable off and nothing in this class turns it on again, so
    // after a press both show and hide requests are ignored.
    if (!b || !b->interactable()) return;
    b->GetNode().SetActive(show);
}

engine::Vector3 GameBoardBottomArea::PositionOf(const engine::Handle<LumoButton>& button) {
    LumoButton* b = button.Get();
    // A missing button yields the zero vector, which a caller cannot tell from a real position at
    // the origin.
    return b ? b->GetNode().Rect().Position() : engine::Vector3{};
}

std::vector<engine::Handle<engine::Node>> GameBoardBottomArea::LabelPlates() const {
    std::vector<engine::Handle<engine::Node>> plates;
    for (engine::Text* label : {tmpPoint_.Get(), tmpCoinNumber_.Get()}) {
        // The plate is the label's parent node; a label that is missing or has no parent is left
        // out, so the list may hold fewer than two entries.
        if (engine::Node* plate = label ? label->GetNode().Parent() : nullptr)
            plates.emplace_back(plate);
    }
    return plates;
}

engine::Vector3 GameBoardBottomArea::GetBestSortPosition() const {
    return PositionOf(sortButton_);
}

engine::Vector3 GameBoardBottomArea::GetDeclarePosition() const {
    return PositionOf(declareButton_);
}

engine::Vector3 GameBoardBottomArea::GetDiscardPosition() const {
    return PositionOf(discardButton_);
}

void GameBoardBottomArea::OnButtonBestSortClick() {
    // Logged before the checks below, so refused clicks are counted as well.
    AnalyticsLogger::LogEvent("OnButtonBestSortClick");
    Player0HandGroupManager* view = table_.player0HandGroupManager.Get();
    GameModel* model = table_.gameModel.Get();
    GamePlayer0* human = model ? model->player0() : nullptr;
    if (!view || view->gestureLocked) return;
    // Drawing and Discarding block sorting, while the other turn states let it through. Without a
    // human seat this check is skipped.
    if (human && (human->playerTurnState == PlayerTurnState::Drawing ||
                  human->playerTurnState == PlayerTurnState::Discarding))
        return;
    view->OnBestSortClick();
}

void GameBoardBottomArea::OnButtonDeclareClick() {
    // Disabled before the hand view acts, so the button is already off while the discard and
    // declare run. This also freezes its visibility in ShowDeclareButton.
    if (LumoButton* b = declareButton_.Get()) b->SetInteractable(false);
    if (Player0HandGroupManager* view = table_.player0HandGroupManager.Get())
        view->DiscardOneCardThenDeclare();
}

void GameBoardBottomArea::OnButtonDiscardClick() {
    if (Player0HandGroupManager* view = table_.player0HandGroupManager.Get())
        view->DiscardSelectedCard();
}

}  // namespace quillo
