/*
 * Runs one seat: its avatar and name, its turn state and its turn timer. TurnToPlayerStart sets
 * the state to Draw and pulses the avatar, and the end of the pulse starts the countdown;
 * TurnToPlayerEnd sets Idle and stops both. IsMyTurn guards the delayed steps, so a pulse or
 * countdown that finishes late has no effect on a turn already over. Card searches are passed on
 * to the hand.
 */
#include "game/rummy/GamePlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/WeakCallback.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/UserCacheData.h"
#include "game/frame/events/LumoEventBus.h"
#include "game/rummy/CardsManager.h"
#include "game/rummy/GameTimeCountDown.h"
#include "game/rummy/RummyEvents.h"

namespace quillo {

GamePlayer::GamePlayer(GameModel& model, PlayerNo no)
    : playerNo(no), model_(model), hand_(model, no) {}

void GamePlayer::Awake() {
    engine::Node& seat = GetNode();
    if (engine::Node* avatar = seat.Find("Avatar")) avatar_ = avatar->GetComponent<engine::Image>();
    if (engine::Node* name = seat.Find("TmpNickName"))
        nickName_ = name->GetComponent<engine::Text>();
    if (engine::Node* ring = seat.Find("CountDown"))
        countDown_ = ring->GetOrAddComponent<GameTimeCountDown>();
    // Logged but not fatal: later uses check each handle, so a seat lacking a part works without
    // it.
    if (!avatar_ || !nickName_ || !countDown_)
        engine::LogError("GamePlayer: seat {} lacks Avatar, TmpNickName or CountDown", seat.Name());
}

void GamePlayer::BindTable(const TableContext& table) {
    table_ = table;
    if (GameTimeCountDown* ring = countDown_.Get()) ring->BindTable(table);
}

void GamePlayer::OnDestroy() {
    pulse_.Kill();
    assetGroup_.ReleaseAll();
}

void GamePlayer::SetPlayer0Avatar() {
    // Stored only; unlike SetAvatarAndNickName, this does not write the name label.
    NickName = "You";
    AvatarName = UserCacheData::Instance().GetAvatarCache().current_name();
    ShowAvatar(AvatarName);
}

void GamePlayer::SetAvatarAndNickName(const RobotProfileRow& profile) {
    NickName = profile.nickName();
    if (engine::Text* label = nickName_.Get()) label->SetText(NickName);
    AvatarName = profile.avatarName();
    ShowAvatar(AvatarName);
}

void GamePlayer::ShowAvatar(const std::string& avatarName) {
    engine::Image* image = avatar_.Get();
    if (!image) return;
    auto sprite = assetGroup_.LoadAssetSync<engine::Sprite>("Avatar_" + avatarName);
    // If the sprite does not load, the picture already shown stays.
    if (std::shared_ptr<engine::Sprite> loaded = sprite.Result()) image->sprite = loaded;
}

void GamePlayer::StartWorking() {
    GetNode().SetActive(true);
}

bool GamePlayer::IsMyTurn() const {
    GameModel& model = Model();
    // All three are needed: a seat can be current after the game is over, or already Idle just
    // before the model moves on.
    return !model.IsGameOver && model.IsCurrent(this) && playerTurnState != PlayerTurnState::Idle;
}

void GamePlayer::TurnToPlayerStart() {
    if (IsGameOver()) return;
    TimeOut = false;
    // Must be set before the timer starts, because StartTurnTimer asks IsMyTurn, which is false
    // while the state is Idle.
    playerTurnState = PlayerTurnState::Draw;
    pulse_.Kill();
    engine::Image* avatar = avatar_.Get();
    // With no avatar to pulse, the timer starts at once, so the turn still has a limit.
    if (!avatar) {
        StartTurnTimer();
        return;
    }
    engine::Node& node = avatar->GetNode();
    // A pulse killed halfway may leave the avatar at another size, so the new one starts from 1.
    node.Rect().SetUniformScale(1);
    engine::Handle<GamePlayer> self(this);
    pulse_ = engine::NewSequence();
    // Scales to 1.2, then 0.8, then back to 1.0. The countdown begins after these three steps, so
    // the pulse does not eat into the player's time.
    pulse_.Append(engine::DoScale(node, 1.2f, kPulseStep))
        .Append(engine::DoScale(node, 0.8f, kPulseStep))
        .Append(engine::DoScale(node, 1.0f, kPulseStep))
        .AppendCallback([self] {
            if (GamePlayer* seat = self.Get()) seat->StartTurnTimer();
        });
    pulse_.SetLink(GetNode());
}

void GamePlayer::StartTurnTimer() {
    // A turn that ended during the pulse gets no timer.
    if (!IsMyTurn()) return;
    if (GameTimeCountDown* ring = countDown_.Get()) {
        ring->StartCountDown(engine::BindWeak(this, &GamePlayer::OnTurnTimeOut));
    }
}

void GamePlayer::StopTurnTimer() {
    if (GameTimeCountDown* ring = countDown_.Get()) ring->StopCountDown();
}

void GamePlayer::TurnToPlayerEnd() {
    playerTurnState = PlayerTurnState::Idle;
    // Killed before its closing callback can run; the scale is then put back by hand, since the
    // pulse may stop anywhere between 0.8 and 1.2.
    pulse_.Kill();
    if (engine::Image* avatar = avatar_.Get()) avatar->GetNode().Rect().SetUniformScale(1);
    StopTurnTimer();
}

void GamePlayer::OnTurnTimeOut() {
    // Only the current seat's running turn can time out.
    if (!IsMyTurn()) return;
    TimeOut = true;
    // Drawing is shut off before the event goes out, so listeners act with the human's draw
    // already disabled. This happens whichever seat ran out of time. The turn state is not changed
    // here; TurnToPlayerEnd does that.
    if (CardsManager* cards = table_.cardsManager.Get()) cards->EnablePlayer0Draw(false, false);
    LumoEventBus::Instance().Dispatch<EventID::OnPlayerTimeOut>(playerNo);
}

void GamePlayer::SearchBestAutoGroup() {
    hand_.SearchBestAutoGroup();
}

CardData* GamePlayer::FindLeastWeightCardToDiscard() const {
    return hand_.FindLeastWeightCardToDiscard();
}

int GamePlayer::GetWeightIfAdded(CardData* card) {
    return hand_.GetWeightIfAdded(card);
}

engine::Vector3 GamePlayer::GetDrawCardPosition() const {
    return GetNode().Rect().Position();
}

void GamePlayer::DumpHandCardsValue() const {
    std::string text;
    for (const CardData* card : hand_.handCards) {
        // The separator goes before each card but the first, so an empty hand logs an empty list.
        if (!text.empty()) text += ", ";
        text += rummy::ToString(*card);
    }
    engine::LogInfo("Player{} hand: {}", static_cast<int>(playerNo), text);
}

}  // namespace quillo
