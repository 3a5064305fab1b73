/*
 * Wires up the lobby's first page and moves it between foreground and background. Awake finds the
 * child nodes and attaches the click handlers, Start writes the level number and brings the page
 * forward one frame later, and from then on the two switch methods keep the page's visibility and
 * the idle finger's detection in step. The page is itself the finger's target, so the guide asks
 * it where to point.
 */
#include "game/lobby/FirstEntrance.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/data/LevelProgressManager.h"
#include "game/frame/dialogs/DialogManager.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/scenes/WindowManager.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/DlgLevelStart.h"
#include "game/lobby/EntranceInactivityGuide.h"
#include "game/lobby/LobbyEntrance.h"
#include "game/lobby/ProgressChestUI.h"

namespace quillo {

void FirstEntrance::Awake() {
    engine::Node& node = GetNode();
    if (engine::Node* challenge = FindRequired(node, "Challenge", "FirstEntrance")) {
        challenge_ = challenge->GetOrAddComponent<LumoButton>();
        // The handler holds a handle and tests it on each click, so it does nothing once the page
        // is gone.
        engine::Handle<FirstEntrance> self(this);
        challenge_->onClick.AddListener(*this, [self] {
            if (FirstEntrance* page = self.Get()) page->OnChallengeClick();
        });
    }
    if (engine::Node* number = FindRequired(node, "TmpLevelNumber", "FirstEntrance"))
        levelNumber_ = number->GetComponent<engine::Text>();
    if (engine::Node* banner = FindRequired(node, "BannerSafeArea", "FirstEntrance"))
        banner->GetOrAddComponent<LumoBannerSafeArea>();
    if (engine::Node* online = FindRequired(node, "Online", "FirstEntrance")) {
        online_ = online->GetOrAddComponent<LumoButton>();
        // Needs nothing from this page; the lobby entrance is looked up at the click and may be
        // absent.
        online_->onClick.AddListener(*this, [] {
            if (LobbyEntrance* entrance = LobbyEntrance::Instance()) entrance->SwitchEntrance();
        });
    }
    if (engine::Node* chest = FindRequired(node, "ProgressChestUI", "FirstEntrance"))
        chest_ = chest->GetOrAddComponent<ProgressChestUI>();
    if (engine::Node* guide = FindRequired(node, "InactivityGuide", "FirstEntrance"))
        guide_ = guide->GetOrAddComponent<EntranceInactivityGuide>();
    // Searched without FindRequired, since a page that lacks the mini game's entry is a normal
    // case.
    if (engine::Node* ttt = FindInSubtree(node, "TTTEntrance")) {
        ttt->SetActive(true);
        ttt->GetOrAddComponent<LumoButton>()->onClick.AddListener(*this, [] {
            AnalyticsLogger::LogEvent("TTTLobbyEntrance");
            if (WindowManager* window = WindowManager::Instance())
                window->GoToScene(SceneID::SceneTicTacToeLobby);
        });
    }
}

void FirstEntrance::Start() {
    if (engine::Text* number = levelNumber_.Get())
        number->SetText(std::to_string(LevelProgressManager::Instance().GetTotalPassed() + 1));
    engine::Handle<FirstEntrance> self(this);
    // The wait takes the page's destroy token and the handle is tested after it, so a page
    // destroyed within that frame is not touched.
    engine::StartTask([self, token = DestroyToken()]() -> engine::Task<> {
        co_await engine::NextFrame(token);
        if (FirstEntrance* page = self.Get()) page->SwitchToForeground();
    });
}

void FirstEntrance::OnChallengeClick() {
    DialogManager* dialogs = DialogManager::Instance();
    if (!dialogs) return;
    auto data = std::make_shared<DlgLevelStartData>();
    // The dialog takes the 0-based level: with 7 passed, the page shows 8 and the dialog receives
    // 7.
    data->level = LevelProgressManager::Instance().GetTotalPassed();
    dialogs->OpenDialog<DlgLevelStart>(std::move(data), DialogPriority::Low);
}

// The node is activated before detection starts, and SwitchToBackground ends both, so a hidden
// page shows no finger.
void FirstEntrance::SwitchToForeground() {
    GetNode().SetActive(true);
    if (EntranceInactivityGuide* guide = guide_.Get()) guide->StartDetect(*this);
}

void FirstEntrance::SwitchToBackground() {
    GetNode().SetActive(false);
    if (EntranceInactivityGuide* guide = guide_.Get()) guide->StopDetect();
}

// Reads the node's own active flag, the one the two switches set, so an inactive parent makes no
// difference.
bool FirstEntrance::IsInForeground() const {
    return GetNode().ActiveSelf();
}

engine::Vector2 FirstEntrance::GetGuideFingerPosition() const {
    // Falls back from Online to Challenge and then to the page's own node, so target is never null
    // below.
    const engine::Node* target = online_ ? &online_->GetNode() : nullptr;
    if (!target) target = challenge_ ? &challenge_->GetNode() : &GetNode();
    const engine::Vector3 p = target->Rect().Position();
    return {p.x, p.y};
}

}  // namespace quillo
