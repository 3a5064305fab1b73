/*
 * Fills the bound card widget from the data the dialog was opened with and passes that data's
 * callback on when it closes. Awake must bind the widget before Start fills it.
 */
#include "game/features/DlgCardDetail.h"

#include "engine/core/Log.h"
#include "game/features/CardSetDetailItem.h"
#include "game/frame/ui/LumoBannerSafeArea.h"
#include "game/frame/ui/LumoSafeArea.h"

namespace quillo {

void DlgCardDetail::Awake() {
    DialogBehaviour::Awake();
    if (engine::Node* safe = BindChild("SafeArea")) safe->GetOrAddComponent<LumoSafeArea>();
    for (std::string_view banner : {"BannerSafeArea", "BannerSafeArea2"})
        if (engine::Node* node = BindChild(banner)) node->GetOrAddComponent<LumoBannerSafeArea>();
    BindButton("ImageClose", &DlgCardDetail::OnCloseClick);
    if (engine::Node* item = BindChild("CardSetDetailItem"))
        item_ = item->GetOrAddComponent<CardSetDetailItem>();
}

void DlgCardDetail::Start() {
    DialogBehaviour::Start();
    auto data = DataAs<DlgCardDetailData>();
    if (!data) {
        engine::LogError("DlgCardDetail: opened without a card; it closes");
        // Set before Close, so a close tap that still arrives does nothing.
        closing_ = true;
        Close(nullptr);
        return;
    }
    if (CardSetDetailItem* item = item_.Get()) {
        item->SetFirstCalled(false);
        item->SetItemData(data->card, true, false, false);
    }
}

void DlgCardDetail::OnCloseClick() {
    if (closing_) return;
    closing_ = true;
    auto data = DataAs<DlgCardDetailData>();
    // The lambda shares ownership of the data and looks at onClose only when it runs, so a
    // callback cleared in the meantime is skipped.
    Close([data] {
        if (data && data->onClose) data->onClose();
    });
}

}  // namespace quillo
