// The time away's bands and what each pays by level.
#include "core/offline_pay.h"

#include <gtest/gtest.h>

namespace quill {
namespace {

// By the minute a level earns 10, so 70 minutes at level 2 give 1,400. From three hours the pay is
// a flat 1,200 a level, and from a full day 10,000 a level. The rows sit on both sides of each
// limit, because one second or minute there changes the rule.
TEST(OfflinePayTest, BandsAreTakenInOrder) {
    struct Case {
        // Signed, so that a clock set back can be given as negative time.
        std::int64_t seconds;
        int level;
        OfflinePay::Rule rule;
        double amount;
    } cases[] = {
        {5 * 60 + 59, 1, OfflinePay::Rule::Nothing, 0},
        {6 * 60, 1, OfflinePay::Rule::ByMinute, 60},
        {59 * 60, 1, OfflinePay::Rule::ByMinute, 590},
        {63 * 60, 1, OfflinePay::Rule::ByMinute, 630},  // the whole time, not its minutes part
        {2 * 3600 + 2 * 60, 1, OfflinePay::Rule::ByMinute, 1220},
        {70 * 60, 2, OfflinePay::Rule::ByMinute, 1400},
        {179 * 60, 1, OfflinePay::Rule::ByMinute, 1790},
        {3 * 3600, 5, OfflinePay::Rule::LongAway, 6000},
        {23 * 3600 + 59 * 60, 1, OfflinePay::Rule::LongAway, 1200},
        {24 * 3600, 1, OfflinePay::Rule::WelcomeBack, 10000},
        {3 * 86400, 10, OfflinePay::Rule::WelcomeBack, 100000},
        {-2 * 86400, 3, OfflinePay::Rule::Nothing, 0},  // a clock set back
    };
    for (const Case& c : cases) {
        const OfflinePay pay = OfflinePay::For(OfflineAway::From(c.seconds), c.level);
        EXPECT_EQ(pay.rule, c.rule) << c.seconds;
        EXPECT_DOUBLE_EQ(pay.amount, c.amount) << c.seconds;
    }
}

}  // namespace
}  // namespace quill
