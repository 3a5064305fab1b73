#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/lobby/LobbyFeatureRow.h"

namespace quillo {

class LobbyCardCollectIcon;
class LobbySortedAutoPopManager;

// The lobby's right column ("RightArea"): one entry per feature row, shown, wobbling and
// unlocked by the row's checks, and the empty slot unlocked icons fly to. A feature with no row
// keeps its container hidden. Main thread only.
class LobbyRightAreaUI final : public engine::Component {
public:
    static LobbyRightAreaUI* Instance() { return instance_.Get(); }

    // Handed in by the lobby when it binds its parts: the queue the collect actions clear.
    void SetAutoPop(LobbySortedAutoPopManager* queue);

    void ShowMenu(bool show);

    // True when the feature's unlock dialog was opened; `next` then runs when it is done.
    bool CheckAndUnlockLuckyWheel(std::function<void()> next);
    bool CheckAndUnlockDailyBonus(std::function<void()> next);
    bool CheckAndUnlockFreeCoin(std::function<void()> next);
    bool CheckAndUnlockCardCollect(std::function<void()> next);
    bool CheckAndUnlock(LobbyFeature feature, std::function<void()> next);

    void OnDailyBonusClaimed();
    // World position of the card-collection button; none while it is not on screen.
    std::optional<engine::Vector3> GetCardCollectButtonPosition() const;

    // Shows or hides every row's container by its rule.
    void Refresh();
    // The entry's click: its interstitial, then its dialog.
    void OnEntryClick(LobbyFeature feature);

    const std::vector<LobbyFeatureRow>& Rows() const { return rows_; }
    const LobbyFeatureRow* Row(LobbyFeature feature) const;
    engine::Node* Container(LobbyFeature feature) const;
    engine::Node* EmptySlot() const { return empty_.Get(); }
    LobbyCardCollectIcon* CardCollectIcon() const { return cardCollect_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int IndexOf(LobbyFeature feature) const;
    void BindRow(std::size_t index);
    void Collect(LobbyFeature feature, const std::function<void()>& next);

    static inline engine::Handle<LobbyRightAreaUI> instance_;
    std::vector<LobbyFeatureRow> rows_;
    // The container of each row, by the row's index.
    std::vector<engine::Handle<engine::Node>> containers_;
    engine::Handle<engine::Node> empty_;
    engine::Handle<LobbyCardCollectIcon> cardCollect_;
    engine::Handle<LobbySortedAutoPopManager> autoPop_;
    AssetGroup assets_;
};

}  // namespace quillo
