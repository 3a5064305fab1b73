/*
 * Checks the rating prompt from two sides: the choice of its stage from plain facts, and the flow
 * that asks the review service. The stage cases need no service, since wins, used flags and
 * switches are handed in as values. The flow tests run against a double on an inline executor and
 * count its requests and launches, with failing, withheld and missing answers among them.
 */
#include <memory>

#include <gtest/gtest.h>

#include "game/lobby/InAppReviewBehaviour.h"
#include "platform/doubles/ReviewDouble.h"

namespace quillo {
namespace {

using Facts = InAppReviewBehaviour::Facts;

// One set of facts with the answers of the three decision methods, which may differ from each
// other.
struct StageCase {
    const char* what;
    Facts facts;
    bool canPop;
    int picked;
    bool pickedDue;  // whether OpenInAppReview shows the prompt
};

TEST(InAppReview, StagesByWinsFlagsAndSwitches) {
    constexpr std::array<bool, 3> none{false, false, false};
    constexpr std::array<bool, 3> on{true, true, true};
    // The stages begin at 8, 22 and 36 wins, and PickStage goes by the wins alone. CanPopRateUs
    // also counts an earlier stage still unused: at 25 wins with the second switched off it says
    // yes because of the first, but the picked stage is the second, which is not due, so no prompt
    // shows.
    const StageCase cases[] = {
        {"7 wins exactly", {7, none, on}, false, 0, false},
        {"8 wins, first stage", {8, none, on}, true, 0, true},
        {"9 wins after the first", {9, {true, false, false}, on}, false, 0, false},
        {"21 wins after the first", {21, {true, false, false}, on}, false, 0, false},
        {"22 wins, second stage", {22, {true, false, false}, on}, true, 1, true},
        {"22 wins, second switched off",
         {22, {true, false, false}, {true, false, true}},
         false,
         1,
         false},
        {"35 wins, second switched off",
         {35, {true, false, false}, {true, false, true}},
         false,
         1,
         false},
        {"25 wins, first still due is not tried", {25, none, {true, false, true}}, true, 1, false},
        {"36 wins, third stage", {36, {true, true, false}, on}, true, 2, true},
        {"40 wins, third used, first still due", {40, {false, true, true}, on}, true, 2, false},
        {"first switched off", {8, none, {false, true, true}}, false, 0, false},
    };
    for (const StageCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InAppReviewBehaviour::CanPopRateUs(c.facts), c.canPop);
        EXPECT_EQ(InAppReviewBehaviour::PickStage(c.facts.totalWins), c.picked);
        EXPECT_EQ(InAppReviewBehaviour::IsDue(c.facts, c.picked), c.pickedDue);
    }
}

TEST(InAppReview, FlowLaunchesOnlyAfterASuccessfulRequest) {
    platform::InlineExecutor inline_;
    auto review = std::make_shared<platform::ReviewDouble>(inline_);
    InAppReviewBehaviour::RunReviewFlow(review);
    EXPECT_EQ(review->Requests(), 1);
    EXPECT_EQ(review->Launches(), 1);

    // The second run asks again, but its failed request must not lead to a launch, so the launches
    // stay at one.
    review->SetRequestError(platform::Error{"store unavailable"});
    InAppReviewBehaviour::RunReviewFlow(review);
    EXPECT_EQ(review->Requests(), 2);
    EXPECT_EQ(review->Launches(), 1);
}

TEST(InAppReview, ALaunchThatNeverEndsOrAMissingServiceIsHarmless) {
    platform::InlineExecutor inline_;
    auto review = std::make_shared<platform::ReviewDouble>(inline_);
    review->LaunchAnswers().SetTiming(platform::AnswerTiming::Never());
    InAppReviewBehaviour::RunReviewFlow(review);
    EXPECT_EQ(review->Launches(), 1);
    EXPECT_EQ(review->LaunchAnswers().Withheld(), 1u);
    // A request still unanswered when the service goes is simply dropped.
    review->RequestAnswers().SetTiming(platform::AnswerTiming::Never());
    InAppReviewBehaviour::RunReviewFlow(review);
    // The flow's pending request must not keep the service alive. If it held a shared pointer, the
    // weak one would not expire after the reset.
    std::weak_ptr<platform::ReviewDouble> weak = review;
    review.reset();
    EXPECT_TRUE(weak.expired());
    InAppReviewBehaviour::RunReviewFlow(nullptr);
}

}  // namespace
}  // namespace quillo
