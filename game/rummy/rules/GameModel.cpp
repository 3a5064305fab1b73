/*
 * Owns the deck and decides who sits at the table and who plays next. The constructor builds the
 * cards once, and other code passes around pointers into that array, so a round only resets flags.
 * InitializeWorkingPlayers has to run before MakeBanker, NextPlayer and the guide check give
 * meaningful answers, as they read the seats or the player number it sets.
 */
#include "game/rummy/rules/GameModel.h"

#include <algorithm>

namespace quillo::rummy {

GameModel::GameModel() {
    workingPlayers_.reserve(5);
    CreateDeck();
}

// The loop order makes each card's id equal to its array index and to CardId: deck 1, suit 2, rank
// 4 is 53 + 26 + 4 = 83. The paper joker closes each deck, at 52 and 105.
void GameModel::CreateDeck() {
    int id = 0;
    for (int deck = 0; deck < CardDecks; ++deck) {
        for (int suit = 0; suit < CardSuitNum; ++suit) {
            for (int rank = 0; rank < CardValueNum; ++rank) {
                CardData& card = cards_[static_cast<std::size_t>(id)];
                card.suit = static_cast<CardSuit>(suit);
                card.rank = static_cast<CardRank>(rank);
                card.id = id++;
            }
        }
        CardData& joker = cards_[static_cast<std::size_t>(id)];
        joker.suit = CardSuit::PaperJoker;
        joker.rank = CardRank::Rank1;
        joker.isJoker = true;
        joker.id = id++;
    }
}

// InvalidCardId is negative, so it gives nullptr, not the InvalidCard placeholder.
CardData* GameModel::Card(int id) {
    if (id < 0 || id >= TotalCards) return nullptr;
    return &cards_[static_cast<std::size_t>(id)];
}

// The current seat, player number, standing and IsGameOver are kept.
void GameModel::Reset() {
    workingPlayers_.clear();
    for (CardData& card : cards_)
        if (!card.IsPaperJoker()) card.isJoker = false;
}

void GameModel::InitializeWorkingPlayers(int playerNumber) {
    playerNumber_ = std::clamp(playerNumber, 2, 5);
    workingPlayers_.clear();
    workingPlayers_.push_back(PlayerNo::Player0);
    switch (playerNumber_) {
        case 2:
            workingPlayers_.push_back(PlayerNo::Player2);
            break;
        case 3:
            workingPlayers_.insert(workingPlayers_.end(), {PlayerNo::Player2, PlayerNo::Player3});
            break;
        case 4:
            workingPlayers_.insert(workingPlayers_.end(),
                                   {PlayerNo::Player1, PlayerNo::Player2, PlayerNo::Player3});
            break;
        default:
            workingPlayers_.insert(workingPlayers_.end(), {PlayerNo::Player1, PlayerNo::Player2,
                                                           PlayerNo::Player3, PlayerNo::Player4});
            break;
    }
    // MakeBanker relies on the human being first and IsPreviousRobotPlayer on the last robot being
    // at the back.
    std::sort(workingPlayers_.begin(), workingPlayers_.end());
    currentPlayer_ = PlayerNo::Player0;
}

PlayerNo GameModel::NextPlayer() {
    if (workingPlayers_.empty()) return currentPlayer_;
    const auto it = std::find(workingPlayers_.begin(), workingPlayers_.end(), currentPlayer_);
    // A current player without a seat leads to the first seat; otherwise the modulo wraps. With
    // seats 0, 2, 3, the seat after Player3 is index 3 % 3 = 0, the human.
    const std::size_t index = it == workingPlayers_.end()
                                  ? 0
                                  : static_cast<std::size_t>(it - workingPlayers_.begin()) + 1;
    currentPlayer_ = workingPlayers_[index % workingPlayers_.size()];
    return currentPlayer_;
}

PlayerNo GameModel::MakeBanker(RandomSource& random) {
    if (workingPlayers_.empty()) return currentPlayer_ = PlayerNo::Player0;
    currentPlayer_ = workingPlayers_.front();
    if (!IsInNewbieProtect()) {
        const int last = static_cast<int>(workingPlayers_.size()) - 1;
        currentPlayer_ = workingPlayers_[static_cast<std::size_t>(random.Range(0, last))];
    }
    return currentPlayer_;
}

bool GameModel::IsNewbieGuideLevel() const {
    return standing_.totalPassedLevels == 0 && playerNumber_ == 2 && !standing_.declareGuideDone;
}

bool GameModel::IsInNewbieProtect() const {
    // The bound is inclusive: a protect count of 3 covers play counts 0 to 3, and a default
    // standing counts as protected.
    return standing_.newbieGameProtectCount >= standing_.totalPlayCount;
}

bool GameModel::IsPreviousRobotPlayer(PlayerNo playerNo) const {
    return !workingPlayers_.empty() && workingPlayers_.back() == playerNo;
}

}  // namespace quillo::rummy
