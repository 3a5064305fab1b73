#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/TbTables.h"
#include "game/features/DlgCardDetailData.h"
#include "game/frame/startup/AssetGroup.h"

namespace engine {
class Image;
class ImageEffect;
class Node;
class RawImage;
class Text;
}  // namespace engine

namespace quillo {

class LumoButton;
class WebpLoader;

// One collectible card on screen (set pages, the pack opening, the card detail): its art, frame,
// name and crowns, greyed while not collected, a "new" marker, and a tap that opens the card's
// detail. Main thread only.
class CardSetDetailItem final : public engine::Component {
public:
    static constexpr std::string_view kAddress = "CardSetDetailItem";
    static constexpr int kMaxCrowns = 5;
    // How far a card not yet collected is pushed towards its negative.
    static constexpr float kNegaStrength = 0.375f;
    static constexpr std::string_view kNamePrefix = "<line-height=75%><cspace=-0.1em>";

    // Set by a set page for its cells: while it answers true (its prize is being collected),
    // taps are ignored. Empty elsewhere.
    std::function<bool()> waitingCollectPrize;
    // Opens the card's detail dialog with the data; unset, the tap is logged and the data kept.
    std::function<void(std::shared_ptr<DlgCardDetailData>)> openCardDetail;

    // Stores the card's look; the refresh waits for the next frame while the first refresh is
    // deferred (a freshly created grid cell), otherwise it runs at once.
    void SetItemData(const CardRow& card, bool collected, bool isNew, bool clickable);
    void SetFirstCalled(bool deferred) { firstRefreshDeferred_ = deferred; }
    void Refresh();

    // None before the first SetItemData.
    const std::optional<CardRow>& Card() const { return card_; }
    bool IsNew() const { return isNew_; }
    // The detail data the last tap opened; its close action clears the marker.
    const std::shared_ptr<DlgCardDetailData>& LastDetailData() const { return detailData_; }
    void OnImageButtonClick();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    template <class T>
    std::shared_ptr<T> LoadOnce(const std::string& address);

    engine::Handle<engine::RawImage> imageCard_;
    engine::Handle<engine::ImageEffect> cardEffect_;
    engine::Handle<engine::Node> newFlag_;
    engine::Handle<engine::Image> frame_;
    std::array<engine::Handle<engine::Image>, kMaxCrowns> crowns_;
    engine::Handle<engine::Text> name_;
    engine::Handle<LumoButton> button_;
    engine::Handle<WebpLoader> loader_;

    std::optional<CardRow> card_;
    bool collected_ = false;
    bool isNew_ = false;
    bool clickable_ = false;
    bool firstRefreshDeferred_ = true;
    bool refreshed_ = false;
    std::shared_ptr<DlgCardDetailData> detailData_;
    AssetGroup assets_;
    std::map<std::string, std::shared_ptr<void>, std::less<>> loaded_;
};

}  // namespace quillo
