// The declare board's row arithmetic: every hand from one group to six, with loose cards, fits
// the row's free width, and no group's label frame lies under another group's cards; a hand
// holds at most the row's 13 card views.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "game/rummy/DeclarePlayerItem.h"
#include "game/rummy/DeclareRowLayout.h"

namespace quillo {
namespace {

TEST(DeclareRowLayout, EveryHandFitsItsRowWithLabelsClear) {
    const std::vector<std::vector<int>> hands = {{13},
                                                 {3},
                                                 {7, 6},
                                                 {4, 3},
                                                 {5, 4, 4},
                                                 {3, 3, 3},
                                                 {4, 3, 3, 3},
                                                 {3, 3, 3, 3},
                                                 {5, 3, 3, 3},
                                                 {3, 3, 3, 3, 2},
                                                 {4, 3, 3, 2, 2},
                                                 {3, 2, 2, 2, 2, 2},
                                                 {2, 2, 2, 2, 2, 2},
                                                 {}};
    const float free = DeclarePlayerItem::kFreeWidth;
    const float maxScale = DeclarePlayerItem::kMaxScale;
    const float margin = DeclareRowLayout::kFrameMargin / 2;
    for (const std::vector<int>& groups : hands) {
        const int grouped = std::accumulate(groups.begin(), groups.end(), 0);
        for (int loose : {0, 1, 2, 13 - grouped}) {
            if (loose < 0 || grouped + loose > DeclarePlayerItem::kCardViews) continue;
            const DeclareRowLayout row = DeclareRowLayout::Make(groups, loose, free, maxScale);
            const std::string what = std::to_string(groups.size()) + " groups of " +
                                     std::to_string(grouped) + ", " + std::to_string(loose) +
                                     " loose";
            ASSERT_EQ(row.items.size(), groups.size() + static_cast<std::size_t>(loose)) << what;
            EXPECT_LE(row.width * row.scale, free + 0.01f) << what;
            EXPECT_LE(row.scale, maxScale) << what;
            // The best grouping of a hand has at most four groups; more come only from pairs.
            EXPECT_GE(row.scale, groups.size() <= 4 ? 0.45f : 0.34f)
                << what << ": the cards would be too small to read";
            for (std::size_t i = 0; i < row.items.size(); ++i) {
                const DeclareRowLayout::Item& item = row.items[i];
                const float reach = item.group ? margin : 0;
                EXPECT_GE(item.left - reach, -row.width / 2 - 0.01f) << what << " item " << i;
                EXPECT_LE(item.left + item.width + reach, row.width / 2 + 0.01f)
                    << what << " item " << i;
                if (i == 0) continue;
                const DeclareRowLayout::Item& before = row.items[i - 1];
                // A group's frame ends before the next group or loose run begins.
                if (before.group)
                    EXPECT_GT(item.left, before.left + before.width + margin) << what << " " << i;
                else
                    EXPECT_GT(item.left, before.left) << what << " " << i;
            }
        }
    }
}

}  // namespace
}  // namespace quillo
