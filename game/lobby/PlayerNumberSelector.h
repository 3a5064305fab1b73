#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Tween.h"

namespace engine {
class Text;
}

namespace quillo {

class LumoButton;

// The player-number choice of the room list (2 to 5 seats at the table, kept in the user
// cache): the label "{0}P", four choice buttons and a mark that slides to the chosen one.
// Main thread only.
class PlayerNumberSelector final : public engine::Component {
public:
    static constexpr int kMin = 2;
    static constexpr int kMax = 5;
    static constexpr float kMarkMove = 0.3f;

    // The stored choice; never chosen reads as 2, and so does a damaged value (logged).
    static int StoredPlayerNumber();

    int PlayerNumber() const { return playerNumber_; }
    // The click on the button for `number` seats.
    void Choose(int number);

    engine::Text* Label() const { return label_.Get(); }
    engine::Node* Mark() const { return mark_.Get(); }
    LumoButton* ChoiceButton(int number) const;

protected:
    void Awake() override;
    void Start() override;

private:
    void ShowLabel();
    engine::Node* ButtonNode(int number) const;

    int playerNumber_ = kMin;
    engine::Handle<engine::Node> mark_;
    engine::Handle<engine::Text> label_;
    std::array<engine::Handle<LumoButton>, kMax - kMin + 1> buttons_;
    engine::Tween markMove_;
};

}  // namespace quillo
