#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/config/rows/TableRowTypes.h"

namespace quillo {
namespace {

namespace fs = std::filesystem;

const fs::path kBinaryDir = QUILLO_BINARY_DIR;

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

int Shell(const std::string& command) {
    return std::system(command.c_str());
}

std::string Quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// Each authored table, built by tablegen, printed back as JSON by tbdump and built again, gives
// the same bytes: the tools lose nothing and agree with each other.
TEST(TableRoundTrip, AuthoredTablesSurviveTbdumpJson) {
    const fs::path work = fs::path(testing::TempDir()) / "quillo_table_round_trip";
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path tablegen = kBinaryDir / "tools" / "tablegen";
    const fs::path tbdump = kBinaryDir / "tools" / "tbdump";

    ForEachTableRowType([&]<class Row>() {
        const std::string asset(Row::kAssetName);
        const std::string name = asset.substr(std::string("lumora_tb").size());
        SCOPED_TRACE(asset);
        const fs::path built = kBinaryDir / "tables" / asset;
        const fs::path json = work / (name + ".json");
        const fs::path rebuilt = work / asset;

        ASSERT_EQ(Shell(Quoted(tbdump) + " --json " + Quoted(built) + " > " + Quoted(json)), 0);
        ASSERT_EQ(Shell(Quoted(tablegen) + " " + Quoted(json) + " " + Quoted(rebuilt)), 0);
        const auto original = ReadFile(built);
        EXPECT_FALSE(original.empty());
        EXPECT_EQ(ReadFile(rebuilt), original);
        // And tbdump prints every table as text.
        ASSERT_EQ(Shell(Quoted(tbdump) + " " + Quoted(built) + " > " + Quoted(work / "rows.txt")),
                  0);
    });
    fs::remove_all(work);
}

}  // namespace
}  // namespace quillo
