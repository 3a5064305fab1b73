// The card widget on its own template with the built package: the looks of a card collected or
// not, the new marker cleared by the detail's close, taps held while a set prize is collected,
// a card whose art is missing, and a picture of the looks side by side.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../frame/UiKitTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/FontMaterial.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/rows/RecordSchema.h"
#include "game/features/CardSetDetailItem.h"
#include "game/frame/ui/LumoButton.h"
#include "game/frame/ui/NodeLookup.h"

namespace quillo {
namespace {

// The id stays 305 for each card made here, which the tap test reads back from the opened detail.
// The crown and the art are what the tests vary.
CardRow Card(int crown, std::string art = "CardArt_03_05") {
    return RecordSchema::Make<CardRow>(305, 3, std::move(art), std::string("Turmeric"), crown, 1);
}

class CardSetDetailItemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One frame runs before the package is asked whether it is ready. A fatal failure in SetUp
        // keeps gtest from running the test body, so no test works on a package that did not load.
        scene.Frames(1);
        ASSERT_TRUE(package.Ready());
    }
    // Puts the template under the scene's canvas and adds the widget component itself. A template
    // that can't be instantiated gives nullptr, so callers assert on the result before using it.
    // The offset matters to the picture test alone; elsewhere the widget stays at the default
    // position.
    CardSetDetailItem* Make(engine::Vector2 at = {}) {
        engine::Node* root =
            package.Instantiate(std::string(CardSetDetailItem::kAddress), &scene.canvas->GetNode());
        if (!root) return nullptr;
        root->Rect().anchoredPosition = at;
        return root->AddComponent<CardSetDetailItem>();
    }
    // The name must be one the template holds, since the helpers below use the node found without
    // a null check.
    static engine::Node* Child(CardSetDetailItem* item, std::string_view name) {
        return FindInSubtree(item->GetNode(), name);
    }
    static bool Shown(CardSetDetailItem* item, std::string_view name) {
        return Child(item, name)->ActiveSelf();
    }
    // An image without a sprite reads as an empty name, so a lost sprite shows up as a plain
    // string mismatch instead of a crash.
    static std::string SpriteOf(CardSetDetailItem* item, std::string_view name) {
        const auto& sprite = Child(item, name)->GetComponent<engine::Image>()->sprite;
        return sprite ? sprite->Name() : "";
    }
    static std::string MaterialOf(CardSetDetailItem* item) {
        const auto& material =
            Child(item, "TmpCardName")->GetComponent<engine::Text>()->fontMaterial;
        return material ? material->name : "";
    }

    // Declared before the package, so the scene is built first and destroyed last.
    test::UiKitScene scene{450, 1000};
    test::BuiltPackage package;
};

TEST_F(CardSetDetailItemTest, LooksFollowCollectedNewAndCrownLevel) {
    struct Case {
        bool collected, isNew, clickable;
        std::string frame, crown, material;
        engine::ImageEffect::EffectMode effect;
        bool button;
    };
    // Both frames and name materials end in "Gray" for a card not collected and in the crown level
    // for a collected one: crown 3 gives "CardFrame3" and this prefix plus "3".
    const std::string name = "EnglishFont_Roboto-Bold SDF -- CardCollect_Card_Name";
    for (const Case& c : {Case{false, false, true, "CardFrameGray", "CrownGray", name + "Gray",
                               engine::ImageEffect::EffectMode::Nega, false},
                          Case{true, true, true, "CardFrame3", "Crown", name + "3",
                               engine::ImageEffect::EffectMode::None, true},
                          Case{true, false, false, "CardFrame3", "Crown", name + "3",
                               engine::ImageEffect::EffectMode::None, false}}) {
        SCOPED_TRACE(c.frame + (c.isNew ? " new" : "") + (c.clickable ? " clickable" : ""));
        CardSetDetailItem* item = Make();
        ASSERT_NE(item, nullptr);
        // Without this call a fresh cell puts off its first refresh, as the tap test below shows
        // by leaving it out.
        item->SetFirstCalled(false);
        item->SetItemData(Card(3), c.collected, c.isNew, c.clickable);
        // Checked before a frame has run. The art arrives later, so its node has to stay hidden
        // until there is a texture to draw; three frames are enough for it here.
        EXPECT_FALSE(Shown(item, "ImageCard")) << "the art shows once it has arrived";
        scene.Frames(3);
        EXPECT_TRUE(Shown(item, "ImageCard"));
        EXPECT_NE(Child(item, "ImageCard")->GetComponent<engine::RawImage>()->texture, nullptr);
        auto* effect = Child(item, "ImageCard")->GetComponent<engine::ImageEffect>();
        EXPECT_EQ(effect->effectMode, c.effect);
        // The factor is the same in all three cases, so the effect mode alone tells the looks
        // apart.
        EXPECT_FLOAT_EQ(effect->effectFactor, 0.375f);
        // Crown 3 shows ImageCrown1 to ImageCrown3 and hides 4 and 5. The sprite is compared on
        // the shown ones only, since a hidden crown's sprite has no visible result.
        for (int k = 1; k <= 5; ++k) {
            const std::string crown = "ImageCrown" + std::to_string(k);
            EXPECT_EQ(Shown(item, crown), k <= 3) << crown;
            if (k <= 3) {
                EXPECT_EQ(SpriteOf(item, crown), c.crown) << crown;
            }
        }
        EXPECT_EQ(SpriteOf(item, "ImageFrame"), c.frame);
        EXPECT_EQ(MaterialOf(item), c.material);
        // The widget puts its own spacing tags before the row's name, so the label is never the
        // bare "Turmeric".
        EXPECT_EQ(Child(item, "TmpCardName")->GetComponent<engine::Text>()->GetText(),
                  "<line-height=75%><cspace=-0.1em>Turmeric");
        EXPECT_EQ(Shown(item, "ImageNewFlag"), c.isNew);
        EXPECT_EQ(Shown(item, "ImageButton"), c.button);
        item->GetNode().Destroy();
        scene.Frames(1);
    }
}

TEST_F(CardSetDetailItemTest, DetailCloseClearsTheMarkerAndTapsWaitForThePrize) {
    CardSetDetailItem* item = Make();
    ASSERT_NE(item, nullptr);
    bool waiting = true;
    // Captured by reference: changing the local later changes the widget's next answer without
    // setting the callback again.
    item->waitingCollectPrize = [&] { return waiting; };
    std::vector<std::shared_ptr<DlgCardDetailData>> opened;
    // Keeping the shared pointers lets the test play the detail dialog, calling onClose by hand,
    // and still read the data after the widget has gone.
    item->openCardDetail = [&](std::shared_ptr<DlgCardDetailData> data) { opened.push_back(data); };
    item->SetItemData(Card(3), true, true, true);
    auto* name = Child(item, "TmpCardName")->GetComponent<engine::Text>();
    // The name is still empty after this frame and filled after two more, so a caller must not
    // expect the content in the frame after SetItemData.
    scene.Frames(1);
    EXPECT_EQ(name->GetText(), "") << "a fresh cell's first refresh waits for the next frame";
    scene.Frames(2);
    EXPECT_NE(name->GetText(), "");
    EXPECT_TRUE(Shown(item, "ImageNewFlag"));

    // Invokes the click handler directly, without touch input or hit testing, so a tap that does
    // nothing was turned down by the handler.
    auto tap = [&] { Child(item, "ImageButton")->GetComponent<LumoButton>()->onClick.Invoke(); };
    tap();
    EXPECT_TRUE(opened.empty()) << "the set dialog is collecting its prize";
    waiting = false;
    tap();
    // Exactly one detail is open after two taps: the tap made during the wait was dropped, not
    // kept and replayed once the wait ended.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->card.id(), 305);
    // Closing the detail clears both the item's state and the marker node, which have to change
    // together.
    opened[0]->onClose();
    EXPECT_FALSE(item->IsNew());
    EXPECT_FALSE(Shown(item, "ImageNewFlag"));

    SCOPED_TRACE("a widget gone before its detail closes is not touched");
    tap();
    ASSERT_EQ(opened.size(), 2u);
    item->GetNode().Destroy();
    scene.Frames(1);
    // The widget's end empties the callback inside data that the dialog still owns. Whoever closes
    // the detail must test onClose before calling it, because calling an empty std::function
    // throws.
    EXPECT_FALSE(opened[1]->onClose);
}

TEST_F(CardSetDetailItemTest, MissingArtLeavesTheCardWithoutItsPicture) {
    std::vector<std::string> errors;
    const auto listener = engine::AddLogListener([&](const std::string& message, engine::LogType) {
        // Other log messages are let through unrecorded, so the exact comparison below depends on
        // art errors alone.
        if (message.starts_with("Webp Load Error")) errors.push_back(message);
    });
    CardSetDetailItem* item = Make();
    ASSERT_NE(item, nullptr);
    item->SetFirstCalled(false);
    item->SetItemData(Card(2, "CardArt_99_99"), true, false, true);
    scene.Frames(3);
    // The listener writes into a local vector, so it has to be removed before the test returns.
    engine::RemoveLogListener(listener);
    // Comparing the whole list also proves that the failed load is reported once over the three
    // frames, not again on each of them.
    EXPECT_EQ(errors, std::vector<std::string>{"Webp Load Error : InvalidHeader"});
    EXPECT_FALSE(Shown(item, "ImageCard"));
    // The rest of the card is still filled in from its row: crown 2 gives "CardFrame2" and a
    // second crown.
    EXPECT_EQ(SpriteOf(item, "ImageFrame"), "CardFrame2");
    EXPECT_TRUE(Shown(item, "ImageCrown2"));
}

TEST_F(CardSetDetailItemTest, PictureOfTheLooks) {
    struct Look {
        int crown;
        bool collected, isNew;
        const char* art;
    };
    // The last look names art that is missing, so the picture also holds a card without its image.
    // The loop's bound and the two-row layout below both count on six entries.
    const Look looks[] = {{3, false, false, "CardArt_03_05"}, {3, true, true, "CardArt_03_05"},
                          {1, true, false, "CardArt_01_02"},  {5, true, true, "CardArt_10_12"},
                          {4, false, false, "CardArt_07_09"}, {2, true, false, "CardArt_99_99"}};
    for (int i = 0; i < 6; ++i) {
        const Look& look = looks[i];
        // Three columns 220 apart and two rows at 150 and -150. For i = 5, 5 % 3 - 1 is 1, so the
        // card lands at (220, -150).
        CardSetDetailItem* item = Make({(i % 3 - 1) * 220.0f, (i < 3 ? 1 : -1) * 150.0f});
        ASSERT_NE(item, nullptr);
        item->SetFirstCalled(false);
        item->SetItemData(Card(look.crown, look.art), look.collected, look.isNew, true);
    }
    scene.Frames(4);
    const auto path =
        std::filesystem::path(QUILLO_BINARY_DIR) / "screenshots" / "card_item_looks.png";
    std::filesystem::create_directories(path.parent_path());
    // What is asserted is that the file gets written. The looks are not compared with a stored
    // picture, so they are judged by eye.
    EXPECT_TRUE(engine::SaveScreenshot(scene.host, path.string())) << path;
}

}  // namespace
}  // namespace quillo
