/*
 * Runs the right column from its feature rows: Awake hides the template's containers and binds
 * each row, Refresh applies the visibility rules, and clicks and unlocks look the row up again by
 * feature. An unlock sets the flag, plays a ceremony, and ends in Collect, which reveals the
 * entry, opens the feature's dialog and then lets the lobby's flow continue. Rows are fixed after
 * Awake, and containers_ runs parallel to them by index.
 */
#include "game/lobby/LobbyRightAreaUI.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/frame/ui/RedPointComponent.h"
#include "game/frame/ui/WaveShakeComponent.h"
#include "game/lobby/DlgUnlock.h"
#include "game/lobby/DlgUnlockData.h"
#include "game/lobby/LobbyCardCollectIcon.h"
#include "game/lobby/LobbySortedAutoPopManager.h"
#include "game/services/InterstitialAdBehaviour.h"

namespace quillo {
namespace {

// The containers the column's template holds, whether or not their feature is in the build.
constexpr std::string_view kContainers[] = {"FreeCoinObj", "LuckyWheelObj", "DailyBonusObj",
                                            "CardCollectObj"};

}  // namespace

void LobbyRightAreaUI::Awake() {
    instance_ = this;
    engine::Node& node = GetNode();
    // Nothing of a feature without a row shows, whatever the template says.
    for (std::string_view name : kContainers)
        if (engine::Node* container = FindRequired(node, name, "LobbyRightAreaUI"))
            container->SetActive(false);
    empty_ = FindRequired(node, "ImageEmpty", "LobbyRightAreaUI");
    if (engine::Node* cardCollect = FindInSubtree(node, "CardCollectObj"))
        cardCollect_ = cardCollect->GetOrAddComponent<LobbyCardCollectIcon>();
    rows_ = LobbyFeatureRowSource::Current();
    // Sized before binding, so every row index is valid in containers_ even when its container is
    // not found; that slot then holds null and is skipped later.
    containers_.resize(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) BindRow(i);
}

// Finds the row's container and button and attaches the click and the attention checks. A missing
// node ends the binding for this row alone; the other rows are still bound.
void LobbyRightAreaUI::BindRow(std::size_t index) {
    const LobbyFeatureRow& row = rows_[index];
    engine::Node* container = FindRequired(GetNode(), row.container, "LobbyRightAreaUI");
    containers_[index] = container;
    engine::Node* buttonNode =
        container ? FindRequired(*container, row.button, "LobbyRightAreaUI") : nullptr;
    if (!buttonNode) return;
    LumoButton* button = buttonNode->GetOrAddComponent<LumoButton>();
    engine::Handle<LobbyRightAreaUI> self(this);
    // The click carries the feature's value rather than a reference into rows_, and the row is
    // looked up when the click comes.
    const LobbyFeature feature = row.feature;
    button->onClick.AddListener(*this, [self, feature] {
        if (LobbyRightAreaUI* right = self.Get()) right->OnEntryClick(feature);
    });
    // Without an attention check neither component is added by this column, so the button is left
    // plain.
    if (!row.attention) return;
    buttonNode->GetOrAddComponent<WaveShakeComponent>()->checkFunc = row.attention;
    buttonNode->GetOrAddComponent<RedPointComponent>()->checkFunc = row.attention;
}

void LobbyRightAreaUI::Start() {
    Refresh();
}

void LobbyRightAreaUI::OnDestroy() {
    assets_.ReleaseAll();
    if (instance_.Get() == this) instance_ = nullptr;
}

void LobbyRightAreaUI::SetAutoPop(LobbySortedAutoPopManager* queue) {
    autoPop_ = queue;
}

void LobbyRightAreaUI::ShowMenu(bool show) {
    GetNode().SetActive(show);
}

// Gives the first row with this feature, or -1 when there is none. Row and Container turn the -1
// into null, which their callers have to check.
int LobbyRightAreaUI::IndexOf(LobbyFeature feature) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].feature == feature) return static_cast<int>(i);
    return -1;
}

const LobbyFeatureRow* LobbyRightAreaUI::Row(LobbyFeature feature) const {
    const int index = IndexOf(feature);
    return index < 0 ? nullptr : &rows_[index];
}

engine::Node* LobbyRightAreaUI::Container(LobbyFeature feature) const {
    const int index = IndexOf(feature);
    return index < 0 ? nullptr : containers_[index].Get();
}

void LobbyRightAreaUI::Refresh() {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        engine::Node* container = containers_[i].Get();
        if (!container) continue;
        const LobbyFeatureRow& row = rows_[i];
        // A row's own rule wins outright. Without one, both the condition and the flag are needed:
        // a feature whose games are played but whose flag is unset stays hidden until its
        // ceremony, and a row lacking either check is never shown here.
        const bool shown = row.visible
                               ? row.visible()
                               : (row.unlockDue && row.unlockDue() && row.flagSet && row.flagSet());
        container->SetActive(shown);
    }
    if (LobbyCardCollectIcon* icon = cardCollect_.Get()) icon->Unlocked();
}

void LobbyRightAreaUI::OnDailyBonusClaimed() {
    Refresh();
}

std::optional<engine::Vector3> LobbyRightAreaUI::GetCardCollectButtonPosition() const {
    LobbyCardCollectIcon* icon = cardCollect_.Get();
    engine::Node* button = icon ? icon->Button() : nullptr;
    // The button can exist while the column or its container is hidden, so the whole parent chain
    // has to be active before a position is given.
    if (!button || !button->ActiveInHierarchy()) return std::nullopt;
    return button->Rect().Position();
}

bool LobbyRightAreaUI::CheckAndUnlockLuckyWheel(std::function<void()> next) {
    return CheckAndUnlock(LobbyFeature::LuckyWheel, std::move(next));
}
bool LobbyRightAreaUI::CheckAndUnlockDailyBonus(std::function<void()> next) {
    return CheckAndUnlock(LobbyFeature::DailyBonus, std::move(next));
}
bool LobbyRightAreaUI::CheckAndUnlockFreeCoin(std::function<void()> next) {
    return CheckAndUnlock(LobbyFeature::FreeCoin, std::move(next));
}
bool LobbyRightAreaUI::CheckAndUnlockCardCollect(std::function<void()> next) {
    return CheckAndUnlock(LobbyFeature::CardCollect, std::move(next));
}

// Starts the feature's unlock if it is due and has not been played. The return value says who runs
// `next`: on false the caller still has to go on by itself, on true the ceremony's end does it.
bool LobbyRightAreaUI::CheckAndUnlock(LobbyFeature feature, std::function<void()> next) {
    const LobbyFeatureRow* row = Row(feature);
    // No row: the flag stays unset, so the ceremony still plays once the feature ships.
    if (!row || !row->unlockDue || !row->flagSet || !row->setFlag) return false;
    if (!row->unlockDue() || row->flagSet()) return false;
    // Set before any dialog opens, so the ceremony is not offered again even if it is cut short.
    // Refresh's default rule also needs the flag before it shows the container.
    row->setFlag();
    engine::Handle<LobbyRightAreaUI> self(this);
    if (row->customUnlock) {
        // The feature's own dialog decides the result: false lets the lobby try the next feature.
        // Its end runs Refresh instead of Collect, so the column opens no further dialog.
        return row->customUnlock([self, next] {
            if (LobbyRightAreaUI* right = self.Get()) right->Refresh();
            if (next) next();
        });
    }
    auto data = std::make_shared<DlgUnlockData>();
    if (engine::Node* empty = empty_.Get()) data->targetPosition = empty->Rect().Position();
    if (!row->icon.empty()) data->icon = assets_.LoadAssetSync<engine::Sprite>(row->icon).Result();
    if (!data->icon)
        engine::LogError("LobbyRightAreaUI: no unlock icon \"{}\"; the ceremony goes on without it",
                         row->icon);
    // Runs when the unlock dialog closes. If the column is gone by then, neither the collect step
    // nor `next` runs.
    data->onClose = [self, feature, next] {
        if (LobbyRightAreaUI* right = self.Get()) right->Collect(feature, next);
    };
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs || !dialogs->OpenDialog<DlgUnlock>(data, DialogPriority::Low)) {
        // The feature is revealed all the same; only its ceremony is lost.
        engine::LogError("LobbyRightAreaUI: the unlock dialog did not open");
        // Collect runs `next` itself, so the result below stays true; a false would make the lobby
        // try another feature and continue a second time.
        Collect(feature, next);
    }
    return true;
}

// Ends the column's own ceremony. The order matters: the marks are set and the queue cleared
// before `next`, because the auto-pop fill it leads to reads them.
void LobbyRightAreaUI::Collect(LobbyFeature feature, const std::function<void()>& next) {
    const LobbyFeatureRow* row = Row(feature);
    if (row) {
        if (engine::Node* container = Container(feature)) container->SetActive(true);
        if (row->markAutoPopped) row->markAutoPopped();
        // The dialog is opened directly below, so a queued opening of the same type would show it
        // twice.
        if (LobbySortedAutoPopManager* queue = autoPop_.Get()) queue->Remove(row->dialog);
        // Before the dialog opens: its own start sets the flag only a frame later, and the fill
        // that `next` runs would queue it again meanwhile.
        if (row->markOpenedThisRun) row->markOpenedThisRun();
        if (DialogManager* dialogs = DialogManager::Instance())
            dialogs->OpenDialog(row->dialog, {}, DialogPriority::Low);
    }
    if (next) next();
}

void LobbyRightAreaUI::OnEntryClick(LobbyFeature feature) {
    const LobbyFeatureRow* row = Row(feature);
    if (!row) return;
    const std::type_index dialog = row->dialog;
    // Read at the click, before any interstitial, so the dialog gets the argument as it stood when
    // the player tapped.
    ObjectRef data = row->clickData ? row->clickData() : ObjectRef{};
    // Holds copies of the dialog type and its data, not the row, because an interstitial may run
    // it after the column and its rows are gone.
    auto open = [dialog, data] {
        if (DialogManager* dialogs = DialogManager::Instance())
            dialogs->OpenDialog(dialog, data, DialogPriority::Low);
    };
    // Without a placement there is no ad to ask for, and the dialog opens within the click.
    if (!row->placement) {
        open();
        return;
    }
    InterstitialAdBehaviour::ShowThen(*row->placement, row->placementTag, std::move(open));
}

}  // namespace quillo
