/*
 * Shows the rewards it was given and closes on a tap on its background. Awake binds the slots, the
 * groups and a button that starts disabled; Start lays out the rewards and schedules the moment
 * the button is enabled, so an early tap cannot skip the dialog. Real taps and the auto-play press
 * both end in OnBgClick, which closes once and hands the opener's callback to Close.
 */
#include "game/features/DlgCongratulation.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "game/config/BuildConfig.h"

namespace quillo {

namespace {

// The order is fixed: Layout's shown array uses the same indexes.
constexpr const char* kGroupNames[] = {"OneReward", "ManyRewards", "Row1", "Row2", "Row3"};

template <class T>
T* Bind(engine::Node& root, const std::string& name) {
    engine::Node* node = FindRequired(root, name, "DlgCongratulation");
    return node ? node->GetOrAddComponent<T>() : nullptr;
}

}  // namespace

void DlgCongratulation::Awake() {
    DialogBehaviour::Awake();
    engine::Node& root = GetNode();
    goodsItem_ = Bind<GoodsItemUI>(root, "GoodsItem");
    // Node names count from 1, so slot 0 is GoodsItemUI1.
    for (int i = 0; i < kSlotCount; ++i)
        slots_[static_cast<std::size_t>(i)] =
            Bind<GoodsItemUI>(root, "GoodsItemUI" + std::to_string(i + 1));
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        groups_[i] = FindRequired(root, kGroupNames[i], "DlgCongratulation");
    }
    engine::Node* bg = FindInSubtree(root, "BgButton");
    bgButton_ = bg ? bg->GetComponent<LumoButton>() : nullptr;
    if (LumoButton* button = bgButton_.Get()) {
        button->SetInteractable(false);
        engine::Handle<DlgCongratulation> self(this);
        button->onClick.AddListener(*this, [self] {
            if (auto* dialog = self.Get()) dialog->OnBgClick();
        });
    } else {
        engine::LogError("DlgCongratulation: no \"BgButton\" in {}", root.Name());
    }
}

void DlgCongratulation::Start() {
    DialogBehaviour::Start();
    auto data = DataAs<DlgCongratulationData>();
    if (data) onClose_ = data->onClose;
    // Without data the list is empty and every group is hidden, but the dialog can still be tapped
    // away.
    Layout(data ? data->rewards : std::vector<AssetItem>{});
    engine::Handle<DlgCongratulation> self(this);
    engine::DelayedCall(
        kTapDelay,
        [self] {
            if (auto* dialog = self.Get())
                if (LumoButton* button = dialog->bgButton_.Get()) button->SetInteractable(true);
        },
        true)
        .SetLink(GetNode());
    if (BuildConfig::AutoPlay()) {
        engine::DelayedCall(
            kAutoPlayDelay,
            [self] {
                if (auto* dialog = self.Get()) dialog->OnBgClick();
            },
            true)
            .SetLink(GetNode());
    }
}

void DlgCongratulation::Layout(const std::vector<AssetItem>& rewards) {
    const std::size_t count = rewards.size();
    // One reward shows only the first group. Two or three show ManyRewards and Row1, four to six
    // add Row2, and seven or more add Row3.
    const bool shown[] = {count == 1, count > 1, count > 1, count > 3, count > 6};
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (engine::Node* group = groups_[i].Get()) group->SetActive(shown[i]);
    if (count == 1) {
        if (GoodsItemUI* item = goodsItem_.Get()) item->BindData(rewards[0].id, rewards[0].count);
        return;
    }
    // Rewards past the ninth are not shown.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        GoodsItemUI* slot = slots_[i].Get();
        if (!slot) continue;
        slot->GetNode().SetActive(i < count);
        if (i < count) slot->BindData(rewards[i].id, rewards[i].count);
    }
}

void DlgCongratulation::OnBgClick() {
    LumoButton* button = bgButton_.Get();
    // A missing button does not block the close, but a disabled one does. The auto-play press
    // comes only once, so kAutoPlayDelay has to be longer than kTapDelay or that press is lost.
    if (closing_ || (button && !button->interactable())) return;
    closing_ = true;
    Close(onClose_);
}

}  // namespace quillo
