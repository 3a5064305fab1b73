#pragma once

// The table types by their table names: each is the reader of one "lumora_tb<name>" asset.

#include "game/config/rows/AdStrategyRow.h"
#include "game/config/rows/AvatarRow.h"
#include "game/config/rows/CardCrownExchangeRow.h"
#include "game/config/rows/CardPackRow.h"
#include "game/config/rows/CardRow.h"
#include "game/config/rows/CardSetRow.h"
#include "game/config/rows/ConfigTable.h"
#include "game/config/rows/DailyBonusRow.h"
#include "game/config/rows/DealCardsRow.h"
#include "game/config/rows/EntranceRow.h"
#include "game/config/rows/FreeCoinRow.h"
#include "game/config/rows/GlobalRow.h"
#include "game/config/rows/GoodsRow.h"
#include "game/config/rows/LevelInfoRow.h"
#include "game/config/rows/LuckyWheelRow.h"
#include "game/config/rows/MultipleRow.h"
#include "game/config/rows/ProgressChestRow.h"
#include "game/config/rows/RobotProfileRow.h"
#include "game/config/rows/ShopRow.h"
#include "game/config/rows/UnlockRow.h"
#include "game/config/rows/WatchDogRow.h"

namespace quillo {

using TbAdStrategy = ConfigTable<AdStrategyRow>;
using TbAvatar = ConfigTable<AvatarRow>;
using TbCard = ConfigTable<CardRow>;
using TbCardCrownExchange = ConfigTable<CardCrownExchangeRow>;
using TbCardPack = ConfigTable<CardPackRow>;
using TbCardSet = ConfigTable<CardSetRow>;
using TbDailyBonus = ConfigTable<DailyBonusRow>;
using TbDealCards = ConfigTable<DealCardsRow>;
using TbEntrance = ConfigTable<EntranceRow>;
using TbFreeCoin = ConfigTable<FreeCoinRow>;
using TbGlobal = ConfigTable<GlobalRow>;
using TbGoods = ConfigTable<GoodsRow>;
using TbLevelInfo = ConfigTable<LevelInfoRow>;
using TbLuckyWheel = ConfigTable<LuckyWheelRow>;
using TbMultiple = ConfigTable<MultipleRow>;
using TbProgressChest = ConfigTable<ProgressChestRow>;
using TbRobotProfile = ConfigTable<RobotProfileRow>;
using TbShop = ConfigTable<ShopRow>;
using TbUnlock = ConfigTable<UnlockRow>;
using TbWatchDog = ConfigTable<WatchDogRow>;

}  // namespace quillo
