/*
 * Shows the notice's text and maps each button to a Close that carries the matching callback from
 * data_. Awake wires the buttons and Start then fills in the argument and the text.
 */
#include "game/services/DlgWatchVideoNotice.h"

#include "engine/assets/ReferenceCollector.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace quillo {

void DlgWatchVideoNotice::Awake() {
    DialogStyle1::Awake();
    auto* references = GetComponent<engine::ReferenceCollector>();
    engine::Button* no = references ? references->Get<engine::Button>("NoButton") : nullptr;
    engine::Button* yes = references ? references->Get<engine::Button>("YesButton") : nullptr;
    content_ = references ? references->Get<engine::Text>("TmpContent") : nullptr;
    if (!no || !yes || !content_) {
        engine::LogError(
            "DlgWatchVideoNotice: \"NoButton\", \"YesButton\" or \"TmpContent\" is "
            "missing from {}",
            GetNode().Name());
    }
    // The lambdas read data_ at the click, not now, which matters because Start fills it only
    // after this binding.
    Bind(no, [this] { Close(data_.onNo); });
    Bind(yes, [this] { Close(data_.onYes); });
}

// Skips a null button, so one missing reference, logged in Awake, does not stop the other from
// working.
void DlgWatchVideoNotice::Bind(engine::Button* button, std::function<void()> onClick) {
    if (button) button->onClick.AddListener(*this, std::move(onClick));
}

void DlgWatchVideoNotice::Start() {
    DialogStyle1::Start();
    if (auto data = DataAs<DlgWatchVideoNoticeData>()) data_ = *data;
    if (engine::Text* content = content_.Get()) content->SetText(data_.content);
}

}  // namespace quillo
