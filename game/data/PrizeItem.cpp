/*
 * Swaps a card pack for coins while the prize is built, pricing it by the pack's id before that id
 * gives way to Coin.
 */
#include "game/data/PrizeItem.h"

#include "game/data/CardCollectQuery.h"
#include "game/data/GoodsManager.h"

namespace quillo {

PrizeItem::PrizeItem(std::int32_t goodsId, std::int64_t count) : goodsId(goodsId), count_(count) {
    if (CardCollectQuery::IsRunning()) return;
    if (goodsId < GoodsId::CardPackFirst || goodsId > GoodsId::CardPackLast) return;
    count_ = GoodsManager::Instance().GetCoinValue(goodsId);
    this->goodsId = GoodsId::Coin;
}

}  // namespace quillo
