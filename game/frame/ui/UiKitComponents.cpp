/*
 * Ties the component names that templates use to the C++ types behind them, through the global
 * ComponentRegistry. Most types are registered by name alone. Those with settings of their own
 * also pass a function, which reads the template's JSON through the TemplateContext and writes the
 * values into the component. These functions mostly hand Read the field's present value as the
 * fallback, so the defaults stay in the component classes.
 */
#include "game/frame/ui/UiKitComponents.h"

#include <nlohmann/json.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/TemplateContext.h"
#include "engine/ui/UiComponents.h"
#include "game/frame/events/EventPenetrate.h"
#include "game/frame/guide/FingerComponent.h"
#include "game/frame/guide/GuideDimImage.h"
#include "game/frame/guide/GuideHolder.h"
#include "game/frame/startup/FontCacheManager.h"
#include "game/frame/startup/TestScript.h"
#include "game/frame/ui/CircleImage.h"
#include "game/frame/ui/LumoAudioManager.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/LumoCountDown.h"
#include "game/frame/ui/LumoSafeArea.h"
#include "game/frame/ui/LumoSceneBg.h"
#include "game/frame/ui/LumoSoundAudioSource.h"
#include "game/frame/ui/LumoToggle.h"
#include "game/frame/ui/RedPointComponent.h"
#include "game/frame/ui/TmpOpenLinker.h"
#include "game/frame/ui/WaveShakeComponent.h"

namespace quillo {

using json = nlohmann::json;

void RegisterUiKitComponents() {
    auto& registry = engine::ComponentRegistry::Global();
    registry.Register<LumoAudioManager>("LumoAudioManager");
    registry.Register<LumoSoundAudioSource>("LumoSoundAudioSource");
    registry.Register<LumoButton>("LumoButton", engine::ApplySelectableProperties);
    // The selectable part is applied first, through the same function LumoButton uses, and then
    // the toggle's own state.
    registry.Register<LumoToggle>(
        "LumoToggle", [](LumoToggle& t, const json& p, engine::TemplateContext& ctx) {
            engine::ApplySelectableProperties(t, p, ctx);
            // The call is qualified, so it runs engine::Toggle's version even if LumoToggle has
            // one of its own. Being the variant without notification, it sets the initial state
            // without reporting it as a change by the player.
            t.engine::Toggle::SetIsOnWithoutNotify(ctx.Read(p, "isOn", t.IsOn()));
        });
    registry.Register<LumoCountDown>("LumoCountDown");
    registry.Register<LumoSafeArea>("LumoSafeArea");
    registry.Register<LumoBannerSafeArea>("LumoBannerSafeArea");
    registry.Register<LumoSceneBg>("LumoSceneBg");
    registry.Register<RedPointComponent>("RedPointComponent");
    registry.Register<WaveShakeComponent>("WaveShakeComponent");
    registry.Register<TmpOpenLinker>("TmpOpenLinker");
    registry.Register<CircleImage>(
        "CircleImage", [](CircleImage& c, const json& p, engine::TemplateContext& ctx) {
            engine::ApplyImageProperties(c, p, ctx);
            // The key is spelled like the field, "segementCount"; templates must use that same
            // spelling for the value to be found.
            c.segementCount = ctx.Read(p, "segementCount", c.segementCount);
            c.fillPercent = ctx.Read(p, "fillPercent", c.fillPercent);
        });
    registry.Register<FontCacheManager>("FontCacheManager");
    registry.Register<GuideHolder>("GuideHolder");
    registry.Register<GuideDimImage>(
        "GuideDimImage", [](GuideDimImage& d, const json& p, engine::TemplateContext& ctx) {
            engine::ApplyImageProperties(d, p, ctx);
            d.holeCornerRadius = ctx.Read(p, "holeCornerRadius", d.holeCornerRadius);
        });
    registry.Register<FingerComponent>("FingerComponent");
    registry.Register<EventPenetrate>(
        "EventPenetrate", [](EventPenetrate& e, const json& p, engine::TemplateContext& ctx) {
            // A template without "target" leaves the component's target as it is. With one, the
            // path is resolved through the context, and a path that matches no node is reported
            // there with its text.
            if (!p.contains("target")) return;
            std::string path = ctx.Read(p, "target", std::string());
            engine::Node* target = ctx.FindNode(path);
            if (!target) ctx.Error("target: no node \"" + path + "\"");
            e.SetTarget(target);
        });
    registry.Register<TestScript>("TestScript",
                                  [](TestScript& t, const json& p, engine::TemplateContext& ctx) {
                                      t.clr = ctx.Read(p, "clr", t.clr);
                                      t.BrushSize = ctx.Read(p, "BrushSize", t.BrushSize);
                                  });
}

}  // namespace quillo
