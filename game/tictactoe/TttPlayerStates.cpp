/*
 * Lights the side to move, greys the other, and fills in the mark sprites and the second player's
 * name. Awake turns the named nodes into handles and Bind stores the runtime; Start and the two
 * Update methods then read the runtime afresh when they run. Nothing here watches the model, so a
 * change shows only after the matching Update call.
 */
#include "game/tictactoe/TttPlayerStates.h"

#include "engine/core/Node.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/tictactoe/TttGameRuntime.h"

namespace quillo {

namespace {

template <class T>
engine::Handle<T> BindAs(engine::Node& root, std::string_view name) {
    // A missing node yields a handle on null, so the methods below test Get() before they use a
    // widget.
    engine::Node* node = FindRequired(root, name, "TttPlayerStates");
    return engine::Handle<T>(node ? node->GetOrAddComponent<T>() : nullptr);
}

}  // namespace

void TttPlayerStates::Awake() {
    engine::Node& node = GetNode();
    tip0_ = BindAs<engine::Image>(node, "ImageTipPlayer0");
    tip2_ = BindAs<engine::Image>(node, "ImageTipPlayer2");
    name0_ = BindAs<engine::Text>(node, "TmpPlayer0Name");
    name2_ = BindAs<engine::Text>(node, "TmpPlayer2Name");
}

void TttPlayerStates::Bind(TttGameRuntime& runtime) {
    runtime_ = engine::Handle<TttGameRuntime>(&runtime);
}

void TttPlayerStates::Start() {
    const TttGameRuntime* runtime = runtime_.Get();
    // Without a bound runtime this falls back to Player2, so Bind has to come before Start for
    // Robot to appear.
    if (engine::Text* name = name2_.Get())
        name->SetText(runtime && runtime->VsRobot() ? "Robot" : "Player2");
}

void TttPlayerStates::UpdateTipImages() {
    const TttGameRuntime* runtime = runtime_.Get();
    const TttModel* model = runtime ? runtime->Model() : nullptr;
    if (!model) return;
    const auto show = [this](engine::Image* tip, const std::string& mark) {
        if (!tip) return;
        // The mark letter is part of the asset name: X gives TicTacToe_TipX_Light. Loading through
        // assets_ ties the sprite to the ReleaseAll in OnDestroy.
        auto sprite = assets_.LoadAssetSync<engine::Sprite>("TicTacToe_Tip" + mark + "_Light");
        tip->sprite = sprite.Result();
    };
    show(tip0_.Get(), model->player0Mark);
    show(tip2_.Get(), model->player2Mark);
}

void TttPlayerStates::UpdatePlayerState() {
    const TttGameRuntime* runtime = runtime_.Get();
    const TttModel* model = runtime ? runtime->Model() : nullptr;
    if (!model) return;
    const engine::Color lit{1, 1, 1, 1};
    const engine::Color grey{kGrey, kGrey, kGrey, 1};
    // Only Player0 is tested, so None would light Player2's side.
    const bool first = model->currentPlayer == TttPlayer::Player0;
    if (engine::Image* tip = tip0_.Get()) tip->SetColor(first ? lit : grey);
    if (engine::Text* name = name0_.Get()) name->SetColor(first ? lit : grey);
    if (engine::Image* tip = tip2_.Get()) tip->SetColor(first ? grey : lit);
    if (engine::Text* name = name2_.Get()) name->SetColor(first ? grey : lit);
}

void TttPlayerStates::OnDestroy() {
    assets_.ReleaseAll();
}

}  // namespace quillo
