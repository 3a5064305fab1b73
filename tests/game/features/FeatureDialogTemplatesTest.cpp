// The congratulation and out-of-coins templates: the children their dialogs bind, and a picture
// of each for a look by eye (written beside the tests, not compared).
#include <string>

#include <gtest/gtest.h>

#include "../frame/UiKitTestSupport.h"
#include "engine/render/Screenshot.h"
#include "game/data/GoodsManager.h"
#include "game/features/DlgCongratulation.h"
#include "game/features/DlgOutOfCoin.h"

namespace quillo {
namespace {

// Searches depth first and tests a node before its children, so of several nodes with one name the
// first in that order wins. Inactive nodes are found too, which lets the tests look at hidden
// rows.
engine::Node* FindNamed(engine::Node& from, const std::string& name) {
    if (from.Name() == name) return &from;
    for (engine::Node* child : from.Children())
        if (engine::Node* found = FindNamed(*child, name)) return found;
    return nullptr;
}

class FeatureDialogTemplates : public ::testing::Test {
protected:
    // Gives the scene's camera to the canvases of the new tree. A template that cannot be built
    // comes back as null, which the tests assert.
    engine::Node* Instantiate(std::string_view address) {
        engine::Node* root = package.Instantiate(std::string(address), &scene.host.Root());
        if (root)
            for (auto* canvas : root->GetComponentsInChildren<engine::Canvas>(true))
                canvas->SetWorldCamera(scene.camera);
        return root;
    }
    void Shoot(const std::string& name) {
        const std::string path = std::string(QUILLO_BINARY_DIR) + "/" + name + ".png";
        EXPECT_TRUE(engine::SaveScreenshot(scene.host, path)) << path;
    }

    // Declared before the package, so it is built first and destroyed last.
    test::UiKitScene scene{450, 1000};
    test::BuiltPackage package;
};

TEST_F(FeatureDialogTemplates, CongratulationHoldsItsGroupsAndNineWidgets) {
    scene.Frames(1);
    ASSERT_TRUE(package.Ready());
    engine::Node* root = Instantiate(DlgCongratulation::kAddress);
    ASSERT_NE(root, nullptr);
    std::vector<std::string> names = {"GoodsItem", "SafeArea", "ManyRewards",  "OneReward", "Row1",
                                      "Row2",      "Row3",     "Audio Source", "BgButton"};
    for (int i = 1; i <= 9; ++i) names.push_back("GoodsItemUI" + std::to_string(i));
    for (const auto& name : names) EXPECT_NE(FindNamed(*root, name), nullptr) << name;

    // The component is added by hand and gets its data directly, without the dialog manager. The
    // goods table is loaded before the data is handed over.
    auto* dialog = root->AddComponent<DlgCongratulation>();
    auto data = std::make_shared<DlgCongratulationData>();
    GoodsManager::Instance().LoadTable();
    const std::pair<std::int32_t, std::int64_t> rewards[] = {
        {1001, 25000}, {1002, 1}, {9001, 2}, {9004, 1}, {1010, 1}};
    for (auto [id, count] : rewards) data->rewards.push_back({id, count});
    dialog->SetDialogData(data);
    // The frames let the dialog lay out its rewards. Five of them need no third row, so Row3 must
    // be switched off.
    scene.Frames(2);
    EXPECT_FALSE(FindNamed(*root, "Row3")->ActiveSelf());
    Shoot("congratulation_five");
}

TEST_F(FeatureDialogTemplates, OutOfCoinHoldsItsPlayAndCloseButtons) {
    scene.Frames(1);
    ASSERT_TRUE(package.Ready());
    engine::Node* root = Instantiate(DlgOutOfCoin::kAddress);
    ASSERT_NE(root, nullptr);
    // The play button may sit anywhere in the tree, while the close button must be found at its
    // exact path. No dialog component is added, so the picture shows the bare template.
    EXPECT_NE(FindNamed(*root, "PlayButton"), nullptr);
    EXPECT_NE(root->Find("Canvas/SafeArea/Root/ImageClose"), nullptr);
    Shoot("out_of_coin");
}

}  // namespace
}  // namespace quillo
