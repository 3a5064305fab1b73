#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"

namespace quillo {

// What the dialog animations share: the backdrop image on "Canvas/BannerSafeArea/ImageBg" (one
// is added when the child has none; only its alpha is animated), the panel "Canvas/SafeArea/Root"
// and the one sequence running. Every animation first completes the running one, so its end
// state and completion apply, and is tied to the dialog's object in real time: destroying the
// dialog kills it without completion.
class DialogAnimation : public engine::Component {
public:
    using Callback = std::function<void()>;

    engine::Image* Backdrop() const { return backdrop_.Get(); }
    engine::Node* Root() const { return root_.Get(); }
    const engine::Sequence& Running() const { return sequence_; }

protected:
    void Awake() override;

    // Completes the running sequence and starts an empty, linked one in its place.
    engine::Sequence& Restart();
    // The running sequence ends with the end state, then the callback.
    void Finish(std::function<void()> endState, Callback complete);
    // Appends the tween, or runs it alongside the last one added.
    void Add(engine::Tween tween, bool join);
    // Holds the timeline as a tween of that length would (its target is missing).
    void AddGap(float seconds, bool join);
    void SetBackdropAlpha(float alpha);
    void SetRootScale(float scale);
    void AppendFade(float alpha, float seconds, bool join = false);
    void AppendScale(float scale, float seconds, bool join = false);

private:
    engine::Handle<engine::Image> backdrop_;
    engine::Handle<engine::Node> root_;
    engine::Sequence sequence_;
};

}  // namespace quillo
