#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Task.h"
#include "engine/core/Tween.h"
#include "game/frame/startup/AssetGroup.h"
#include "game/rummy/rules/HandGroupInfo.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace quillo {

class CardComponent;
class DeclareGroupFrame;
class GamePlayer;

// One seat's row on the declare board: its avatar flies in from the table, its hand is laid
// out group by group with life tips, then its points or the winner badge and its coins show.
class DeclarePlayerItem final : public engine::Component {
public:
    static constexpr int kCardViews = 13;
    static constexpr float kGroupCardStep = 40;
    static constexpr float kCardWidth = 100;
    // The row's room for the hand, between the avatar and the points, in row units, and the
    // largest a card is drawn there.
    static constexpr float kFreeWidth = 450;
    static constexpr float kFreeCentre = -8;
    static constexpr float kMaxScale = 0.72f;
    static constexpr float kPlayerMoveTime = 0.5f;
    static constexpr float kResultDelay = 0.5f;
    static constexpr float kCountTime = 0.5f;
    static constexpr engine::Vector3 kPlayerPlace{-290, 16, 0};

    void BindData(GamePlayer* seat, int sortingOrder, std::string nickName, std::string avatarName,
                  const rummy::HandGroupInfo& grouping, bool isWinner, std::int64_t coins,
                  std::function<void()> onShown);
    void SetLevelMode(bool levelMode) { levelMode_ = levelMode; }

    bool IsShown() const { return shown_; }
    std::int64_t Coins() const { return coins_; }
    bool IsWinner() const { return isWinner_; }
    const rummy::HandGroupInfo& Grouping() const { return grouping_; }
    CardComponent* CardView(int index) const;
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    DeclareGroupFrame* Frame(int index) const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Begin();
    engine::Task<> Play();
    void LayOutHand();
    void Reveal(engine::Node& node, float delay);
    DeclareGroupFrame* CreateFrame(bool set);
    void ShowResult();

    engine::Handle<engine::Node> tmpPoint_;
    engine::Handle<engine::Node> imageWinner_;
    engine::Handle<engine::Image> avatar_;
    engine::Handle<engine::Text> tmpNickName_;
    engine::Handle<engine::Node> cardsParent_;
    engine::Handle<engine::Text> tmpCoinValue_;
    engine::Handle<engine::Node> coinsLine_;
    engine::Handle<engine::Node> player_;
    std::array<engine::Handle<CardComponent>, kCardViews> cards_;
    std::vector<engine::Handle<DeclareGroupFrame>> frames_;
    std::vector<engine::Tween> tweens_;
    AssetGroup assetGroup_;
    engine::AssetHandle<engine::Template> setFrame_;
    engine::AssetHandle<engine::Template> seqFrame_;

    engine::Handle<GamePlayer> seat_;
    int sortingOrder_ = 0;
    std::string nickName_;
    std::string avatarName_;
    rummy::HandGroupInfo grouping_;
    bool isWinner_ = false;
    std::int64_t coins_ = 0;
    std::int64_t shownCoins_ = 0;
    std::function<void()> onShown_;
    bool bound_ = false;
    bool started_ = false;
    bool begun_ = false;
    bool shown_ = false;
    bool levelMode_ = false;
    float lastDelay_ = 0;
};

}  // namespace quillo
