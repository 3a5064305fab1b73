#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "game/config/TableLaunchModule.h"
#include "game/config/TbTables.h"

namespace quillo {
namespace {

std::vector<std::uint8_t> BuiltTable(std::string_view asset) {
    std::ifstream file(std::filesystem::path(QUILLO_BINARY_DIR) / "tables" / std::string(asset),
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// An asset system whose loads complete when the test says so.
struct FakeAssets {
    std::vector<std::string> requested;
    std::vector<std::function<void(TableLaunchModule<TbUnlock>::AssetBytes)>> pending;

    TableLaunchModule<TbUnlock>::AsyncAssetLoad Loader() {
        return [this](std::string_view name, auto onLoaded) {
            requested.emplace_back(name);
            pending.push_back(std::move(onLoaded));
        };
    }
};

struct Reports {
    std::vector<LaunchDepend> ids;
    ILaunchModule::ReportCallback Callback() {
        return [this](ILaunchModule&, LaunchDepend id) { ids.push_back(id); };
    }
};

TEST(TableLaunchModule, ReportsOnceAfterTheAssetArrives) {
    FakeAssets assets;
    Reports reports;
    TableLaunchModule<TbUnlock> module(assets.Loader());
    EXPECT_EQ(module.GetLaunchDepends(), std::nullopt);

    module.AsyncInitialize(reports.Callback());
    EXPECT_EQ(assets.requested, std::vector<std::string>{"lumora_tbunlock"});
    EXPECT_TRUE(reports.ids.empty());
    EXPECT_EQ(module.GetTable(), nullptr);

    const auto bytes = BuiltTable("lumora_tbunlock");
    assets.pending.at(0)(std::span<const std::uint8_t>(bytes));
    EXPECT_EQ(reports.ids, std::vector<LaunchDepend>{LaunchDepend::None});
    ASSERT_NE(module.GetTable(), nullptr);
    EXPECT_EQ(module.GetTable()->DataList().size(), 9u);
}

TEST(TableLaunchModule, MissingOrMalformedAssetsStillReport) {
    for (bool missing : {true, false}) {
        SCOPED_TRACE(missing);
        FakeAssets assets;
        Reports reports;
        TableLaunchModule<TbUnlock> module(assets.Loader(), LaunchDepend::GlobalConfigManager);
        module.AsyncInitialize(reports.Callback());
        const std::vector<std::uint8_t> truncated = {0x05, 0x01};
        assets.pending.at(0)(missing ? std::nullopt
                                     : std::optional(std::span<const std::uint8_t>(truncated)));
        EXPECT_EQ(reports.ids, std::vector<LaunchDepend>{LaunchDepend::GlobalConfigManager});
        EXPECT_EQ(module.GetTable(), nullptr);
    }
}

// An owner that picks what it needs from its table before the report goes out.
class FirstRowOwner : public TableLaunchModule<TbGlobal> {
public:
    using TableLaunchModule::TableLaunchModule;
    std::optional<int> firstRowId;
    int loads = 0;

protected:
    void OnTableLoaded(bool replaced) override {
        ++loads;
        if (replaced && !GetTable()->DataList().empty())
            firstRowId = GetTable()->DataList()[0].id();
    }
};

TEST(TableLaunchModule, OwnersRunTheirStepBeforeTheReport) {
    std::optional<int> seenAtReport;
    const auto bytes = BuiltTable("lumora_tbglobal");
    FirstRowOwner owner(
        [&](std::string_view, auto onLoaded) { onLoaded(std::span<const std::uint8_t>(bytes)); });
    owner.AsyncInitialize([&](ILaunchModule&, LaunchDepend) { seenAtReport = owner.firstRowId; });
    EXPECT_EQ(owner.loads, 1);
    EXPECT_EQ(seenAtReport, 1);
}

}  // namespace
}  // namespace quillo
