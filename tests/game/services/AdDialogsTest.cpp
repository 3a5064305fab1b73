// The watch-video notice and the ads settings file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "AdsTestSupport.h"
#include "game/frame/ui/LumoButton.h"
#include "game/services/DlgWatchVideoNotice.h"
#include "platform/AdsSettings.h"

namespace quillo::test {
namespace {

using ::testing::Contains;

// Each test drives a freshly built dialog by invoking its button events directly. The outcome is
// read from two counters raised by the dialog's callbacks and from a handle that turns false once
// the dialog is destroyed.
class WatchVideoNoticeTest : public ::testing::Test {
public:
    // The notice's tree as its template holds it.
    DlgWatchVideoNotice* Open(DlgWatchVideoNoticeData data) {
        engine::Node* root = host.Root().AddChild("DlgWatchVideoNotice");
        // The root stays inactive while the tree is put together and the dialog component goes on
        // last, so the children and the collector entries exist before the dialog can look for
        // them.
        root->SetActive(false);
        auto* references = root->AddComponent<engine::ReferenceCollector>();
        engine::Node* panel = root->AddChild("Canvas")->AddChild("SafeArea")->AddChild("Root");
        // Unlike the two buttons and the text, the close image gets no collector entry. It has to
        // be found by its place in the tree, so this nesting must stay in step with
        // DlgWatchVideoNotice::kClosePath.
        closeButton = panel->AddChild("ImageClose")->AddComponent<LumoButton>();
        for (const char* name : {"NoButton", "YesButton"}) {
            engine::Node* button = root->AddChild(name);
            button->AddComponent<engine::Button>();
            references->Add(name, button);
        }
        engine::Node* content = root->AddChild("TmpContent");
        content->AddComponent<engine::Text>();
        references->Add("TmpContent", content);
        root->SetActive(true);
        auto* dialog = root->AddComponent<DlgWatchVideoNotice>();
        dialog->SetDialogData(std::make_shared<DlgWatchVideoNoticeData>(std::move(data)));
        host.Step(1.0 / 60);
        return dialog;
    }
    engine::Button* Button(DlgWatchVideoNotice* dialog, const char* key) {
        return dialog->GetComponent<engine::ReferenceCollector>()->Get<engine::Button>(key);
    }
    DlgWatchVideoNoticeData Data() {
        // The order is text, no action, yes action; swapping the two actions would still compile
        // and exchange the counts.
        return {"Watch video to flip one more card.", [this] { ++no; }, [this] { ++yes; }};
    }

    engine::Host host;
    // Replaced by each Open() and part of that dialog's tree, so it must not be used after the
    // dialog has closed.
    LumoButton* closeButton = nullptr;
    int no = 0;
    int yes = 0;
};

// The back key counts as a no, while the close image reports neither choice: its row expects 0 and
// 0 although the dialog closes as in the others.
TEST_F(WatchVideoNoticeTest, ShowsItsTextAndReportsTheChoice) {
    struct Case {
        const char* name;
        std::function<void(WatchVideoNoticeTest&, DlgWatchVideoNotice*)> act;
        int no, yes;
    } cases[] = {
        {"yes", [](auto& t, auto* d) { t.Button(d, "YesButton")->onClick.Invoke(); }, 0, 1},
        {"no", [](auto& t, auto* d) { t.Button(d, "NoButton")->onClick.Invoke(); }, 1, 0},
        {"back key", [](auto&, auto* d) { d->OnBackEventEnter(); }, 1, 0},
        {"close image", [](auto& t, auto*) { t.closeButton->onClick.Invoke(); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        no = yes = 0;
        DlgWatchVideoNotice* dialog = Open(Data());
        engine::Handle<DlgWatchVideoNotice> handle(dialog);
        auto* references = dialog->GetComponent<engine::ReferenceCollector>();
        EXPECT_EQ(references->Get<engine::Text>("TmpContent")->GetText(),
                  "Watch video to flip one more card.");
        c.act(*this, dialog);
        c.act(*this, dialog);  // a second press while closing answers once
        EXPECT_TRUE(handle) << "the close animation plays first";
        // Thirty frames of 1/60 s make half a second, within which the close must finish. From
        // here on only the handle may be asked about the dialog, since the raw pointer dangles
        // once it is gone.
        for (int i = 0; i < 30; ++i) host.Step(1.0 / 60);
        EXPECT_FALSE(handle);
        EXPECT_EQ(no, c.no);
        EXPECT_EQ(yes, c.yes);
    }
}

TEST_F(WatchVideoNoticeTest, WithoutActionsEitherButtonOnlyCloses) {
    DlgWatchVideoNotice* dialog = Open({"text", nullptr, nullptr});
    engine::Handle<DlgWatchVideoNotice> handle(dialog);
    Button(dialog, "YesButton")->onClick.Invoke();
    for (int i = 0; i < 30; ++i) host.Step(1.0 / 60);
    EXPECT_FALSE(handle);
}

// A template's node at a path below its root, or null.
const nlohmann::json* FindNode(const nlohmann::json& node, std::string_view path) {
    // An empty path ends the recursion with the node reached. The result points into the parsed
    // document, which must outlive it.
    if (path.empty()) return &node;
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    auto children = node.find("children");
    if (children == node.end()) return nullptr;
    for (const auto& child : *children) {
        if (child.value("name", "") == head) {
            // For "Canvas/SafeArea" the search goes on below the child "Canvas" with "SafeArea";
            // without a slash the rest is empty and the child itself is the answer. Only the first
            // child of a name is followed.
            return FindNode(child, slash == std::string_view::npos ? "" : path.substr(slash + 1));
        }
    }
    return nullptr;
}

TEST(AdDialogTemplates, EveryBoundChildExists) {
    struct Case {
        std::string_view address;
        std::vector<std::string> keys;
        std::vector<std::string> paths;
    } cases[] = {
        {DlgRewardAdLoading::kAddress, {"ImageClose", "TmpLoading"}, {"Canvas"}},
        {DlgWatchVideoNotice::kAddress,
         {"NoButton", "YesButton", "TmpContent"},
         {"Canvas", "Canvas/SafeArea/Root", std::string(DlgWatchVideoNotice::kClosePath),
          "Canvas/BannerSafeArea/ImageBg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address));
        std::ifstream in(std::filesystem::path(QUILLO_SOURCE_DIR) / "assets" / "templates" /
                         (std::string(c.address) + ".json"));
        // With exceptions switched off, a missing file and broken JSON both give a discarded
        // value, which the next line reports as a failed check.
        auto doc = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
        const nlohmann::json& root = doc["root"];
        std::map<std::string, std::string> bound;
        for (const auto& component : root["components"]) {
            if (component["type"] != "ReferenceCollector") continue;
            for (const auto& entry : component["data"]) bound[entry["key"]] = entry["node"];
        }
        for (const std::string& key : c.keys) {
            // This has to come before the lookup: bound[key] would add a missing key with an empty
            // path, which FindNode() answers with the root, and the check would pass.
            ASSERT_TRUE(bound.contains(key)) << key;
            EXPECT_NE(FindNode(root, bound[key]), nullptr) << key << " -> " << bound[key];
        }
        for (const std::string& path : c.paths) EXPECT_NE(FindNode(root, path), nullptr) << path;
    }
    // The loading dialog's close button is revealed by the code only.
    std::ifstream in(std::filesystem::path(QUILLO_SOURCE_DIR) /
                     "assets/templates/Common_DialogRewardAdLoading.json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    const nlohmann::json* close = FindNode(doc["root"], "Canvas/SafeArea/Root/ImageClose");
    ASSERT_NE(close, nullptr);
    // The default of true stands for a template that leaves the member out, so the file has to say
    // false itself.
    EXPECT_EQ(close->value("active", true), false);
}

TEST(AdsSettings, TheShippedFileNamesEveryUnitAndNineTestDevices) {
    auto settings = platform::LoadAdsSettings(std::filesystem::path(QUILLO_SOURCE_DIR) / "assets" /
                                              platform::AdsSettings::kFileName);
    ASSERT_TRUE(settings.has_value()) << settings.error().message;
    // In the shipped file the two interstitial units share one id, so giving them separate ids
    // means changing this check as well.
    EXPECT_EQ(settings->interstitialUnitIds.at("Middle"), settings->interstitialUnitIds.at("Low"));
    EXPECT_FALSE(settings->rewardedUnitIds.at("Default").empty());
    EXPECT_FALSE(settings->bannerUnitIds.at("Default").empty());
    EXPECT_EQ(settings->testDeviceIds.size(), 9u);
    EXPECT_THAT(settings->testDeviceIds, Contains("SIMULATOR"));
    EXPECT_GT(settings->simulation.fillRate, 0);
}

// The second column is a piece of text the error message must contain. The rows cover unreadable
// text, wrong types and numbers out of range, such as a fillRate of 1.5.
TEST(AdsSettings, BadValuesAreRefusedWithTheirName) {
    struct Case {
        const char* text;
        const char* names;
    } cases[] = {
        {"not json", "JSON"},
        {"[1, 2]", "object"},
        {R"({"testDeviceIds": "one"})", "testDeviceIds"},
        {R"({"interstitialUnitIds": {"Middle": 3}})", "interstitialUnitIds"},
        {R"({"simulation": {"fillRate": 1.5}})", "fillRate"},
        {R"({"simulation": {"loadSeconds": -1}})", "loadSeconds"},
        {R"({"simulation": []})", "simulation"},
        {R"({"consent": {"formRequired": "yes"}})", "formRequired"},
    };
    for (const Case& c : cases) {
        auto parsed = platform::ParseAdsSettings(c.text);
        ASSERT_FALSE(parsed.has_value()) << c.text;
        EXPECT_NE(parsed.error().message.find(c.names), std::string::npos)
            << c.text << ": " << parsed.error().message;
    }
    auto partial = platform::ParseAdsSettings(R"({"simulation": {"fillRate": 0.25}})");
    ASSERT_TRUE(partial.has_value());
    EXPECT_DOUBLE_EQ(partial->simulation.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(partial->simulation.showSeconds, 5) << "missing members keep defaults";
}

}  // namespace
}  // namespace quillo::test
