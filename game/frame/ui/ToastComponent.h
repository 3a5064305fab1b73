#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/events/IEventListener.h"
#include "game/frame/ui/ToastTipAnimation.h"

namespace quillo {

// The toast overlay on the root of "Base_Toast": each OnShowToast(text, startY, endY) plays the
// text through its ToastTipAnimation on "TmpTip", above everything else. Main thread only.
class ToastComponent final : public engine::Component {
public:
    ToastTipAnimation* Tip() const { return toastTip_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnShowToast(const std::string& text, float startY, float endY);

    engine::Handle<ToastTipAnimation> toastTip_;
    std::shared_ptr<IEventListener> listener_;
};

}  // namespace quillo
