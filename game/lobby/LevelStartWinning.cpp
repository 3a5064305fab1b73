/*
 * Lets the player step the winnings multiplier and unveils its higher steps once. The exponent in
 * the user cache is the source of truth: Refresh reads it, cuts it to what the locks allow and
 * redraws the widgets. A click goes through Step, which stores the new exponent, refreshes and
 * then announces the change, so that the cost display can read it back. Begin refreshes first and
 * then starts due reveals, which pass from RunReveal through a short delay to FinishReveal, with
 * their progress kept in GamePrefs.
 */
#include "game/lobby/LevelStartWinning.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GamePrefs.h"
#include "game/data/UnlockManager.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoSoundAudioSource.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {
namespace {

// Indexed by the exponent, so it needs an entry for each value from 0 to kHighestExponent.
constexpr float kFill[] = {0.315f, 0.63f, 1.0f};
constexpr float kHoleSize = 120;
constexpr float kGuideTimeout = 5;

// Takes a component already on the named node and adds none. A missing node gives an empty handle,
// which the users of these handles test.
template <class T>
engine::Handle<T> BindOn(engine::Node& root, std::string_view name) {
    engine::Node* node = FindRequired(root, name, "LevelStartWinning");
    return node ? engine::Handle<T>(node->GetComponent<T>()) : engine::Handle<T>();
}

}  // namespace

void LevelStartWinning::Awake() {
    engine::Node& node = GetNode();
    engine::Handle<LevelStartWinning> self(this);
    // The member pointer lets one binder serve both buttons. The listener copies it, since it runs
    // long after this lambda's parameters are gone.
    auto bindButton = [&](std::string_view name, void (LevelStartWinning::*click)()) {
        engine::Node* button = FindRequired(node, name, "LevelStartWinning");
        if (!button) return engine::Handle<LumoButton>();
        LumoButton* lumo = button->GetOrAddComponent<LumoButton>();
        // Hands the click sound to PlayButtonClickAudio below, which picks it by button.
        lumo->SetButtonClickAudio(this);
        lumo->onClick.AddListener(*this, [self, click] {
            if (LevelStartWinning* w = self.Get()) (w->*click)();
        });
        return engine::Handle<LumoButton>(lumo);
    };
    add_ = bindButton("AddButton", &LevelStartWinning::OnAddClick);
    minus_ = bindButton("MinusButton", &LevelStartWinning::OnMinusClick);
    winningText_ = BindOn<engine::Text>(node, "TmpWinning");
    winningImage_ = BindOn<engine::Image>(node, "ImageWinning");
    unlockLevel1_ = BindOn<engine::Text>(node, "TmpUnlockLv1");
    unlockLevel2_ = BindOn<engine::Text>(node, "TmpUnlockLv2");
    unlock1_ = FindRequired(node, "Unlock1", "LevelStartWinning");
    unlock2_ = FindRequired(node, "Unlock2", "LevelStartWinning");
    // The pairs hold pointers to the member handles, so the assignment in the loop fills the
    // members themselves.
    for (auto [name, audio] : {std::pair{"AddAudio", &addAudio_}, {"MinusAudio", &minusAudio_}})
        if (engine::Node* n = FindRequired(node, name, "LevelStartWinning"))
            *audio = n->GetOrAddComponent<LumoSoundAudioSource>();
}

void LevelStartWinning::OnDestroy() {
    reveal2_.Kill();
    reveal4_.Kill();
}

void LevelStartWinning::Begin() {
    Refresh();
    UnlockManager& unlocks = UnlockManager::Instance();
    // The level condition is evaluated now, while the saved flags are passed as functions, so
    // RunReveal and FinishReveal read and write the stored values at the time they need them.
    RunReveal({GuideStep::Multiple2, unlocks.IsDoubleCoinUnlocked(),
               [] { return GamePrefs::Instance().IsDoubleCoinUnlocked(); },
               [] { GamePrefs::Instance().SetDoubleCoinUnlocked(); },
               [] { return GamePrefs::Instance().IsDoubleCoinGuideDone(); },
               [] { GamePrefs::Instance().SetDoubleCoinGuideDone(); },
               "Get more Coins in a <uppercase>Grand</uppercase> level."});
    RunReveal({GuideStep::Multiple4, unlocks.IsFourCoinUnlocked(),
               [] { return GamePrefs::Instance().IsFourCoinUnlocked(); },
               [] { GamePrefs::Instance().SetFourCoinUnlocked(); },
               [] { return GamePrefs::Instance().IsFourCoinGuideDone(); },
               [] { GamePrefs::Instance().SetFourCoinGuideDone(); },
               "Get more Coins in an <uppercase>Epic</uppercase> level."});
}

// Two saved flags give three cases: with neither set the lock opens and the guide follows, with
// only the first set just the guide follows, and with both set nothing happens.
void LevelStartWinning::RunReveal(const Reveal& reveal) {
    if (!reveal.unlockedByLevel) return;
    // A reveal cut off before its guide (the dialog closed, the app killed) is finished at the
    // next opening; otherwise its cover would stay for good.
    if (reveal.revealed() && reveal.guided()) return;
    if (!reveal.revealed()) {
        // Must come before Refresh, which keeps the step locked until this flag is set as well as
        // the level reached.
        reveal.setRevealed();
        Refresh();
    }
    engine::Handle<LevelStartWinning> self(this);
    // Each step has its own tween, so starting the x4 reveal does not replace a pending x2 one.
    // The reference makes the assignment below land in the member.
    engine::Tween& tween = reveal.step == GuideStep::Multiple2 ? reveal2_ : reveal4_;
    // The reveal is captured by value because the caller's object is a temporary that is gone
    // before the delay ends.
    tween = engine::DelayedCall(kRevealDelay, [self, reveal] {
        if (LevelStartWinning* w = self.Get()) w->FinishReveal(reveal);
    });
    tween.SetLink(GetNode());
}

void LevelStartWinning::FinishReveal(const Reveal& reveal) {
    LumoEventBus::DispatchDeferred<EventID::OnUnlockAnimationCompleted>();
    // The reveal counts as finished from here, even when the guide below cannot be shown, and
    // later openings skip it.
    reveal.setGuided();
    GuideHolder* guide = GuideHolder::Instance();
    LumoButton* add = add_.Get();
    if (!guide || !add) {
        engine::LogWarning("LevelStartWinning: no guide overlay or add button for the reveal");
        return;
    }
    const engine::Vector3 at = add->GetNode().Rect().Position();
    engine::Handle<LevelStartWinning> self(this);
    guide->ShowGuide(
        reveal.step, {kHoleSize, kHoleSize}, {at.x, at.y}, reveal.text,
        [self] {
            // Takes the same path as the add button, so the guide's callback raises the multiplier
            // by one step.
            if (LevelStartWinning* w = self.Get()) w->OnAddClick();
        },
        nullptr, nullptr, true, GuideTipAlignX::Left, GuideTipAlignY::Top, kGuideTimeout, false);
}

void LevelStartWinning::Refresh() {
    UnlockManager& unlocks = UnlockManager::Instance();
    GamePrefs& prefs = GamePrefs::Instance();
    UserCacheData& cache = UserCacheData::Instance();
    exponent_ = cache.GetMulWinning();
    // A step is open only when the level is reached and its reveal has been recorded; a reached
    // level alone leaves the cover on until RunReveal.
    x2Locked_ = !(unlocks.IsDoubleCoinUnlocked() && prefs.IsDoubleCoinUnlocked());
    x4Locked_ = !(unlocks.IsFourCoinUnlocked() && prefs.IsFourCoinUnlocked());
    if (engine::Text* t = unlockLevel1_.Get())
        t->SetText(fmt::format("Lv.{}", unlocks.GetDoubleCoinUnlockLevel()));
    if (engine::Text* t = unlockLevel2_.Get())
        t->SetText(fmt::format("Lv.{}", unlocks.GetFourCoinUnlockLevel()));
    // The ceiling is 2 with x4 open, 1 with only x2 open and 0 with neither. A stored 2 with only
    // x2 open therefore becomes 1 below.
    highest_ = x4Locked_ ? (x2Locked_ ? 0 : 1) : kHighestExponent;
    const int clamped = std::clamp(exponent_, 0, highest_);
    // A stored exponent the locks do not allow (or a damaged one) is put right and saved.
    if (clamped != exponent_) cache.SetMulWinning(clamped);
    exponent_ = clamped;
    if (engine::Node* n = unlock1_.Get()) n->SetActive(x2Locked_);
    if (engine::Node* n = unlock2_.Get()) n->SetActive(x4Locked_);
    // Add is off when there is no open step above the current one: x2 still locked, standing at x2
    // with x4 locked, or already at x4.
    if (LumoButton* add = add_.Get())
        add->SetInteractable(!(x2Locked_ || (x4Locked_ && exponent_ == 1) || exponent_ == 2));
    if (LumoButton* minus = minus_.Get()) minus->SetInteractable(exponent_ != 0);
    if (engine::Text* t = winningText_.Get())
        t->SetText(exponent_ == 0 ? std::string("Standard")
                                  : fmt::format("Winnings X{}", 1 << exponent_));
    // The exponent was clamped above, so the index stays inside the table.
    if (engine::Image* image = winningImage_.Get()) image->SetFillAmount(kFill[exponent_]);
}

// The clamp here knows only the overall range; Refresh applies the locks. From exponent 1 with x4
// locked, a step up stores 2 and Refresh puts 1 back. The event goes out last, so listeners read
// the corrected value.
void LevelStartWinning::Step(int delta) {
    const int next = std::clamp(exponent_ + delta, 0, kHighestExponent);
    UserCacheData::Instance().SetMulWinning(next);
    Refresh();
    LumoEventBus::DispatchDeferred<EventID::OnLevelStartWinningChanged>();
}

void LevelStartWinning::OnAddClick() {
    Step(1);
}

void LevelStartWinning::OnMinusClick() {
    Step(-1);
}

// The button is told apart by address: minus has its own sound, and any other button gets the add
// sound.
void LevelStartWinning::PlayButtonClickAudio(LumoButton& button) {
    LumoSoundAudioSource* audio = &button == minus_.Get() ? minusAudio_.Get() : addAudio_.Get();
    if (audio) audio->Play();
}

}  // namespace quillo
