/*
 * Plays the opening of a card pack from the closed pack to the dialog's own closing. Awake binds
 * the scene and opens the pack at once, so the results are stored before anything is shown; Start
 * shakes the pack and then switches to the card phase. OnRevealClick turns the cards and, after a
 * hold, FlyOut sends them off. Flight callbacks and the crown count-up each report to TryClose,
 * which closes the dialog when the last of them is done. The results and chosen places are
 * parallel lists, linked by index.
 */
#include "game/features/DlgUnwrapPack.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/BuildConfig.h"
#include "game/features/CardCollectEndTimer.h"
#include "game/features/CardSetDetailItem.h"
#include "game/features/DlgCardSetDetail.h"
#include "game/features/LobbyHook.h"
#include "game/features/UnwrapPackLayout.h"
#include "game/features/UnwrappedCard.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoSafeArea.h"

namespace quillo {

namespace {

// The crown counter's target sits this far left of the collection's icon, in its own space.
constexpr float kCrownTargetOffset = 130;

// Accepts null, so a child absent from the layout needs no check at the call.
void SetActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

void DlgUnwrapPack::Awake() {
    DialogBehaviour::Awake();
    // Node names count from 1 and the array from 0: "UnwrappedCard1" lands in places_[0] and
    // "UnwrappedCard6" in places_[5].
    for (int i = 0; i < kPlaceCount; ++i)
        if (engine::Node* place = BindChild("UnwrappedCard" + std::to_string(i + 1)))
            places_[static_cast<std::size_t>(i)] = place->GetOrAddComponent<UnwrappedCard>();
    if (engine::Node* safe = BindChild("SafeArea")) safe->GetOrAddComponent<LumoSafeArea>();
    for (std::string_view banner : {"BannerSafeArea", "BannerSafeArea2"})
        if (engine::Node* node = BindChild(banner)) node->GetOrAddComponent<LumoBannerSafeArea>();
    row2_ = BindChild("Row2");
    reveal_ = BindButton("ImageReveal", &DlgUnwrapPack::OnRevealClick);
    icon_ = BindChild("IconObj");
    leftCrowns_ = BindChild("LeftCrownsParent");
    crownObj_ = BindChild("CrownObj");
    if (engine::Node* number = BindChild("TmpCrownNumber"))
        crownNumber_ = number->GetOrAddComponent<engine::Text>();
    if (engine::Node* pack = BindChild("ImagePack"))
        pack_ = pack->GetOrAddComponent<engine::Image>();
    cardPhase_ = BindChild("CardPhase");
    packPhase_ = BindChild("PackPhase");
    if (engine::Node* timer = BindChild("TmpCardCollectTimer"))
        timer->GetOrAddComponent<CardCollectEndTimer>();
    // Must come last: it hides and fills the places and switches the second row, all of which are
    // bound above.
    OpenPack();
}

void DlgUnwrapPack::OpenPack() {
    // Taken as the dialog is created, not a frame later at its start: a pack got meanwhile must
    // not find this dialog's pack still owned and queue a second opening for it.
    CardCollectManager& cards = CardCollectManager::Instance();
    // Both snapshots are taken before the opening changes the collection. They are the start of
    // the crown count-up and the list against which newly completed sets are told apart.
    crownsBefore_ = cards.GetSpareCrowns();
    completedBefore_ = cards.GetCompletedUnpaidSetIndices();
    for (auto& place : places_)
        if (UnwrappedCard* card = place.Get()) card->GetNode().SetActive(false);
    packId_ = cards.OpenCardPack([this](const std::vector<CardDrawResult>& results) {
        results_ = results;
        // chosen_[i] is the place that shows results_[i]; the reveal relies on this pairing.
        chosen_ = ChooseCardPlaces(results_.size());
        SetActive(row2_.Get(), UsesSecondRow(results_.size()));
        for (int place : chosen_)
            if (UnwrappedCard* card = Place(place)) card->ShowCardBack();
    });
}

UnwrappedCard* DlgUnwrapPack::Place(int place) const {
    // Places are 1-based: 6 reads places_[5], while 0 and 7 give null.
    if (place < 1 || place > kPlaceCount) return nullptr;
    return places_[static_cast<std::size_t>(place - 1)].Get();
}

void DlgUnwrapPack::Start() {
    DialogBehaviour::Start();
    if (engine::Text* number = crownNumber_.Get()) number->SetText(std::to_string(crownsBefore_));
    if (engine::Node* icon = icon_.Get()) {
        // Without the lobby's icon on screen the icon keeps its place in the dialog.
        if (auto position = LobbyHook::GetCardCollectButtonPosition())
            icon->Rect().SetPosition(*position);
        // Only placed for now; FlyOut shows it when it becomes the target of the cards.
        icon->SetActive(false);
    }
    SetActive(cardPhase_.Get(), false);
    SetActive(packPhase_.Get(), true);
    const CardPackRow* pack = CardCollectManager::Instance().GetCardPackRow(packId_);
    if (!pack) {
        // An id of 0 closes the dialog without a warning; any other id without a row is worth
        // logging.
        if (packId_ != 0)
            engine::LogWarning("DlgUnwrapPack: pack {} has no row; its cards stay unseen", packId_);
        // Set before closing, so that neither a reveal press nor TryClose starts anything more.
        closing_ = true;
        Close(nullptr);
        return;
    }
    if (engine::Image* image = pack_.Get())
        image->sprite = assets_
                            .LoadAssetSync<engine::Sprite>(
                                fmt::format("CardCollect_BigPack{}", pack->crownLevel()))
                            .Result();
    engine::Handle<DlgUnwrapPack> self(this);
    DoLockShakeAnimation([self] {
        if (DlgUnwrapPack* dialog = self.Get()) {
            SetActive(dialog->packPhase_.Get(), false);
            SetActive(dialog->cardPhase_.Get(), true);
        }
    });
    if (BuildConfig::AutoPlay()) {
        // Counted from Start, this press comes at 3 s, after the shake of about 1.8 s has brought
        // up the card phase.
        engine::DelayedCall(kAutoPlayDelay, [self] {
            if (DlgUnwrapPack* dialog = self.Get()) dialog->OnRevealClick();
        }).SetLink(GetNode());
    }
}

void DlgUnwrapPack::DoLockShakeAnimation(std::function<void()> onComplete) {
    engine::Image* image = pack_.Get();
    if (!image) {
        // With no pack image to shake, the callback still runs, or the card phase would not
        // appear.
        if (onComplete) onComplete();
        return;
    }
    engine::Node& pack = image->GetNode();
    pack.SetActive(true);
    auto turn = [&pack](float degrees, float seconds) {
        return engine::DoLocalRotate(pack, {0, 0, degrees}, seconds).SetEase(engine::Ease::Linear);
    };
    // The angles are absolute targets. From rest, the first and last turns cover 15 degrees in
    // 0.05 s and the others 30 degrees in 0.1 s, so the speed stays even. The whole takes 1 + 0.05
    // + 0.1 + 3 x 0.2 + 0.05 = 1.8 s, including the opening pause.
    engine::Sequence shake = engine::NewSequence();
    shake.AppendInterval(1);
    shake.Append(turn(-15, 0.05f));
    shake.Append(turn(15, 0.1f));
    for (int pair = 0; pair < 3; ++pair) {
        shake.Append(turn(-15, 0.1f));
        shake.Append(turn(15, 0.1f));
    }
    shake.Append(turn(0, 0.05f));
    shake.AppendCallback(std::move(onComplete));
    shake.SetLink(GetNode());
}

void DlgUnwrapPack::OnRevealClick() {
    // A tap and the auto-play press may both come; the cards turn once.
    if (revealed_ || closing_) return;
    revealed_ = true;
    if (LumoButton* reveal = reveal_.Get()) reveal->GetNode().SetActive(false);
    for (std::size_t i = 0; i < chosen_.size(); ++i)
        if (UnwrappedCard* card = Place(chosen_[i]))
            card->DoUnwrapAnimation(results_[i].card, true, results_[i].isNew);
    // Only the sets this pack completed: those complete before are queued by the lobby already.
    for (int setIndex : CardCollectManager::Instance().GetCompletedUnpaidSetIndices()) {
        // A set complete before this pack was opened is skipped. If sets 2 and 5 are listed now
        // and 2 was listed before, only 5 gets a dialog.
        if (std::ranges::find(completedBefore_, setIndex) != completedBefore_.end()) continue;
        auto data = std::make_shared<DlgCardSetDetailData>();
        data->setIndex = setIndex;
        LobbyHook::InsertAutoPopDialog<DlgCardSetDetail>(kCompletedSetPriority, std::move(data),
                                                         true);
    }
    engine::Handle<DlgUnwrapPack> self(this);
    engine::DelayedCall(kRevealHold, [self] {
        if (DlgUnwrapPack* dialog = self.Get()) dialog->FlyOut();
    }).SetLink(GetNode());
}

// Sends the cards and crowns to their targets and sets up everything TryClose waits for.
void DlgUnwrapPack::FlyOut() {
    engine::Node* icon = icon_.Get();
    engine::Node* crownParent = leftCrowns_.Get();
    SetActive(icon, true);
    // All flights are counted before any starts, so an early callback cannot bring the totals to
    // zero while other cards are still uncounted. Two cards reporting one card flight each and a
    // third reporting three crown flights give pendingCards_ = 2 and pendingCrowns_ = 3.
    for (int place : chosen_) {
        UnwrappedCard* card = Place(place);
        if (!card) continue;
        const auto flights = card->GetAnimationCount();
        (flights.crowns ? pendingCrowns_ : pendingCards_) += flights.count;
    }
    const engine::Vector3 cardTarget = icon ? icon->Rect().Position() : engine::Vector3{};
    const engine::Vector3 crownTarget =
        icon ? icon->Rect().TransformPoint({-kCrownTargetOffset, 0, 0}) : engine::Vector3{};
    // Fixed before the animations start, because their callbacks lower the count; every card thus
    // gets the same order.
    const bool crownsFirst = pendingCrowns_ > 0;
    engine::Handle<DlgUnwrapPack> self(this);
    for (int place : chosen_) {
        UnwrappedCard* card = Place(place);
        if (!card || !crownParent) continue;
        card->DoCardDisappearAnimation(
            *crownParent, cardTarget, crownTarget, crownsFirst,
            [self] {
                if (DlgUnwrapPack* dialog = self.Get()) {
                    --dialog->pendingCrowns_;
                    dialog->TryClose();
                }
            },
            [self] {
                if (DlgUnwrapPack* dialog = self.Get()) {
                    --dialog->pendingCards_;
                    dialog->TryClose();
                }
            });
    }
    // Without the crown parent no flight was started, so no callback would lower the counts and
    // the dialog would wait for good.
    if (!crownParent) pendingCards_ = pendingCrowns_ = 0;
    engine::Node* crownObj = crownObj_.Get();
    if (pendingCrowns_ == 0 || !crownObj) {
        // No count-up will run, so it is marked done here; otherwise TryClose would keep waiting
        // for it.
        countUpDone_ = true;
    } else {
        engine::DoLocalMoveX(*crownObj, -100, 0.2f).SetLink(*crownObj);
        const int to = CardCollectManager::Instance().GetSpareCrowns();
        // Runs the label from the balance before the pack to the present one. With 12 before and
        // 15 now, it shows 12 until 1.5 s and reaches 15 at 2 s. The flag is set on completion, so
        // the dialog stays open until then even if all flights have landed.
        engine::DoValue(crownsBefore_, to, 0.5f,
                        [self](int value) {
                            if (DlgUnwrapPack* dialog = self.Get())
                                if (engine::Text* number = dialog->crownNumber_.Get())
                                    number->SetText(std::to_string(value));
                        })
            .SetDelay(1.5f)
            .SetLink(GetNode())
            .OnComplete([self] {
                if (DlgUnwrapPack* dialog = self.Get()) {
                    dialog->countUpDone_ = true;
                    dialog->TryClose();
                }
            });
    }
    // A pack that gave no card has nothing in flight: it closes from here.
    TryClose();
}

// Called after each flight, after the count-up and at the end of FlyOut. The calls may come in any
// order: those before the last condition is met return early, and closing_ keeps the leaving
// sequence from starting twice.
void DlgUnwrapPack::TryClose() {
    if (closing_ || pendingCards_ > 0 || pendingCrowns_ > 0 || !countUpDone_) return;
    closing_ = true;
    engine::Handle<DlgUnwrapPack> self(this);
    engine::Sequence leave = engine::NewSequence();
    leave.AppendInterval(0.5f);
    // Moves the crown counter back to its local zero. Without the counter an equal pause takes its
    // place, so the dialog closes after 0.7 s either way.
    if (engine::Node* crownObj = crownObj_.Get())
        leave.Append(engine::DoLocalMoveX(*crownObj, 0, 0.2f));
    else
        leave.AppendInterval(0.2f);
    leave.AppendCallback([self] {
        if (DlgUnwrapPack* dialog = self.Get()) dialog->Close(nullptr);
    });
    leave.SetLink(GetNode());
}

void DlgUnwrapPack::OnDestroy() {
    DialogBehaviour::OnDestroy();
    // The lobby icon's marker looks at the new flags again.
    LumoEventBus::DispatchDeferred<EventID::OnCardCollectNewFlagChanged>();
    // Lets go of the pack sprite loaded in Start, which the image needs for as long as the dialog
    // is shown.
    assets_.ReleaseAll();
}

}  // namespace quillo
