/*
 * Drives the multiplier panel of the win dialog by hand: a scene tree is built in memory, a table
 * is fed in as bytes, and time moves in counted frames. A panel test calls Build, then Open, then
 * invokes button events and reads back what the host callback recorded. Expected coins rest on the
 * base of 1000 set in Build. The count-down tests add up time across their Advance calls, so
 * changing one step shifts the checks after it.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../frame/UiKitTestSupport.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/config/rows/ByteWriter.h"
#include "game/features/MultipleBehaviour.h"
#include "game/features/MultipleManager.h"

namespace quillo {
namespace {

// A manager whose table holds the given rows, or none at all.
struct Manager {
    // Rows are encoded as a count, then for each row an id counted from 1, a length and its
    // floats. The bytes must be filled before AsyncInitialize, since the loader below reports a
    // missing table when it finds them empty.
    explicit Manager(std::optional<std::vector<std::vector<float>>> rows) {
        if (rows) {
            ByteWriter writer;
            writer.WriteSize(static_cast<std::int32_t>(rows->size()));
            std::int32_t id = 1;
            for (const auto& row : *rows) {
                writer.WriteUint(id++);
                writer.WriteSize(static_cast<std::int32_t>(row.size()));
                for (float f : row) writer.WriteFloat(f);
            }
            bytes = writer.Bytes();
        }
        manager.AsyncInitialize([](ILaunchModule&, LaunchDepend) {});
    }
    std::vector<std::uint8_t> bytes;
    // The loader captures this and hands out a view into bytes, so a Manager has to stay at its
    // address; Build keeps it behind a unique_ptr.
    MultipleManager manager{[this](std::string_view, auto onLoaded) {
        if (bytes.empty())
            onLoaded(std::nullopt);
        else
            onLoaded(std::span<const std::uint8_t>(bytes));
    }};
};

struct Host final : IMultipleCallback {
    void OnClaimClick(std::int64_t extraCoins) override { claims.push_back(extraCoins); }
    void OnNoThanksClick() override { ++noThanks; }
    std::vector<std::int64_t> claims;
    int noThanks = 0;
};

// The panel's children as the win dialog's template names them.
class MultiplePanel : public ::testing::Test {
protected:
    void Build(std::optional<std::vector<std::vector<float>>> rows) {
        source = std::make_unique<Manager>(std::move(rows));
        root = scene.AddBox("MultiplePanel", {600, 300});
        // Slot centres lie 112 apart: -224, -112, 0, 112 and 224. Half a step to either side gives
        // the bounds SlotAt is tested on, such as -56 and 56 for the middle slot.
        for (int i = 1; i <= 5; ++i) {
            engine::Node* slot = scene.AddBox("MultipleItem" + std::to_string(i), {100, 60},
                                              {(i - 3) * 112.0f, 0}, root);
            slot->AddComponent<engine::Image>();
            scene.AddBox("TmpValue", {100, 60}, {}, slot)->AddComponent<engine::Text>();
        }
        scene.AddBox("ImagePointer", {20, 40}, {}, root)->AddComponent<engine::Image>();
        scene.AddBox("HighLight", {110, 70}, {}, root)->AddComponent<engine::Image>();
        scene.AddBox("TmpCountDown", {300, 40}, {0, -120}, root)->AddComponent<engine::Text>();
        engine::Node* claimNode = scene.AddBox("ClaimButton", {200, 60}, {0, -60}, root);
        claimNode->AddComponent<engine::Image>();
        claim = claimNode->AddComponent<LumoButton>();
        engine::Node* noNode = scene.AddBox("NoThanksButton", {200, 40}, {0, -120}, root);
        noNode->AddComponent<engine::Image>();
        noThanksButton = noNode->AddComponent<LumoButton>();
        engine::Node* value = scene.AddBox("TmpMultipledValue", {200, 40}, {0, 60}, root);
        value->AddComponent<engine::Text>();
        valueText = value->AddComponent<NumberText>();
        engine::Node* audio = scene.AddBox("AudioRunning", {}, {}, root);
        audio->AddComponent<engine::AudioSource>();
        audio->AddComponent<LumoSoundAudioSource>();
        // The behaviour is added once its named children stand in the tree, and the manager, host
        // and base coin are set before any test opens the panel.
        panel = root->AddComponent<MultipleBehaviour>();
        panel->SetManager(source->manager);
        panel->multipleCallback = &host;
        panel->SetBaseCoin(1000);
    }
    // Opens the panel and runs until the sweep has just started.
    void Open() {
        // 48 frames of 1/60 s cover the 0.8 s animation and two more start the sweep, with the
        // pointer still over the middle slot.
        panel->DoOpenAnimation(0.8f);
        scene.Advance(0.8, 48);
        scene.Frames(2);
    }
    std::string Label(const char* path) const {
        return root->Find(path)->GetComponent<engine::Text>()->GetText();
    }

    test::UiKitScene scene;
    std::unique_ptr<Manager> source;
    Host host;
    engine::Node* root = nullptr;
    MultipleBehaviour* panel = nullptr;
    LumoButton* claim = nullptr;
    LumoButton* noThanksButton = nullptr;
    NumberText* valueText = nullptr;
};

TEST(MultipleMath, SlotBoundsAndTruncatedProducts) {
    struct Case {
        float x;
        int slot;
    };
    // A slot owns its left bound but not its right one: -168 is already slot 1, and 280 is already
    // outside, which is -1.
    for (Case c : {Case{-280.1f, -1}, Case{-280, 0}, Case{-168.01f, 0}, Case{-168, 1},
                   Case{-56.01f, 1}, Case{-56, 2}, Case{55.99f, 2}, Case{56, 3}, Case{167.99f, 3},
                   Case{168, 4}, Case{279.99f, 4}, Case{280, -1}})
        EXPECT_EQ(MultipleBehaviour::SlotAt(c.x), c.slot) << c.x;
    EXPECT_EQ(MultipleBehaviour::Multiply(1000, 3), 3000);
    // 333 * 1.5 is 499.5, and the fraction is cut rather than rounded.
    EXPECT_EQ(MultipleBehaviour::Multiply(333, 1.5f), 499);
    EXPECT_EQ(MultipleBehaviour::Multiply(0, 5), 0);
}

TEST(MultipleMath, AvailableWhileUnlockedAndUnderTheDailyFrequency) {
    EXPECT_TRUE(MultipleManager::IsAvailable(true, 2, 3));
    // The count has to stay below the frequency, so 3 of 3 is used up.
    EXPECT_FALSE(MultipleManager::IsAvailable(true, 3, 3));
    EXPECT_FALSE(MultipleManager::IsAvailable(false, 0, 3));
}

TEST_F(MultiplePanel, SlotsShowTheRowAndTheMiddleSlotTriplesTheBase) {
    Build(std::vector<std::vector<float>>{{1.5f, 2, 3, 2, 1.5f}});
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(claim->interactable());
    Open();
    EXPECT_EQ(Label("MultipleItem1/TmpValue"), "X1.5");
    EXPECT_EQ(Label("MultipleItem3/TmpValue"), "X3");
    EXPECT_TRUE(panel->IsRunning());
    EXPECT_TRUE(claim->interactable());
    EXPECT_EQ(panel->MultipliedCoins(), 3000);
    EXPECT_EQ(valueText->GetNumber(), 3000);

    // The host is told what comes on top of the base, not the product: 3000 - 1000 = 2000.
    claim->onClick.Invoke();
    ASSERT_EQ(host.claims, (std::vector<std::int64_t>{2000}));
    EXPECT_FALSE(panel->IsRunning());
    // Claim waits while the video runs; a second tap reports nothing.
    EXPECT_FALSE(claim->interactable());
    claim->onClick.Invoke();
    EXPECT_EQ(host.claims.size(), 1u);
}

TEST_F(MultiplePanel, ExtraCoinsAreNeverNegative) {
    // Half of 1000 is 500, which would make the extra -500; it is held at 0.
    Build(std::vector<std::vector<float>>{{0.5f, 0.5f, 0.5f, 0.5f, 0.5f}});
    Open();
    claim->onClick.Invoke();
    EXPECT_EQ(host.claims, (std::vector<std::int64_t>{0}));
}

TEST_F(MultiplePanel, NoThanksOpensAfterTwoSecondsThenCountsDownAndTimesOutOnce) {
    Build(std::vector<std::vector<float>>{{1.5f, 2, 3, 2, 1.5f}});
    Open();
    // With the two frames from Open this is about 1.93 s, just short of the two seconds; the next
    // 0.4 s goes past them.
    scene.Advance(1.9, 60);
    EXPECT_FALSE(noThanksButton->interactable());
    scene.Advance(0.4, 24);
    EXPECT_TRUE(noThanksButton->interactable());
    EXPECT_EQ(Label("TmpCountDown"), "No Thanks: 10");

    // The count-down is about 0.3 s old here. 9.5 s more brings it to 9.8 of its 10 s, and the
    // following 1.6 s carries it well past the end.
    scene.Advance(9.5, 570);
    EXPECT_EQ(host.noThanks, 0);
    scene.Advance(1.6, 96);
    EXPECT_EQ(host.noThanks, 1);
    // The sweep runs on for the host to close; the button cannot answer a second time.
    EXPECT_TRUE(panel->IsRunning());
    noThanksButton->onClick.Invoke();
    EXPECT_EQ(host.noThanks, 1);
}

TEST_F(MultiplePanel, FailedVideoResumesWhereItStoppedAndNotAfterTheClose) {
    Build(std::vector<std::vector<float>>{{1.5f, 2, 3, 2, 1.5f}});
    Open();
    scene.Advance(2.3, 138);  // the count-down has started: 10 s left
    scene.Advance(4.0, 240);  // 6 s left
    claim->onClick.Invoke();
    // 30 s is three times the whole count-down, so one that kept running would have declined by
    // now.
    scene.Advance(30, 60);  // a long video: the count-down waits
    EXPECT_EQ(host.noThanks, 0);
    EXPECT_EQ(Label("TmpCountDown"), "No Thanks: 6");
    panel->ResumeMultiple();
    EXPECT_TRUE(panel->IsRunning());
    EXPECT_TRUE(claim->interactable());
    // With 6 shown, 5.5 s is too short to time out and 7.1 s in all is enough.
    scene.Advance(5.5, 330);
    EXPECT_EQ(host.noThanks, 0);
    scene.Advance(1.6, 96);
    EXPECT_EQ(host.noThanks, 1);
    claim->onClick.Invoke();  // declined: Claim no longer answers
    EXPECT_EQ(host.claims.size(), 1u);
}

TEST_F(MultiplePanel, ResumeAfterTheCloseStartedDoesNothing) {
    Build(std::vector<std::vector<float>>{{1.5f, 2, 3, 2, 1.5f}});
    Open();
    claim->onClick.Invoke();
    int closed = 0;
    panel->DoCloseAnimation(0.8f, [&] { ++closed; });
    // The close has begun but its 0.8 s are not over, which is when a late video failure could
    // wake the panel again.
    panel->ResumeMultiple();
    EXPECT_FALSE(panel->IsRunning());
    EXPECT_FALSE(claim->interactable());
    scene.Advance(0.9, 54);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(root->ActiveSelf());
    EXPECT_FALSE(panel->IsRunning());
}

TEST_F(MultiplePanel, MissingTableLeavesEverySlotAtTimesOne) {
    Build(std::nullopt);
    Open();
    EXPECT_EQ(Label("MultipleItem5/TmpValue"), "X1");
    // Times one gives back the base itself, so the extra is 1000 - 1000 = 0.
    claim->onClick.Invoke();
    EXPECT_EQ(host.claims, (std::vector<std::int64_t>{0}));
}

}  // namespace
}  // namespace quillo
