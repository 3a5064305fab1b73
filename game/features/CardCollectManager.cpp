#include "game/features/CardCollectManager.h"

#include "game/config/GlobalConfigManager.h"
#include "game/config/TableAssetLoad.h"
#include "game/config/TableLoader.h"
#include "game/data/AssetDataManager.h"
#include "game/data/GamePrefs.h"
#include "game/data/LocalCalendar.h"

namespace quillo {

CardCollectManager& CardCollectManager::Instance() {
    static CardCollectManager instance(&LoadTableAssetAsync);
    return instance;
}

template <class Table>
void CardCollectManager::Load(std::shared_ptr<const Table>& held,
                              const std::shared_ptr<int>& pending, const ReportCallback& report) {
    load_(Table::kAssetName, [this, &held, pending, report](auto bytes) {
        TableLoader::Replace(held, bytes);
        if (--*pending == 0) report(*this, LaunchDepend::None);
    });
}

void CardCollectManager::AsyncInitialize(ReportCallback report) {
    auto pending = std::make_shared<int>(4);
    Load(cards_, pending, report);
    Load(packs_, pending, report);
    Load(crowns_, pending, report);
    Load(sets_, pending, report);
}

bool CardCollectManager::IsRunning() const {
    const std::int64_t end = GlobalConfigManager::Instance().GetCardCollectEndDate();
    bool seasonOpen =
        LocalCalendar::ToLocal(end) >= LocalCalendar::ToLocal(LocalCalendar::NowPacked());
    return seasonOpen && GamePrefs::Instance().IsCardCollectUnlocked();
}

void CardCollectManager::AddCardPack(std::int32_t packId, std::string_view key) {
    const AssetItem pack{packId, 1, 0};
    AssetDataManager::Instance().Ledger().Apply(key, std::span(&pack, 1));
}

}  // namespace quillo
