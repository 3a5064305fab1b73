/*
 * Checks how a card view turns a CardData into sprites, visibility, draw order, points and a hit
 * area, and how it behaves when focused, reused or returned to its pool. Tests build views with
 * NewView, feed them cards through SetCardData, and mostly read the result back from named child
 * nodes. The wild-card look needs a second call, UpdateJokerCard, after SetCardData, so the order
 * of those two matters. The sprite cache is tested here as well, and the last test renders a hand
 * and reads single pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "CardTableFixture.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/rummy/rules/GameModel.h"

namespace quillo {
namespace {

using rummy::CardData;
using rummy::CardRank;
using rummy::CardSuit;
using rummy::GameModel;

class CardComponentTest : public testing::CardTableFixture {
protected:
    static engine::Image* ImageOf(CardComponent* view, std::string_view child) {
        engine::Node* node = FindInSubtree(view->GetNode(), child);
        return node ? node->GetComponent<engine::Image>() : nullptr;
    }
    static std::string SpriteOf(CardComponent* view, std::string_view child) {
        engine::Image* image = ImageOf(view, child);
        return image && image->sprite ? image->sprite->Name() : std::string("<none>");
    }
    // Asks for ActiveInHierarchy, so a child under an inactive parent counts as hidden even if its
    // own flag is on. The child must exist, since the node found is used directly.
    static bool Shown(CardComponent* view, std::string_view child) {
        return FindInSubtree(view->GetNode(), child)->ActiveInHierarchy();
    }

    // GoogleTest creates a new fixture object for each test, so a test may set isJoker on a card
    // of this model without affecting the next one.
    GameModel model_;
};

TEST_F(CardComponentTest, EveryCardOfTheDeckShowsItsSuitPictureAndGlyph) {
    // Both tables are indexed by SuitIndex(), so their order must match it: 0 diamonds, 1 clubs, 2
    // hearts, 3 spades.
    static constexpr std::array<const char*, 4> kSuit{"Diamond", "Club", "Heart", "Spade"};
    static constexpr std::array<const char*, 4> kGlyph{"NumRed-", "NumBlack-", "NumRed-",
                                                       "NumBlack-"};
    CardComponent* view = NewView();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(model_.CardDatas().size(), 106u);
    for (CardData& card : model_.CardDatas()) {
        SCOPED_TRACE(rummy::ToString(card));
        view->SetCardData(&card, true);
        EXPECT_EQ(view->IValue(), card.id);
        EXPECT_EQ(view->GetNode().Name(), std::string("Card_") +
                                              std::string(rummy::SuitName(card.suit)) + "_" +
                                              std::string(rummy::RankName(card.rank)));
        if (card.IsPaperJoker()) {
            EXPECT_EQ(SpriteOf(view, "BigSuit"), "Joker");
            EXPECT_FALSE(Shown(view, "Value"));
            EXPECT_EQ(SpriteOf(view, "CardFront"), "Front_Joker");
            continue;
        }
        int suit = card.SuitIndex(), rank = card.RankIndex();
        std::string big = kSuit[suit];
        // RankIndex() starts at 0 for the ace, so 11 is the queen and 12 the king. The queen of
        // hearts gives "Heart_12", while the jack at index 10 keeps the plain "Heart".
        if (rank >= 11) big += "_" + std::to_string(rank + 1);
        EXPECT_EQ(SpriteOf(view, "BigSuit"), big);
        EXPECT_EQ(SpriteOf(view, "Value"), kGlyph[suit] + std::to_string(rank + 1));
        EXPECT_TRUE(Shown(view, "Value"));
        EXPECT_EQ(SpriteOf(view, "CardFront"), "Front");
    }
}

// Spot checks with literal ids and names, so they do not repeat the formula of the test above. An
// id here is deck * 53 + suit index * 13 + rank index: 37 is 0 + 2 * 13 + 11, the queen of hearts,
// and 103 is 53 + 3 * 13 + 11, the queen of spades in the second deck.
TEST_F(CardComponentTest, CourtCardsAcesAndTensUseTheRightSprites) {
    struct Case {
        int id;
        const char* bigSuit;
        const char* value;
    };
    const Case cases[] = {
        {53, "Diamond", "NumRed-1"},       // ace of diamonds, second deck
        {36, "Heart", "NumRed-11"},        // the jack shows the plain suit
        {37, "Heart_12", "NumRed-12"},     // queen of hearts: picture
        {38, "Heart_13", "NumRed-13"},     // king of hearts: picture
        {22, "Club", "NumBlack-10"},       // ten of clubs
        {51, "Spade_13", "NumBlack-13"},   // king of spades
        {103, "Spade_12", "NumBlack-12"},  // queen of spades, second deck
    };
    CardComponent* view = NewView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        view->SetCardData(model_.Card(c.id), true);
        EXPECT_EQ(SpriteOf(view, "BigSuit"), c.bigSuit);
        EXPECT_EQ(SpriteOf(view, "Value"), c.value);
    }
}

TEST_F(CardComponentTest, JokerMarksFollowTheWildCard) {
    CardComponent* view = NewView();
    CardData* wild = model_.Card(GameModel::CardId(0, CardSuit::Club, CardRank::Rank7));
    wild->isJoker = true;

    view->SetCardData(wild, true);
    EXPECT_FALSE(Shown(view, "SmallJoker")) << "the mark waits for UpdateJokerCard";
    EXPECT_EQ(SpriteOf(view, "CardFront"), "Front");
    view->UpdateJokerCard();
    EXPECT_TRUE(Shown(view, "SmallJoker"));
    EXPECT_EQ(SpriteOf(view, "CardFront"), "Front_Joker");
    EXPECT_TRUE(view->IsJokerCard());
    EXPECT_FALSE(view->IsPaperJoker());

    CardData* paper = model_.Card(GameModel::Joker2);
    view->SetCardData(paper, true);
    EXPECT_EQ(SpriteOf(view, "CardFront"), "Front_Joker") << "a paper joker needs no update";
    view->UpdateJokerCard();
    EXPECT_FALSE(Shown(view, "SmallJoker")) << "a paper joker never shows the wild mark";
    EXPECT_TRUE(view->IsPaperJoker());

    // A view reused for a plain card loses the joker face of the card before.
    view->SetCardData(wild, true);
    // The joker face has to be on first, otherwise the plain front checked below would prove
    // nothing about the reset in SetCardData.
    view->UpdateJokerCard();
    view->SetCardData(model_.Card(0), true);
    EXPECT_EQ(SpriteOf(view, "CardFront"), "Front");
    EXPECT_FALSE(Shown(view, "SmallJoker"));
}

TEST_F(CardComponentTest, FaceDownShowsOnlyTheBackAndSetCardDataLeavesTheGroup) {
    CardComponent* view = NewView();
    view->GroupId = 4;
    view->SetCardData(model_.Card(5), false);
    EXPECT_FALSE(Shown(view, "CardFront"));
    EXPECT_TRUE(Shown(view, "CardBg"));
    EXPECT_EQ(SpriteOf(view, "CardBg"), "Back");
    // -1 means the view is in no group. SetCardData resets it, so a caller that assigns a group
    // has to do so after giving the card.
    EXPECT_EQ(view->GroupId, -1);
    view->SetCardData(model_.Card(5), true);
    EXPECT_TRUE(Shown(view, "CardFront"));
}

TEST_F(CardComponentTest, AViewFromAnInactivePoolWorksBeforeItFirstShows) {
    engine::Node* pool = table_->AddChild("Pool");
    // The parent is off before the view is created, so the card and the order are set while the
    // view is inactive in the hierarchy. Both calls must take effect without waiting for it to
    // show.
    pool->SetActive(false);
    CardComponent* view = NewView(pool);
    view->SetCardData(model_.Card(37), true);
    view->UpdateOrder(9, true);
    EXPECT_EQ(SpriteOf(view, "BigSuit"), "Heart_12");
    EXPECT_EQ(view->SortingOrder(), 9);
    // Moving to the table must keep what was set in the pool. Value can count as shown only from
    // here on, since Shown looks at the parents too.
    view->GetNode().SetParent(table_);
    EXPECT_EQ(SpriteOf(view, "BigSuit"), "Heart_12");
    EXPECT_TRUE(Shown(view, "Value"));
}

TEST_F(CardComponentTest, CardPointsAsTheHandCountsThem) {
    struct Case {
        CardRank rank;
        bool joker;
        int points;
    };
    const Case cases[] = {
        {CardRank::Rank1, false, 10},  {CardRank::Rank2, false, 2},   {CardRank::Rank9, false, 9},
        {CardRank::Rank10, false, 10}, {CardRank::Rank11, false, 10}, {CardRank::Rank13, false, 10},
        {CardRank::Rank5, true, 0},
    };
    CardComponent* view = NewView();
    for (const Case& c : cases) {
        CardData card{CardSuit::Heart, c.rank, c.joker, 30};
        view->SetCardData(&card, true);
        EXPECT_EQ(view->CardPoint(), c.points) << static_cast<int>(c.rank) << " joker " << c.joker;
    }
    view->SetCardData(model_.Card(GameModel::Joker1), true);
    EXPECT_EQ(view->CardPoint(), 0);
}

TEST_F(CardComponentTest, FocusLiftsOnceAndDropsBackToTheRow) {
    CardComponent* view = NewView();
    engine::RectTransform& rect = view->GetNode().Rect();
    // The card's resting place in the row. Focus lifts it by 20, from y -100 to -80, and losing
    // focus brings y back to -100.
    view->FinalLocalPosition = {60, -100, 0};
    rect.SetLocalPosition(view->FinalLocalPosition);

    view->OnFocus(true);
    EXPECT_EQ(rect.LocalPosition(), (engine::Vector3{60, -80, 0}));
    EXPECT_TRUE(Shown(view, "CardFocus"));
    // The card is shifted sideways while focused. A second OnFocus(true) must not lift it again to
    // -60, and the later drop must restore y only, leaving x at 75 rather than 60.
    rect.SetLocalPosition({75, -80, 0});
    view->OnFocus(true);
    EXPECT_EQ(rect.LocalPosition(), (engine::Vector3{75, -80, 0})) << "already focused: no move";

    view->OnFocus(false);
    EXPECT_EQ(rect.LocalPosition(), (engine::Vector3{75, -100, 0})) << "x kept, back on the row";
    EXPECT_FALSE(Shown(view, "CardFocus"));
    view->OnFocus(false);
    EXPECT_EQ(rect.LocalPosition(), (engine::Vector3{75, -100, 0}));
}

TEST_F(CardComponentTest, HitTestCoversTheCardAndNothingBeyond) {
    CardComponent* view = NewView();
    view->GetNode().Rect().anchoredPosition = {-200, 300};
    view->SetCardData(model_.Card(10), true);
    engine::Rect r = scene_.ScreenRect(FindInSubtree(view->GetNode(), "CardBg"));
    // The probes below lie half a pixel inside or outside the rectangle, so they mean something
    // only if it has a real size.
    ASSERT_GT(r.width, 90.f);
    const float e = 0.5f;
    EXPECT_TRUE(view->RectangleContainsScreenPoint({r.x + e, r.y + e}));
    EXPECT_TRUE(view->RectangleContainsScreenPoint({r.x + r.width - e, r.y + r.height - e}));
    EXPECT_FALSE(view->RectangleContainsScreenPoint({r.x - e, r.y + r.height / 2}));
    EXPECT_FALSE(view->RectangleContainsScreenPoint({r.x + r.width / 2, r.y + r.height + e}));

    engine::Vector2 guide = view->GetGuidePosition();
    engine::Vector3 value = FindInSubtree(view->GetNode(), "Value")->Rect().Position();
    EXPECT_FLOAT_EQ(guide.x, value.x);
    EXPECT_FLOAT_EQ(guide.y, value.y);

    // Even the centre of the card is refused once its node is inactive, so a hidden card cannot be
    // picked by its old place.
    view->GetNode().SetActive(false);
    EXPECT_FALSE(view->RectangleContainsScreenPoint({r.x + r.width / 2, r.y + r.height / 2}));
}

TEST_F(CardComponentTest, DrawingOrderAndLayer) {
    CardComponent* view = NewView();
    view->UpdateOrder(12, true);
    EXPECT_EQ(view->SortingOrder(), 12);
    EXPECT_TRUE(view->OrderCanvas()->overrideSorting);
    // Turning the override off gives the next call something to change: UpdateLayerOrder takes no
    // flag and must switch it on itself.
    view->UpdateOrder(7, false);
    EXPECT_FALSE(view->OrderCanvas()->overrideSorting);
    view->UpdateLayerOrder("Pop", 31);
    EXPECT_TRUE(view->OrderCanvas()->overrideSorting);
    EXPECT_EQ(view->OrderCanvas()->sortingLayerName, "Pop");
    EXPECT_EQ(view->SortingOrder(), 31);
}

TEST_F(CardComponentTest, ReturnedToThePoolAViewStopsItsMovesAndLeavesItsGroup) {
    CardComponent* view = NewView();
    view->SetCardData(model_.Card(3), true);
    view->GroupId = 2;
    view->SetPlayer0HandGroup(cacheMgr_);
    view->OnFocus(true);
    bool moved = false;
    view->DoLocalMove({300, 0, 0}, 0.3f).OnComplete([&] { moved = true; });
    Frames(3);
    engine::Vector3 atRecycle = view->GetNode().Rect().LocalPosition();
    // Makes sure the move had begun, since a view that never left its start would pass the stop
    // check for the wrong reason.
    ASSERT_GT(atRecycle.x, 0.f);

    view->OnReturnToPool();
    // Longer than the 0.3 s move, so one still running would have reached x 300 and called
    // OnComplete by now.
    RunFor(0.5);
    EXPECT_EQ(view->GetNode().Rect().LocalPosition(), atRecycle);
    EXPECT_FALSE(moved) << "a stopped move does not complete";
    EXPECT_EQ(view->GroupId, -1);
    EXPECT_EQ(view->GetPlayer0HandGroup<engine::Component>(), nullptr);
    EXPECT_FALSE(view->IsFocused());
}

TEST_F(CardComponentTest, SpriteCacheServesEachNameOnceAndRemembersMisses) {
    auto heart = cacheMgr_->LoadSubSprite("Heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(cacheMgr_->LoadSubSprite("Heart"), heart);
    EXPECT_EQ(cacheMgr_->LoadSubSprite("Foucs")->Name(), "Foucs");
    EXPECT_EQ(cacheMgr_->LoadSubSprite("NoSuchSprite"), nullptr);
    EXPECT_EQ(cacheMgr_->LoadSubSprite("NoSuchSprite"), nullptr);
}

// Draws a dealt hand on the felt and checks the look that matters at phone size: rounded
// corners show the felt, faces are white, red suits are red. The picture is kept for review.
TEST_F(CardComponentTest, ADealtHandOnTheFelt) {
    engine::Node* felt = table_->AddChild("Felt");
    felt->Rect().anchorMin = {0, 0};
    felt->Rect().anchorMax = {1, 1};
    felt->Rect().sizeDelta = {0, 0};
    felt->SetAsFirstSibling();
    auto feltSprite = package_->LoadAssetSync<engine::Sprite>("GameBoards_TableFelt");
    felt->AddComponent<engine::Image>()->sprite = feltSprite.Result();

    engine::Node* hand = table_->AddChild("Hand");
    // The first seven ids form the upper row. 52 is the paper joker of the first deck, after its
    // suited cards 0 to 51, and 24 is the queen of clubs, 13 + 11, which is made wild before a
    // view reads it.
    const int ids[] = {0, 1, 2, 39, 40, 41, 52, 18, 31, 44, 57, 24, 25, 12};
    model_.Card(24)->isJoker = true;
    for (int i = 0; i < 14; ++i) {
        CardComponent* view = NewView(hand);
        bool firstRow = i < 7;
        // The upper row steps by 100, the card's width, from -300 to 300. The lower row steps by
        // 50, from -325 to -25, so neighbours overlap by half and the rising sorting order puts
        // the later card on top.
        view->GetNode().Rect().anchoredPosition = {
            firstRow ? -300.f + i * 100.f : -325.f + (i - 7) * 50.f, firstRow ? 120.f : -120.f};
        view->SetCardData(model_.Card(ids[i]), true);
        view->UpdateJokerCard();
        view->UpdateOrder(5 + i, true);
    }
    auto addSprite = [&](const char* name, engine::Vector2 at, engine::Vector2 size) {
        engine::Node* n = engine::testing::UiTestScene::AddBox(hand, name, at, size);
        n->AddComponent<engine::Image>()->sprite = cacheMgr_->LoadSubSprite(name);
    };
    addSprite("ClosedPile", {-180, 420}, {105, 149});
    addSprite("PileSlot", {180, 420}, {100, 144});
    CardComponent* wild = NewView(hand);
    wild->GetNode().Rect().anchoredPosition = {-40, 420};
    wild->SetCardData(model_.Card(24), true);
    wild->UpdateJokerCard();
    CardComponent* focused = NewView(hand);
    focused->GetNode().Rect().anchoredPosition = {180, 420};
    focused->SetCardData(model_.Card(GameModel::Joker2), true);
    focused->FinalLocalPosition = {180, 420, 0};
    focused->OnFocus(true);
    Frames(2);

    std::string out = std::string(QUILLO_BINARY_DIR) + "/rummy_cards_fan.png";
    ASSERT_TRUE(engine::SaveScreenshot(scene_.host, out).has_value());

    engine::SoftwareRenderer& s = scene_.screen;
    auto at = [&](float x, float y) {  // canvas units from the centre, y up; 1 unit a pixel
        return s.GetPixel(static_cast<int>(360 + x), static_cast<int>(800 - y));
    };
    // The first card is centred at (-300, 120) and measures 100 by 144, so its corner is (-350,
    // 192). One unit in from there is pixel (11, 609), which must be green felt: on a white face
    // green would not exceed red by 40.
    engine::Color32 corner = at(-350 + 1, 120 + 72 - 1);  // top-left corner of the first card
    engine::Color32 face = at(-300 + 30, 120 - 50);
    EXPECT_GT(corner.g, corner.r + 40) << "the rounded corner shows the felt";
    EXPECT_GT(face.r, 225);
    EXPECT_GT(face.g, 225);
    EXPECT_GT(face.b, 225);
    int red = 0;  // the ace of diamonds' glyph, top left of the first card
    // Scans 40 by 44 pixels just inside the card's top-left corner. More than 150 of these 1760
    // must be strongly red, so blended edge pixels need not count.
    for (int x = -345; x < -305; ++x) {
        for (int y = 146; y < 190; ++y) {
            engine::Color32 c = at(static_cast<float>(x), static_cast<float>(y));
            if (c.r > 170 && c.g < 90 && c.b < 90) ++red;
        }
    }
    EXPECT_GT(red, 150) << "the red rank glyph shows at the card's corner";
}

}  // namespace
}  // namespace quillo
