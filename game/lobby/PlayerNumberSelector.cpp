/*
 * Keeps the chosen number of seats, the label, the sliding mark and the user cache in step. Awake
 * finds the nodes and ties each button to Choose, Start shows the stored choice, and Choose
 * handles a click. Positions in buttons_ are the number minus kMin, a mapping shared by Awake and
 * ChoiceButton.
 */
#include "game/lobby/PlayerNumberSelector.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Task.h"
#include "engine/ui/Text.h"
#include "game/data/UserCacheData.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {

int PlayerNumberSelector::StoredPlayerNumber() {
    const std::int32_t stored = UserCacheData::Instance().GetPlayerNumber();
    if (stored >= kMin && stored <= kMax) return stored;
    // 0 stands for no choice yet and falls back to 2 without a log line; a value such as 7 also
    // gives 2 but is logged. The cache itself is not corrected here.
    if (stored != 0)
        engine::LogError(
            "PlayerNumberSelector: stored player number {} is outside {}..{}; {} is used", stored,
            kMin, kMax, kMin);
    return kMin;
}

void PlayerNumberSelector::Awake() {
    engine::Node& node = GetNode();
    mark_ = FindRequired(node, "SelectButton", "PlayerNumberSelector");
    if (engine::Node* label = FindRequired(node, "TmpSelect", "PlayerNumberSelector"))
        label_ = label->GetComponent<engine::Text>();
    for (int number = kMin; number <= kMax; ++number) {
        engine::Node* button =
            FindRequired(node, fmt::format("{}P", number), "PlayerNumberSelector");
        // A missing button leaves its handle empty, and the other choices still work.
        if (!button) continue;
        LumoButton* lumo = button->GetOrAddComponent<LumoButton>();
        buttons_[number - kMin] = lumo;
        engine::Handle<PlayerNumberSelector> self(this);
        lumo->onClick.AddListener(*this, [self, number] {
            if (PlayerNumberSelector* selector = self.Get()) selector->Choose(number);
        });
    }
}

void PlayerNumberSelector::Start() {
    playerNumber_ = StoredPlayerNumber();
    ShowLabel();
    engine::Handle<PlayerNumberSelector> self(this);
    engine::StartTask([self, token = DestroyToken()]() -> engine::Task<> {
        // The mark is placed a frame later, so button positions set during the first frame are
        // taken into account. The selector may be gone by then, hence the handle. Its number is
        // read after the wait, so a click made meanwhile counts.
        co_await engine::NextFrame(token);
        PlayerNumberSelector* selector = self.Get();
        if (!selector) co_return;
        engine::Node* mark = selector->mark_.Get();
        engine::Node* button = selector->ButtonNode(selector->playerNumber_);
        if (mark && button) mark->Rect().SetPosition(button->Rect().Position());
    });
}

LumoButton* PlayerNumberSelector::ChoiceButton(int number) const {
    if (number < kMin || number > kMax) return nullptr;
    return buttons_[number - kMin].Get();
}

engine::Node* PlayerNumberSelector::ButtonNode(int number) const {
    LumoButton* button = ChoiceButton(number);
    return button ? &button->GetNode() : nullptr;
}

void PlayerNumberSelector::Choose(int number) {
    if (number < kMin || number > kMax) return;
    playerNumber_ = number;
    UserCacheData::Instance().SetPlayerNumber(number);
    ShowLabel();
    engine::Node* mark = mark_.Get();
    engine::Node* button = ButtonNode(number);
    // The choice is already stored and shown at this point; a missing mark or button costs just
    // the slide.
    if (!mark || !button) return;
    // Clicking 5P while the mark still slides to 3P drops the first move, and the new one starts
    // from wherever the mark is.
    markMove_.Kill();
    markMove_ = engine::DoMove(*mark, button->Rect().Position(), kMarkMove);
    markMove_.SetLink(GetNode());
}

void PlayerNumberSelector::ShowLabel() {
    if (engine::Text* label = label_.Get()) label->SetText(fmt::format("{}P", playerNumber_));
}

}  // namespace quillo
