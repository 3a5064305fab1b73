#pragma once

#include "engine/core/Handle.h"

namespace quillo {

class CardAssetCacheMgr;
class CardsManager;
class GameAudioSounds;
class GameBoardBottomArea;
class GameInactivityGuide;
class GameModel;
class GamePackManager;
class GameRuntime;
class GameTestCards;
class GuideHolder;
class InAppReviewBehaviour;
class Player0HandGroupManager;

// The table's objects, as `GameRuntime` binds them. The runtime hands a copy to each of its
// components once all are bound (`BindTable`), and they reach their siblings through it rather
// than through the runtime's `Instance()`. The handles are weak: a sibling that is missing from
// the table, or already destroyed, reads null.
struct TableContext {
    engine::Handle<GameRuntime> runtime;
    engine::Handle<GameModel> gameModel;
    engine::Handle<CardsManager> cardsManager;
    engine::Handle<CardAssetCacheMgr> cardAssetCacheMgr;
    engine::Handle<Player0HandGroupManager> player0HandGroupManager;
    engine::Handle<GameBoardBottomArea> gameBoardBottomArea;
    engine::Handle<GameTestCards> gameTestCards;
    engine::Handle<GameAudioSounds> gameAudioSounds;
    engine::Handle<GameInactivityGuide> gameInactivityGuide;
    engine::Handle<GuideHolder> guideHolder;
    engine::Handle<GamePackManager> gamePackManager;
    engine::Handle<InAppReviewBehaviour> inAppReviewBehaviour;
};

}  // namespace quillo
