#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Handle.h"
#include "game/frame/dialogs/DialogBehaviour.h"
#include "game/frame/events/IEventListener.h"

namespace engine {
class Text;
}  // namespace engine

namespace quillo {

class ExchangeItem;

// The argument of DlgCrownCenter: what runs as it opens and once it has been left.
struct DlgCrownCenterData {
    std::function<void()> onOpened;
    std::function<void()> onClosed;
};

// The crown exchange: up to four offers that spare crowns buy. Main thread only.
class DlgCrownCenter final : public DialogBehaviour {
public:
    static constexpr std::string_view kAddress = "CardCollect_DialogCrownCenter";
    static constexpr int kOffers = 4;

    ExchangeItem* Offer(int index) const;
    void OnCloseClick();
    void OnBackEventEnter() override { OnCloseClick(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowCrowns();

    std::shared_ptr<DlgCrownCenterData> data_;
    std::array<engine::Handle<ExchangeItem>, kOffers> offers_;
    engine::Handle<engine::Text> crownNumber_;
    std::shared_ptr<IEventListener> crownListener_;
    bool leaving_ = false;
};

}  // namespace quillo
