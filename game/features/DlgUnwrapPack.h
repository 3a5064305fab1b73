#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "game/features/CardCollectManager.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace quillo {

class LumoButton;
class UnwrappedCard;

// Opens the first owned card pack in front of the player: the closed pack shakes, a tap turns
// its cards over, new cards fly to the collection's icon and duplicates turn into crowns that fly
// to the crown counter, then the dialog closes by itself. The pack is consumed and its cards are
// stored as the dialog starts, so leaving during the show loses nothing. Takes no data and pays
// nothing itself. Main thread only.
class DlgUnwrapPack final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "CardCollect_DialogUnwrapPack";
    static constexpr int kPlaceCount = 6;
    // How long the turned cards stay before they fly.
    static constexpr float kRevealHold = 1.5f;
    static constexpr float kAutoPlayDelay = 3;
    // A set the pack completed opens before the next pack (100).
    static constexpr int kCompletedSetPriority = 110;

    // The pack shows only its closed look while this runs, then the card phase.
    void DoLockShakeAnimation(std::function<void()> onComplete);
    // Turns the cards over; only the first press counts.
    void OnRevealClick();

    int OpenedPackId() const { return packId_; }
    const std::vector<CardDrawResult>& Results() const { return results_; }
    // Card places in use, 1-based, in result order.
    const std::vector<int>& ChosenPlaces() const { return chosen_; }
    UnwrappedCard* Place(int place) const;
    int PendingCardFlights() const { return pendingCards_; }
    int PendingCrownFlights() const { return pendingCrowns_; }

    // The back key does nothing while the pack is open.
    void OnBackEventEnter() override {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OpenPack();
    void FlyOut();
    void TryClose();

    std::array<engine::Handle<UnwrappedCard>, kPlaceCount> places_;
    std::vector<int> chosen_;
    std::vector<int> completedBefore_;
    std::vector<CardDrawResult> results_;
    std::int32_t packId_ = 0;
    int pendingCards_ = 0;
    int pendingCrowns_ = 0;
    bool countUpDone_ = false;
    bool revealed_ = false;
    bool closing_ = false;
    std::int32_t crownsBefore_ = 0;
    AssetGroup assets_;

    engine::Handle<engine::Node> row2_;
    engine::Handle<LumoButton> reveal_;
    engine::Handle<engine::Node> icon_;
    engine::Handle<engine::Node> leftCrowns_;
    engine::Handle<engine::Node> crownObj_;
    engine::Handle<engine::Text> crownNumber_;
    engine::Handle<engine::Image> pack_;
    engine::Handle<engine::Node> cardPhase_;
    engine::Handle<engine::Node> packPhase_;
};

}  // namespace quillo
