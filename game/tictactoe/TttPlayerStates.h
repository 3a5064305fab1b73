#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace quillo {

class TttGameRuntime;

// Whose turn it is: the two players' tips ("ImageTipPlayer0", "ImageTipPlayer2") with their mark
// letters and their names, the one to move lit, the other grey.
class TttPlayerStates final : public engine::Component {
public:
    static constexpr float kGrey = 128.0f / 255.0f;

    void Bind(TttGameRuntime& runtime);
    void UpdateTipImages();
    void UpdatePlayerState();

    engine::Image* TipPlayer0() const { return tip0_.Get(); }
    engine::Image* TipPlayer2() const { return tip2_.Get(); }
    engine::Text* NamePlayer2() const { return name2_.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::Image> tip0_;
    engine::Handle<engine::Image> tip2_;
    engine::Handle<engine::Text> name0_;
    engine::Handle<engine::Text> name2_;
    engine::Handle<TttGameRuntime> runtime_;
    AssetGroup assets_;
};

}  // namespace quillo
