/*
 * Plays the lock's two animations as sequences: a run of growing rotations, then a frame-by-frame
 * break. The shake starts the break by itself when it completes, and the break can also be started
 * alone.
 */
#include "game/lobby/LockBreaker.h"

#include <string>

#include "engine/core/Node.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

void LockBreaker::Awake() {
    engine::Node& node = GetNode();
    lock_ = FindRequired(node, "ImageLock", "LockBreaker");
    // The node names count from 1 and the array from 0: frames_[0] is "AnmiImage1" and frames_[3]
    // is "AnmiImage4".
    for (std::size_t i = 0; i < frames_.size(); ++i)
        frames_[i] = FindRequired(node, "AnmiImage" + std::to_string(i + 1), "LockBreaker");
}

void LockBreaker::ShowLock(bool show) {
    GetNode().SetActive(show);
}

// The 18 angles at 0.05 s each take 0.9 s. The caller's onComplete runs as the break begins, so
// the 0.3 s break is still playing at that moment.
void LockBreaker::DoLockShakeAnimation(std::function<void()> onComplete) {
    engine::Node* lock = lock_.Get();
    if (lock) lock->SetActive(true);
    shake_.Kill();
    shake_ = engine::NewSequence();
    for (float angle : kShakeAngles) {
        if (lock) {
            shake_.Append(engine::DoLocalRotate(*lock, {0, 0, angle}, kShakeStep)
                              .SetEase(engine::Ease::Linear));
        } else {
            // Without a lock node the time still passes, so the completion comes just as late as
            // with one.
            shake_.AppendInterval(kShakeStep);
        }
    }
    engine::Handle<LockBreaker> self(this);
    shake_.OnComplete([self, onComplete = std::move(onComplete)] {
        if (LockBreaker* breaker = self.Get()) breaker->DoLockBreakAnimation();
        if (onComplete) onComplete();
    });
    shake_.SetLink(GetNode());
}

void LockBreaker::DoLockBreakAnimation() {
    break_.Kill();
    break_ = engine::NewSequence();
    engine::Handle<LockBreaker> self(this);
    // Step k shows frame k (1 to 4) alone; the fifth hides them all.
    for (int step = 0; step < 5; ++step) {
        break_.AppendInterval(kBreakStep).AppendCallback([self, step] {
            LockBreaker* breaker = self.Get();
            if (!breaker) return;
            // The lock disappears in the same callback that shows the first frame, 0.06 s into the
            // break, so there is no gap between them.
            if (step == 0)
                if (engine::Node* lock = breaker->lock_.Get()) lock->SetActive(false);
            breaker->ShowFrames(step);
        });
    }
    break_.SetLink(GetNode());
}

// An index outside the array matches no frame and hides them all, which is how step 4 ends the
// break.
void LockBreaker::ShowFrames(int shownIndex) {
    for (std::size_t i = 0; i < frames_.size(); ++i)
        if (engine::Node* frame = frames_[i].Get())
            frame->SetActive(static_cast<int>(i) == shownIndex);
}

}  // namespace quillo
