#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/config/TbTables.h"
#include "game/frame/startup/AssetGroup.h"

namespace quillo {

class AvatarItem;
class DlgAssetExhibition;

// The grid of the avatar dialog ("AvatarExhibition"/"Content"): one slot per avatar of the
// table, filled from the player's record, which it first brings up to date with the table. Main
// thread only.
class AvatarExhibition final : public engine::Component {
public:
    static constexpr std::string_view kItemAddress = "Lobby_AvatarItem";

    void SetDialog(DlgAssetExhibition* dialog);
    // Fills the slots in their order from the record.
    void FillGrid();
    // Item becomes the selected one (the caller marks and redraws it) and the choice is saved.
    void OnSelectedChanged(AvatarItem* item, const std::string& name);

    const std::vector<engine::Handle<AvatarItem>>& Slots() const { return slots_; }
    AvatarItem* Selected() const { return selected_.Get(); }
    const TbAvatar* Table() const { return table_.get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Handle<DlgAssetExhibition> dialog_;
    std::shared_ptr<const TbAvatar> table_;
    std::vector<engine::Handle<AvatarItem>> slots_;
    engine::Handle<AvatarItem> selected_;
    AssetGroup assets_;
};

}  // namespace quillo
