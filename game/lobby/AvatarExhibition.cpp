/*
 * Builds the avatar grid and keeps it in step with the player's saved record. Awake loads the
 * table, completes the record from it and creates the slots; Start shows the current avatar in the
 * dialog and fills the slots. From then on a slot reports a new choice to OnSelectedChanged, which
 * updates the record, the dialog and the listeners. The dialog has to be set before Start for its
 * opening picture to appear.
 */
#include "game/lobby/AvatarExhibition.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/AnalyticsLogger.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/frame/ui/NodeLookup.h"
#include "game/lobby/AvatarItem.h"
#include "game/lobby/AvatarRecord.h"
#include "game/lobby/DlgAssetExhibition.h"

namespace quillo {

void AvatarExhibition::Awake() {
    UserCacheData& cache = UserCacheData::Instance();
    table_ = AvatarRecord::LoadTable();
    if (!table_) {
        engine::LogError("AvatarExhibition: no avatar table; the grid stays empty");
        return;
    }
    // The record is completed before any slot is filled, so each avatar name in the table has an
    // item that FillGrid can point a slot at.
    AvatarRecord::Sync(cache.GetAvatarCache(), *table_);
    cache.SaveAvatar();
    engine::Node* content = FindRequired(GetNode(), "Content", "AvatarExhibition");
    if (!content) return;
    for (std::size_t i = 0; i < table_->DataList().size(); ++i) {
        auto tree = assets_.LoadAssetSync<engine::Template>(kItemAddress);
        engine::Node* node = tree.Result() ? tree.InstantiateSync(content) : nullptr;
        if (!node) {
            engine::LogError("AvatarExhibition: \"{}\" could not be created", kItemAddress);
            // Slots made before a failure stay in slots_, and FillGrid then fills just those: with
            // 3 of 10 created, the first 3 avatars of the order are shown.
            return;
        }
        // Slot names of their own, so that each one can be found by its path.
        node->SetName(std::string(kItemAddress) + std::to_string(i));
        AvatarItem* slot = node->GetOrAddComponent<AvatarItem>();
        slot->SetOwner(this);
        slots_.emplace_back(slot);
    }
}

void AvatarExhibition::SetDialog(DlgAssetExhibition* dialog) {
    dialog_ = dialog;
}

void AvatarExhibition::Start() {
    if (DlgAssetExhibition* dialog = dialog_.Get())
        dialog->ShowCurrentAvatar(UserCacheData::Instance().GetAvatarCache().current_name());
    FillGrid();
}

void AvatarExhibition::OnDestroy() {
    assets_.ReleaseAll();
}

void AvatarExhibition::FillGrid() {
    // Cleared before the table check, so a refill never keeps a selection from the previous one.
    selected_ = nullptr;
    if (!table_) return;
    auto& record = UserCacheData::Instance().GetAvatarCache();
    // The order holds indices into the record's items, not table rows; the row is looked up by
    // name for each slot.
    const std::vector<int> order = AvatarRecord::SlotOrder(record, *table_);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        AvatarItem* slot = slots_[i].Get();
        if (!slot) continue;
        // Only a damaged table (a name twice) leaves slots over; they stay empty and hidden.
        slot->GetNode().SetActive(i < order.size());
        if (i >= order.size()) continue;
        UserCacheProto::PAvatarItem* item = record.mutable_avatar_items(order[i]);
        const bool selected = item->name() == record.current_name();
        slot->SetItemData(AvatarRecord::FindRow(*table_, item->name()), item, selected);
        if (selected && !selected_) selected_ = slot;
    }
}

void AvatarExhibition::OnSelectedChanged(AvatarItem* item, const std::string& name) {
    AvatarItem* previous = selected_.Get();
    // Only the slot losing the mark is redrawn here. The test against item keeps a slot that
    // reports itself again from being unmarked.
    if (previous && previous != item) {
        previous->SetSelected(false);
        previous->Refresh();
    }
    selected_ = item;
    UserCacheData& cache = UserCacheData::Instance();
    // The record gets the new name before the event is queued, so listeners that read the record
    // find the new choice.
    cache.GetAvatarCache().set_current_name(name);
    if (DlgAssetExhibition* dialog = dialog_.Get()) dialog->ShowCurrentAvatar(name);
    cache.SaveAvatar();
    LumoEventBus::DispatchDeferred<EventID::OnAvatarChanged>();
    AnalyticsLogger::LogEvent("AvatarExhibition_" + name);
}

}  // namespace quillo
