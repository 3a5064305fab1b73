/*
 * Tests a list that asks a callback for each item and takes its cells from a pool. The first case
 * fills a three-column grid, then refreshes and shrinks it while counting how many cells the
 * factory had to make. The second drags a horizontal list of pages by injected pointer events and
 * checks where it comes to rest.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

using testing::UiTestScene;

struct ListScene : UiTestScene {
    // Builds the scroll view, its mask and its content node before the list, since the list works
    // on a ScrollRect of the same node. Just one direction scrolls, the one matching the axis.
    ListView* Make(ListView::Axis axis, Vector2 viewSize) {
        Node* view = AddBox(&canvas->GetNode(), "List", {}, viewSize);
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = axis == ListView::Axis::Horizontal;
        scroll->vertical = !scroll->horizontal;
        scroll->SetContent(view->AddChild("Content"));
        auto* list = view->AddComponent<ListView>();
        list->axis = axis;
        // The factory captures this to count the cells made, so the scene must outlive its lists.
        list->SetFactory([this](Node& content, const std::string& name) {
            ++made;
            Node* cell = content.AddChild(name);
            cell->AddComponent<Image>();
            return cell;
        });
        return list;
    }
    int made = 0;
};

TEST(UiListView, GridCellsByRowAndColumnAreReused) {
    ListScene scene;
    ListView* grid = scene.Make(ListView::Axis::Vertical, {600, 400});
    grid->lines = 3;
    grid->cellSize = {200, 150};
    grid->spacing = {0, 10};
    std::vector<std::pair<int, int>> seen;
    int fresh = 0;
    grid->Init(10, [&](ListView& view, int index, int row, int column) {
        bool created = false;
        // created tells a cell fresh from the factory from one taken back out of the pool.
        Node* cell = view.NewItem("CardSetLobbyItem", &created);
        fresh += created ? 1 : 0;
        // Renaming on every call lets a reused cell carry its present place; the lookups by name
        // below rely on it.
        cell->SetName("row_" + std::to_string(row) + "_column_" + std::to_string(column));
        seen.push_back({row, column});
        (void)index;
        return cell;
    });
    ASSERT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen[4], (std::pair{1, 1}));
    EXPECT_EQ(seen[9], (std::pair{3, 0}));
    EXPECT_EQ(fresh, 10);
    Node* content = grid->GetComponent<ScrollRect>()->GetContent();
    // Ten items in three columns make four rows: 600 + 30 = 630 units, more than the 400 of the
    // view, yet all ten cells were asked for.
    EXPECT_FLOAT_EQ(content->Rect().Size().y, 4 * 150 + 3 * 10);
    Node* cell4 = grid->GetShownItem(4);
    EXPECT_EQ(cell4->Name(), "row_1_column_1");
    // Index 4 is row 1, column 1. Its centre lies at 200 + 100 across and one row step of 160 plus
    // half a cell, 75, down.
    EXPECT_EQ(cell4->Rect().anchoredPosition, (Vector2{300, -(160 + 75)}));

    seen.clear();
    fresh = 0;
    grid->RefreshAllShownItems();
    EXPECT_EQ(fresh, 0);
    EXPECT_EQ(scene.made, 10);
    EXPECT_EQ(grid->GetShownItem(4), cell4);
    grid->SetItemCount(4);  // the rest go idle
    EXPECT_EQ(scene.made, 10);
    // Item 9 lost its place but its node stays under the content, switched off and ready for
    // reuse.
    EXPECT_FALSE(content->Find("row_3_column_0")->ActiveSelf());
    EXPECT_TRUE(grid->GetShownItem(3)->ActiveSelf());
}

TEST(UiListView, PagedListSnapsOnRelease) {
    ListScene scene;
    ListView* pages = scene.Make(ListView::Axis::Horizontal, {400, 600});
    pages->cellSize = {400, 600};
    pages->snapEnabled = true;
    std::vector<int> nearest;
    pages->onNearestChanged.AddListener([&](int i) { nearest.push_back(i); });
    pages->Init(4, [](ListView& view, int index, int, int) {
        Node* page = view.NewItem("CardHelpPage");
        page->SetName("Page" + std::to_string(index));
        return page;
    });
    scene.Frames();
    EXPECT_EQ(pages->NearestIndex(), 0);
    EXPECT_EQ(nearest, (std::vector<int>{0}));
    Node* content = pages->GetComponent<ScrollRect>()->GetContent();

    // A third of a page, then held still before the release: back to the first page.
    Vector2 start = *scene.events.ScreenPointOf("Canvas/List");
    scene.events.InjectPointerDown(start);
    // Ten steps of 6.6 pixels make 66, which is 132 canvas units on a 400-unit page. The gap
    // between the last move at 10 and the release at 40 is the hold that takes away the speed.
    for (int i = 1; i <= 10; ++i) scene.events.InjectPointerMove(start + Vector2{-6.6f * i, 0}, i);
    scene.events.InjectPointerUp(start + Vector2{-66, 0}, 40);
    // Runs past the release at 40 and leaves 30 frames for the snap to settle.
    scene.Frames(41 + 30);
    EXPECT_NEAR(content->Rect().anchoredPosition.x, 0, 0.5f);

    // A quick throw of a quarter page goes on to the next one.
    scene.events.Drag("Canvas/List", {-50, 0}, 3);
    // 50 pixels are only 100 units, less than half a page, so it is the speed of the throw that
    // has to carry the list on.
    scene.Frames(5 + 30);
    EXPECT_NEAR(content->Rect().anchoredPosition.x, -400, 0.5f);
    EXPECT_EQ(pages->NearestIndex(), 1);
    EXPECT_EQ(nearest.back(), 1);
    EXPECT_TRUE(pages->IsItemOnScreen(1));
    EXPECT_FALSE(pages->IsItemOnScreen(3));
    pages->SnapTo(3, true);
    // Checked with no frame in between, so this snap has to take effect at once.
    EXPECT_NEAR(pages->ItemCornerInView(3).x, -200, 1e-3f);  // the view's left edge
}

}  // namespace
}  // namespace engine
