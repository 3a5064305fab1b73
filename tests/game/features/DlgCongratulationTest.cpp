/*
 * Checks how the congratulation dialog lays out its rewards and when it lets itself be closed. The
 * fixture builds the node tree by hand, adds the dialog and passes it coin rewards with an
 * optional close action. Tests then read which nodes are active and which counts they show, or tap
 * the background after moving the clock. A tree has to be destroyed before the next dialog is
 * opened in the same test, because the fixture remembers a single root.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../frame/UiKitTestSupport.h"
#include "engine/ui/Image.h"
#include "game/features/DlgCongratulation.h"

namespace quillo {
namespace {

class CongratulationTest : public ::testing::Test {
protected:
    // The dialog's tree as its template names it.
    DlgCongratulation* Open(std::vector<std::int64_t> counts, std::function<void()> onClose) {
        root = scene.canvas->GetNode().AddChild("DlgCongratulation");
        // The tree is put together while inactive and is complete before the dialog component is
        // added, so the dialog finds its named nodes whenever it looks them up.
        root->SetActive(false);
        engine::Node* safe = root->AddChild("SafeArea");
        AddGoods(safe->AddChild("OneReward"), "GoodsItem");
        engine::Node* many = safe->AddChild("ManyRewards");
        // Widgets are numbered across the rows: the first one in row 2 is (2 - 1) * 3 + 1 = 4, so
        // "GoodsItemUI4".
        for (int row = 1; row <= 3; ++row) {
            engine::Node* r = many->AddChild("Row" + std::to_string(row));
            for (int i = 1; i <= 3; ++i)
                AddGoods(r, "GoodsItemUI" + std::to_string((row - 1) * 3 + i));
        }
        engine::Node* bg = root->AddChild("BgButton");
        bg->AddComponent<engine::Image>();
        bg->AddComponent<LumoButton>();
        root->SetActive(true);
        auto* dialog = root->AddComponent<DlgCongratulation>();
        auto data = std::make_shared<DlgCongratulationData>();
        for (std::int64_t c : counts) data->rewards.push_back(AssetItem{1001, c});
        data->onClose = std::move(onClose);
        dialog->SetDialogData(data);
        scene.Frames(1);
        return dialog;
    }
    // Adds no GoodsItemUI component. Count reads one from these nodes, so it is the dialog that
    // has to attach it.
    void AddGoods(engine::Node* parent, const std::string& name) {
        engine::Node* n = parent->AddChild(name);
        n->AddComponent<engine::Image>();
        n->AddChild("TmpCount")->AddComponent<engine::Text>();
    }
    bool Shown(const std::string& name) const { return FindNamed(*root, name)->ActiveSelf(); }
    // Searches depth first for the exact name and returns the first match, so names have to be
    // unique within the tree.
    static engine::Node* FindNamed(engine::Node& from, const std::string& name) {
        if (from.Name() == name) return &from;
        for (engine::Node* child : from.Children())
            if (engine::Node* found = FindNamed(*child, name)) return found;
        return nullptr;
    }
    std::int64_t Count(const std::string& name) const {
        return FindNamed(*root, name)->GetComponent<GoodsItemUI>()->CountText()->GetNumber();
    }
    void Tap() { FindNamed(*root, "BgButton")->GetComponent<LumoButton>()->onClick.Invoke(); }

    test::UiKitScene scene;
    engine::Node* root = nullptr;
};

TEST_F(CongratulationTest, LaysOutOneOrUpToNineRewardsInRows) {
    struct Case {
        int count;
        bool one, many, row2, row3;
        int widgetsShown;
    };
    // Four rewards open row 2 for a single widget. Twelve still show nine, as there are no widgets
    // for the last three.
    for (Case c : {Case{1, true, false, false, false, 0}, Case{3, false, true, false, false, 3},
                   Case{4, false, true, true, false, 4}, Case{7, false, true, true, true, 7},
                   Case{9, false, true, true, true, 9}, Case{12, false, true, true, true, 9}}) {
        SCOPED_TRACE(c.count);
        std::vector<std::int64_t> counts;
        // Counts of 100, 200 and so on give each widget its own number, so rewards in the wrong
        // order fail too.
        for (int i = 1; i <= c.count; ++i) counts.push_back(i * 100);
        Open(counts, nullptr);
        EXPECT_EQ(Shown("OneReward"), c.one);
        EXPECT_EQ(Shown("ManyRewards"), c.many);
        EXPECT_EQ(Shown("Row1"), c.many);
        EXPECT_EQ(Shown("Row2"), c.row2);
        EXPECT_EQ(Shown("Row3"), c.row3);
        if (c.one) {
            EXPECT_EQ(Count("GoodsItem"), 100);
        }
        for (int i = 1; i <= 9 && c.many; ++i) {
            const std::string name = "GoodsItemUI" + std::to_string(i);
            EXPECT_EQ(Shown(name), i <= c.widgetsShown) << name;
            if (i <= c.widgetsShown) {
                EXPECT_EQ(Count(name), i * 100) << name;
            }
        }
        root->Destroy();
        scene.Frames(1);
    }
}

TEST_F(CongratulationTest, TapsCountAfterTheFirstSecondAndCloseRunsOnce) {
    int closed = 0;
    DlgCongratulation* dialog = Open({500}, [&] { ++closed; });
    engine::Handle<DlgCongratulation> handle(dialog);
    // 54 steps of 1/60 s end at 0.9 s, when neither a tap nor the back key may close the dialog.
    // Twelve more steps reach 1.1 s, past the first second.
    scene.Advance(0.9, 54);
    Tap();
    dialog->OnBackEventEnter();
    scene.Frames(1);
    EXPECT_TRUE(handle);
    EXPECT_EQ(closed, 0);
    scene.Advance(0.2, 12);
    // Two taps in the same frame, before the dialog is gone: the close action must run for the
    // first one alone.
    Tap();
    Tap();
    EXPECT_EQ(closed, 1);
    scene.Frames(2);
    EXPECT_FALSE(handle);
}

TEST_F(CongratulationTest, EmptyRewardsAndNoCloseActionStillClose) {
    // With no rewards both layouts stay hidden, and the missing close action must be checked
    // before it is called, because an empty std::function throws.
    DlgCongratulation* dialog = Open({}, nullptr);
    engine::Handle<DlgCongratulation> handle(dialog);
    EXPECT_FALSE(Shown("OneReward"));
    EXPECT_FALSE(Shown("ManyRewards"));
    scene.Advance(1.1, 66);
    Tap();
    scene.Frames(2);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace quillo
