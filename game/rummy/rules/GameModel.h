#pragma once

#include <array>
#include <span>
#include <vector>

#include "game/rummy/rules/CardData.h"
#include "game/rummy/rules/RandomSource.h"

namespace quillo::rummy {

enum class PlayerNo : int { Player0 = 0, Player1 = 1, Player2 = 2, Player3 = 3, Player4 = 4 };
enum class PlayerTurnState : int { Idle = 0, Draw = 1, Drawing = 2, Discard = 3, Discarding = 4 };
enum class HandGroupType : int { Seq = 1, Set = 2, Single = 3 };
// Weight bands of the evaluator; SeqRelative is also the robots' bar for taking a discard.
enum class CardWeightBase : int {
    Single = 200,
    SetRelative = 400,
    SeqRelative = 800,
    Joker = 1200,
    Set = 1600,
    Seq = 3200
};
enum class GameMode : int { Level = 0, Match = 1 };

// What the newbie checks read of the player's saved progress; the table fills it from the
// preferences, the level progress, the user cache and the global settings.
struct PlayerStanding {
    int totalPlayCount = 0;
    int newbieGameProtectCount = 0;
    int totalPassedLevels = 0;
    bool declareGuideDone = false;
};

// The deck, the seats in play, the turn order and the rule constants of one table.
class GameModel {
public:
    static constexpr int Joker1 = 52;
    static constexpr int Joker2 = 105;
    static constexpr int CardValueNum = 13;
    static constexpr int CardSuitNum = 4;
    static constexpr int WildCardSuitNum = 5;
    static constexpr int CardDecks = 2;
    static constexpr int CardsPerDeck = 53;
    static constexpr int TotalCards = CardDecks * CardsPerDeck;
    static constexpr int PlayerInitCardNum = 13;
    static constexpr int PlayerMaxCardNum = 14;
    static constexpr int Player0MaxGroup = 5;
    static constexpr int Max_Points = 80;
    static constexpr int PlayerTimeOut = 30;
    static constexpr int MinSequenceNum = 3;
    static constexpr int MaxSequenceNum = 5;
    static constexpr int MinSetNum = 3;
    static constexpr int MaxFillDeep = 16;
    static constexpr int MaxPlayer0ReuseHoleCards = 5;
    static constexpr int Seq = 1;
    static constexpr int Set = 2;
    static constexpr int Single = 3;
    static constexpr int InvalidCardId = -1;
    static constexpr int InvalidGroupId = -1;
    static constexpr int CardId(int deck, CardSuit suit, CardRank rank) {
        return deck * CardsPerDeck + static_cast<int>(suit) * CardValueNum + static_cast<int>(rank);
    }

    GameModel();
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    // The 106 cards in id order.
    std::span<CardData> CardDatas() { return cards_; }
    std::span<const CardData> CardDatas() const { return cards_; }
    CardData* Card(int id);
    // Returned by pile operations when no card is available; compare by identity.
    CardData* InvalidCard() { return &invalidCard_; }

    // Starts a round: no seats in play, and only the paper jokers are jokers.
    void Reset();

    // Seat 0 plus, by player number (held to 2..5): 2 -> Player2; 3 -> Player2, Player3;
    // 4 -> Player1..Player3; 5 -> Player1..Player4. Ascending, which is the turn order.
    void InitializeWorkingPlayers(int playerNumber);
    const std::vector<PlayerNo>& WorkingPlayers() const { return workingPlayers_; }
    int PlayerNumber() const { return playerNumber_; }

    PlayerNo CurrentPlayer() const { return currentPlayer_; }
    // The working seat after the current one becomes current; returns it.
    PlayerNo NextPlayer();
    // The human starts under newbie protection, otherwise a seat drawn at random.
    PlayerNo MakeBanker(RandomSource& random);

    void SetStanding(const PlayerStanding& standing) { standing_ = standing; }
    const PlayerStanding& Standing() const { return standing_; }

    bool IsNewbieGuideLevel() const;
    bool IsInNewbieProtect() const;
    // The last working seat, the one that plays just before the human.
    bool IsPreviousRobotPlayer(PlayerNo playerNo) const;
    bool IsFirstFiveRounds() const { return standing_.totalPlayCount < 6; }
    bool IsContinuousChallengeLevel() const { return standing_.totalPlayCount < 3; }

    bool IsGameOver = false;

private:
    void CreateDeck();

    std::array<CardData, TotalCards> cards_{};
    CardData invalidCard_{};
    std::vector<PlayerNo> workingPlayers_;
    PlayerNo currentPlayer_ = PlayerNo::Player0;
    int playerNumber_ = 2;
    PlayerStanding standing_{};
};

// Points a natural card leaves in a hand: two to nine their face value, ace and ten to king 10.
constexpr int CardPoint(int rankIndex) {
    return rankIndex >= 1 && rankIndex <= 8 ? rankIndex + 1 : 10;
}
constexpr int CardPoint(CardRank rank) {
    return CardPoint(static_cast<int>(rank));
}

}  // namespace quillo::rummy
