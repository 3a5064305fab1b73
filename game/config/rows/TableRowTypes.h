/*
 * Gives code that handles the config tables one compile-time list of row types and one way to walk
 * it. A visitor is called once per type, so a type added to the tuple reaches each user of
 * ForEachTableRowType without further edits, and its place in the tuple decides when it is
 * visited.
 */
#pragma once

#include <tuple>

#include "game/config/rows/AdStrategyRow.h"
#include "game/config/rows/AvatarRow.h"
#include "game/config/rows/CardCrownExchangeRow.h"
#include "game/config/rows/CardPackRow.h"
#include "game/config/rows/CardRow.h"
#include "game/config/rows/CardSetRow.h"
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

// The row types of the twenty tables, in the registry's loading order.
using TableRowTypes =
    std::tuple<FreeCoinRow, GoodsRow, MultipleRow, GlobalRow, UnlockRow, ShopRow, LuckyWheelRow,
               DailyBonusRow, RobotProfileRow, LevelInfoRow, AvatarRow, AdStrategyRow, EntranceRow,
               DealCardsRow, WatchDogRow, ProgressChestRow, CardRow, CardPackRow, CardSetRow,
               CardCrownExchangeRow>;

// Calls visit.template operator()<Row>() for every table's row type, in loading order.
template <class Visit>
constexpr void ForEachTableRowType(Visit&& visit) {
    // The null pointer is never dereferenced; it only lets the compiler deduce Rows, so no row is
    // built and private constructors do not matter. The comma fold runs left to right: FreeCoinRow
    // first, CardCrownExchangeRow last.
    [&]<class... Rows>(std::tuple<Rows...>*) {
        (visit.template operator()<Rows>(), ...);
    }(static_cast<TableRowTypes*>(nullptr));
}

}  // namespace quillo
