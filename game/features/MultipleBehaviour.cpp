/*
 * Runs the multiplier panel from its opening to its close. Awake binds the children and hides the
 * panel, Start fills the slots from a random row, and DoOpenAnimation leads through OnOpened to
 * the sweep and the usable buttons. From then on Update prices the slot under the pointer each
 * frame, and OnClaim or OnNoThanks reports the outcome to multipleCallback. The flags running_,
 * paused_, declined_ and closing_ decide which of the late taps, tweens and timers may still act.
 * Callbacks hold a handle rather than a bare pointer, so one that outlives the panel does nothing.
 */
#include "game/features/MultipleBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "game/features/MultipleManager.h"
#include "game/frame/events/AnalyticsLogger.h"

namespace quillo {

namespace {

// One loop takes 2.48 s, so this many last about 287 days: in practice the sweep ends only when it
// is killed.
constexpr int kSweepRepeats = 10'000'000;
// Seconds, counted from the end of the opening animation and not from its start.
constexpr float kNoThanksDelay = 2;
constexpr float kCountDownFade = 0.1992f;
constexpr double kCountDownSeconds = 10;

// Finds a named child and its component, adding the component if `add` is set. A failure is logged
// and gives an empty handle, which is why every later use checks Get() first.
template <class T>
engine::Handle<T> BindChild(engine::Component& owner, const char* name, bool add = false) {
    engine::Node* child = owner.GetNode().Find(name);
    if (!child) {
        engine::LogError("{}: no child \"{}\"", owner.Describe(), name);
        return {};
    }
    T* component = child->GetComponent<T>();
    if (!component && add) component = child->AddComponent<T>();
    if (!component)
        engine::LogError("{}: child \"{}\" lacks its component", owner.Describe(), name);
    return component;
}

}  // namespace

// Slot k covers [(k - 2.5) * 112, (k - 1.5) * 112), so x = -100 falls in slot 1 (-168 to -56) and
// x = 0 in slot 2. The right edge is open: x = 280 gives -1, while x = -280 still gives slot 0.
int MultipleBehaviour::SlotAt(float x) {
    for (int k = 0; k < kSlotCount; ++k)
        if (x >= (k - 2.5f) * kSlotPitch && x < (k - 1.5f) * kSlotPitch) return k;
    return -1;
}

// 25 coins at x1.5 make 37.5, which is cut to 37. A float holds whole numbers exactly only up to
// 16,777,216, so larger bases may be rounded before the multiplication.
std::int64_t MultipleBehaviour::Multiply(std::int64_t baseCoins, float multiplier) {
    return static_cast<std::int64_t>(std::trunc(multiplier * static_cast<float>(baseCoins)));
}

// Binds the children first, since the listeners, the fade list and the hiding below all work on
// what was found.
void MultipleBehaviour::Awake() {
    for (int i = 0; i < kSlotCount; ++i)
        items_[static_cast<std::size_t>(i)] =
            BindChild<MultipleItem>(*this, ("MultipleItem" + std::to_string(i + 1)).c_str(), true);
    pointer_ = BindChild<engine::Image>(*this, "ImagePointer");
    highLight_ = GetNode().Find("HighLight");
    if (!highLight_.Get()) engine::LogError("{}: no child \"HighLight\"", Describe());
    countDown_ = BindChild<MultipleCountDown>(*this, "TmpCountDown", true);
    claimButton_ = BindChild<LumoButton>(*this, "ClaimButton");
    noThanksButton_ = BindChild<LumoButton>(*this, "NoThanksButton");
    valueText_ = BindChild<NumberText>(*this, "TmpMultipledValue");
    runningSound_ = BindChild<LumoSoundAudioSource>(*this, "AudioRunning");

    // Both stay unusable until OnOpened and its delayed steps release them, so no tap counts
    // during the opening animation.
    SetButtonUsable(claimButton_, false);
    SetButtonUsable(noThanksButton_, false);
    engine::Handle<MultipleBehaviour> self(this);
    if (LumoButton* claim = claimButton_.Get())
        claim->onClick.AddListener(*this, [self] {
            if (auto* panel = self.Get()) panel->OnClaim();
        });
    if (LumoButton* noThanks = noThanksButton_.Get())
        noThanks->onClick.AddListener(*this, [self] {
            if (auto* panel = self.Get()) panel->OnNoThanks("Multiple_NoThanksClick");
        });
    if (MultipleCountDown* countDown = countDown_.Get())
        countDown->TimeOutCallback = [self] {
            if (auto* panel = self.Get()) panel->OnNoThanks("Multiple_NoThanksTimeOut");
        };

    // These two graphics stay out of the opening fade, because No Thanks appears later than the
    // rest. DoCloseAnimation adds them to the list so that they fade out with the panel.
    const engine::Graphic* countDownText = countDown_.Get() ? countDown_.Get()->Label() : nullptr;
    const engine::Graphic* noThanksImage =
        noThanksButton_.Get() ? noThanksButton_.Get()->GetComponent<engine::Graphic>() : nullptr;
    for (engine::Graphic* graphic : GetNode().GetComponentsInChildren<engine::Graphic>(true)) {
        if (graphic == countDownText || graphic == noThanksImage) continue;
        fadingGraphics_.emplace_back(graphic);
        // Starts from transparent, so that FadeAll in DoOpenAnimation has something to fade in.
        graphic->color.a = 0;
    }
    // A panel first woken by its opening stays shown.
    if (!opening_) GetNode().SetActive(false);
}

// A manager given through SetManager before this point is kept; otherwise the shared one is used.
void MultipleBehaviour::Start() {
    if (!manager_) manager_ = &MultipleManager::Instance();
    const MultipleRow* row = manager_->RandomMultipleRow();
    // A short or missing row leaves its slots at x1 rather than failing the win dialog.
    if (row && row->items().size() < items_.size())
        engine::LogError("MultipleBehaviour: row {} has {} multipliers for {} slots", row->id(),
                         row->items().size(), items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // With a row of three multipliers, slots 0 to 2 take them and slots 3 and 4 take 1. Values
        // beyond the fifth are ignored.
        const float multiplier = row && i < row->items().size() ? row->items()[i] : 1.0f;
        if (MultipleItem* item = items_[i].Get()) item->BindData(multiplier);
    }
}

// The scale and the fades run side by side; only the end of the scale tween calls OnOpened and so
// starts the game part.
void MultipleBehaviour::DoOpenAnimation(float duration) {
    // Must be set before SetActive: activating the node may run Awake for the first time, and
    // Awake hides the panel again unless this flag is set.
    opening_ = true;
    GetNode().SetActive(true);
    GetNode().Rect().SetUniformScale(0);
    engine::Handle<MultipleBehaviour> self(this);
    engine::DoScale(GetNode(), 1, duration).SetLink(GetNode()).OnComplete([self] {
        if (auto* panel = self.Get()) panel->OnOpened();
    });
    FadeAll(fadingGraphics_, 1, duration);
}

void MultipleBehaviour::OnOpened() {
    // The close may have begun while the opening tween was still running; the sweep must not start
    // then.
    if (closing_) return;
    StartSweep();
    if (LumoSoundAudioSource* sound = runningSound_.Get()) sound->Play();
    // Claim is usable from now, before the next frame's update: the slot under the pointer
    // is priced at once, so an early tap does not claim nothing.
    Update();
    SetButtonUsable(claimButton_, true);
    engine::Handle<MultipleBehaviour> self(this);
    engine::DelayedCall(kNoThanksDelay, [self] {
        auto* panel = self.Get();
        // The panel may have been closed during the two seconds of waiting.
        if (!panel || panel->closing_) return;
        MultipleCountDown* countDown = panel->countDown_.Get();
        // Without a label there is nothing to count down on, so No Thanks becomes usable with no
        // time limit.
        if (!countDown || !countDown->Label()) {
            panel->SetButtonUsable(panel->noThanksButton_, true);
            return;
        }
        engine::DoFade(*countDown->Label(), 1, kCountDownFade)
            .SetLink(panel->GetNode())
            .OnComplete([self] {
                auto* p = self.Get();
                // Checked again, because the state may have changed while the label was fading in.
                if (!p || p->closing_ || p->declined_) return;
                p->SetButtonUsable(p->noThanksButton_, true);
                if (MultipleCountDown* c = p->countDown_.Get()) {
                    c->StartCountDown(kCountDownSeconds);
                    // Opened while a video already runs: the count-down waits with the sweep.
                    if (p->paused_) c->PauseTimer();
                }
            });
    }).SetLink(GetNode());
}

// Starts the pointer's endless round from a clean state, replacing a sweep that may still exist.
void MultipleBehaviour::StartSweep() {
    sweep_.Kill(true);
    running_ = true;
    paused_ = false;
    engine::Image* pointer = pointer_.Get();
    if (!pointer) return;
    engine::Handle<engine::Image> handle(pointer);
    // Builds one leg of the sweep. The getter and setter look the pointer up through its handle on
    // every call, so a destroyed image is skipped.
    auto moveTo = [handle](float x, float duration) {
        auto get = [handle] {
            engine::Image* p = handle.Get();
            return p ? p->Rect().anchoredPosition.x : 0.0f;
        };
        auto set = [handle](float value) {
            if (engine::Image* p = handle.Get()) p->Rect().anchoredPosition.x = value;
        };
        engine::Tween tween = engine::To(get, set, x, duration);
        tween.SetEase(engine::Ease::Linear);
        return tween;
    };
    engine::Sequence sequence = engine::NewSequence();
    // From the centre to +280, across to -280 and back to 0. The middle leg is twice as long and
    // takes twice the time, so the speed stays the same and each loop ends where the next begins.
    sequence.Append(moveTo(kSweepEnd, 0.62f))
        .Append(moveTo(-kSweepEnd, 1.24f))
        .Append(moveTo(0, 0.62f));
    sequence.SetLoops(kSweepRepeats).SetLink(GetNode());
    sweep_ = sequence;
}

// With a base of 100 and the pointer at x = -100, slot 1 is chosen; at x1.5 it prices 150 and the
// highlight moves to -112. Once running_ is false the last price stays frozen, which is what
// OnClaim relies on.
void MultipleBehaviour::Update() {
    if (!running_) return;
    engine::Image* pointer = pointer_.Get();
    if (!pointer) return;
    const int slot = SlotAt(pointer->Rect().anchoredPosition.x);
    // At the very right end no slot matches, so the previous price and highlight stay.
    if (slot < 0) return;
    if (MultipleItem* item = items_[static_cast<std::size_t>(slot)].Get())
        multipliedCoin_ = Multiply(baseCoin_, item->Multiplier());
    if (engine::Node* highLight = highLight_.Get())
        highLight->Rect().anchoredPosition.x = static_cast<float>(slot - 2) * kSlotPitch;
    if (NumberText* value = valueText_.Get()) value->SetNumber(multipliedCoin_, false);
    // The value text changes with the slot, so the button's layout is rebuilt now and not in a
    // later layout pass.
    if (LumoButton* claim = claimButton_.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(claim->GetNode());
}

void MultipleBehaviour::OnClaim() {
    if (!running_ || closing_ || declined_) return;
    AnalyticsLogger::LogEvent("Multiple_OnClaimClick");
    // Comes before the callback, so that a host calling ResumeMultiple from inside it finds the
    // panel paused; otherwise the resume would be ignored.
    Pause();
    // A slot below x1 takes nothing away from the won coins.
    const std::int64_t extra = std::max<std::int64_t>(0, multipliedCoin_ - baseCoin_);
    if (multipleCallback) multipleCallback->OnClaimClick(extra);
}

// Freezes sweep, price, sound and count-down together. No Thanks is not disabled here; OnNoThanks
// itself ignores taps while paused_ is set.
void MultipleBehaviour::Pause() {
    if (MultipleCountDown* countDown = countDown_.Get()) countDown->PauseTimer();
    sweep_.Pause();
    running_ = false;
    paused_ = true;
    if (LumoSoundAudioSource* sound = runningSound_.Get()) sound->Stop();
    // One video at a time: Claim waits until the panel resumes.
    SetButtonUsable(claimButton_, false);
}

// Shared end of the button and the time-out; eventName tells the two apart in the analytics. The
// sweep is left moving until Stop, and declined_ keeps OnClaim from acting meanwhile.
void MultipleBehaviour::OnNoThanks(const char* eventName) {
    // Only one of the button and the count-down's end acts, and not while a video runs.
    if (declined_ || closing_ || paused_) return;
    declined_ = true;
    AnalyticsLogger::LogEvent(eventName);
    if (MultipleCountDown* countDown = countDown_.Get()) countDown->StopCountDown();
    if (LumoSoundAudioSource* sound = runningSound_.Get()) sound->Stop();
    SetButtonUsable(claimButton_, false);
    SetButtonUsable(noThanksButton_, false);
    if (multipleCallback) multipleCallback->OnNoThanksClick();
}

// Undoes Pause and works only after it, so a stray call cannot restart anything. Claim comes back
// only if the offer was not declined.
void MultipleBehaviour::ResumeMultiple() {
    if (closing_ || !paused_) return;
    if (MultipleCountDown* countDown = countDown_.Get()) countDown->ResumeTimer();
    sweep_.Play();
    if (LumoSoundAudioSource* sound = runningSound_.Get()) sound->Play();
    running_ = true;
    paused_ = false;
    if (!declined_) SetButtonUsable(claimButton_, true);
}

// Only the first call counts; a later one returns without running its onComplete.
void MultipleBehaviour::DoCloseAnimation(float duration, std::function<void()> onComplete) {
    if (closing_) return;
    // Set first, because the delayed steps of OnOpened, the button handlers and ResumeMultiple all
    // test it.
    closing_ = true;
    SetButtonUsable(claimButton_, false);
    SetButtonUsable(noThanksButton_, false);
    if (MultipleCountDown* countDown = countDown_.Get(); countDown && countDown->Label())
        fadingGraphics_.emplace_back(countDown->Label());
    if (LumoButton* noThanks = noThanksButton_.Get())
        if (auto* image = noThanks->GetComponent<engine::Graphic>())
            fadingGraphics_.emplace_back(image);
    FadeAll(fadingGraphics_, 0, duration);
    engine::Handle<MultipleBehaviour> self(this);
    engine::DoScale(GetNode(), 0, duration)
        .SetLink(GetNode())
        .OnComplete([self, onComplete = std::move(onComplete)] {
            if (onComplete) onComplete();
            // The handle is read after onComplete, since the host may destroy the panel in that
            // callback.
            if (auto* panel = self.Get()) panel->Stop();
        });
}

// Ends everything that would otherwise run on behind the hidden node; the node is switched off
// last.
void MultipleBehaviour::Stop() {
    if (MultipleCountDown* countDown = countDown_.Get()) countDown->StopCountDown();
    sweep_.Kill();
    running_ = false;
    if (LumoSoundAudioSource* sound = runningSound_.Get()) sound->Stop();
    GetNode().SetActive(false);
}

void MultipleBehaviour::SetButtonUsable(engine::Handle<LumoButton>& button, bool usable) {
    if (LumoButton* b = button.Get()) b->SetInteractable(usable);
}

// Graphics destroyed since they were collected are skipped. The tweens are linked to the panel's
// node, so they end with it.
void MultipleBehaviour::FadeAll(const std::vector<engine::Handle<engine::Graphic>>& graphics,
                                float alpha, float duration) {
    for (const auto& handle : graphics)
        if (engine::Graphic* graphic = handle.Get())
            engine::DoFade(*graphic, alpha, duration).SetLink(GetNode());
}

}  // namespace quillo
