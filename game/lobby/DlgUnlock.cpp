/*
 * Plays a feature unlock as a chain in which each main step starts the next: Start hands over to
 * the lock breaker, its end calls OnShakeDone, the reveal offers the tap, and OnBgClick flies the
 * icon and finishes. tapped_ is shared by the tap and the back key, so that no flight starts after
 * either. The delayed callbacks hold handles and test them, because the dialog can go away in the
 * middle of a step.
 */
#include "game/lobby/DlgUnlock.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Tween.h"
#include "game/config/BuildConfig.h"
#include "game/frame/ui/LumoSoundAudioSource.h"
#include "game/lobby/DlgUnlockData.h"
#include "game/lobby/LockBreaker.h"

namespace quillo {

void DlgUnlock::Awake() {
    DialogBehaviour::Awake();
    bgButton_ = BindButton("BgButton", &DlgUnlock::OnBgClick);
    bgLight_ = BindChild("BgLight");
    if (engine::Node* item = BindChild("UnlockItem"))
        item_ = item->GetOrAddComponent<engine::Image>();
    tap_ = BindChild("TmpTap");
    if (engine::Node* ding = BindChild("AudioDing"))
        ding_ = ding->GetOrAddComponent<LumoSoundAudioSource>();
    breaker_ = GetNode().AddComponent<LockBreaker>();
}

void DlgUnlock::Start() {
    DialogBehaviour::Start();
    if (auto data = DataAs<DlgUnlockData>()) {
        target_ = data->targetPosition;
        onClose_ = data->onClose;
        if (engine::Image* item = item_.Get()) {
            item->sprite = data->icon;
            if (data->icon) item->SetNativeSize();
        }
    } else {
        engine::LogError("DlgUnlock: opened without its data; the icon flies nowhere");
    }
    engine::Handle<DlgUnlock> self(this);
    if (LockBreaker* breaker = breaker_.Get()) {
        breaker->DoLockShakeAnimation([self] {
            if (DlgUnlock* dialog = self.Get()) dialog->OnShakeDone();
        });
    } else {
        // With no breaker there is no end of the shake to wait for; without this call the tap
        // would never be offered.
        OnShakeDone();
    }
}

// The flash and the reveal are separate sequences that run side by side. The flash lasts 0.06 +
// 0.18 + 0.06 = 0.3 s; the reveal waits 0.12 s and fades for 0.3 s, so the tap is offered after
// about 0.42 s.
void DlgUnlock::OnShakeDone() {
    engine::Handle<DlgUnlock> self(this);
    if (engine::Node* light = bgLight_.Get()) {
        engine::Handle<engine::Node> lightHandle(light);
        engine::NewSequence()
            .AppendInterval(kFlashDelay)
            .AppendCallback([lightHandle] {
                if (engine::Node* node = lightHandle.Get()) node->SetActive(true);
            })
            .Append(engine::DoScale(*light, 1.2f, kFlashGrow))
            .Append(engine::DoScale(*light, 1.0f, kFlashSettle))
            .AppendCallback([lightHandle] {
                if (engine::Node* node = lightHandle.Get()) node->SetActive(false);
            })
            .SetLink(GetNode());
    }
    if (LumoSoundAudioSource* ding = ding_.Get()) ding->Play();
    engine::Sequence reveal = engine::NewSequence();
    reveal.AppendInterval(kRevealDelay);
    if (engine::Image* item = item_.Get()) {
        reveal.Append(engine::DoFade(*item, 1, kRevealTime))
            .Join(engine::DoScale(item->GetNode(), 1.0f, kRevealTime));
    }
    reveal
        .AppendCallback([self] {
            DlgUnlock* dialog = self.Get();
            if (!dialog) return;
            if (LumoButton* button = dialog->bgButton_.Get()) button->GetNode().SetActive(true);
            if (engine::Node* tap = dialog->tap_.Get()) tap->SetActive(true);
            // Auto play goes through OnBgClick like a real tap, so the same guards apply if
            // someone taps first.
            if (BuildConfig::AutoPlay()) {
                engine::DelayedCall(kAutoPlayTapDelay, [self] {
                    if (DlgUnlock* shown = self.Get()) shown->OnBgClick();
                }).SetLink(dialog->GetNode());
            }
        })
        .SetLink(GetNode());
}

void DlgUnlock::OnBgClick() {
    // Two taps in one frame would both fly and run the action twice.
    if (tapped_) return;
    LumoButton* button = bgButton_.Get();
    // A tap before the reveal has switched the button on is dropped without setting tapped_, so
    // the real tap still works later.
    if (button && !button->GetNode().ActiveInHierarchy()) return;
    tapped_ = true;
    if (button) button->SetInteractable(false);
    engine::Handle<DlgUnlock> self(this);
    // Shared by the end of the flight and the path without an icon. The IsClosing test covers a
    // back key pressed during the flight, which must skip the action.
    auto arrive = [self] {
        DlgUnlock* dialog = self.Get();
        if (!dialog || dialog->IsClosing()) return;
        // An empty action is skipped, and the dialog closes all the same.
        if (auto action = std::move(dialog->onClose_)) action();
        dialog->Close(nullptr);
    };
    engine::Image* item = item_.Get();
    if (!item) {
        arrive();
        return;
    }
    engine::DoMove(item->GetNode(), target_, kFlyTime).OnComplete(arrive).SetLink(GetNode());
}

// Setting tapped_ keeps a tap that comes in while the dialog closes from starting the flight.
void DlgUnlock::OnBackEventEnter() {
    // The action is skipped on purpose: the lobby's flow waits for the next visit.
    tapped_ = true;
    Close(nullptr);
}

}  // namespace quillo
