// The time away as the office pays it: measured in UTC, so a change of time zone pays for no
// time, and a clock moved back and forth pays once, never for a hundred years of nothing.
#include <cstdint>

#include "core/culture.h"
#include "office_fixture.h"

namespace quill {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;

class TimeAway : public testing::OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_away_");
        model().player_info.tutorial_launched = false;
        model().game_state.has_kitty = false;  // the cat doubles every gain
    }

    // What opening the office pays after the clock moved by `seconds` since a save.
    double PaidAfter(std::int64_t seconds) {
        gm().SaveGame();
        engine::Clock::Advance(seconds);
        const double before = gm().GetMoney();
        Open();
        return gm().GetMoney() - before;
    }
};

TEST_F(TimeAway, AChangeOfTimeZonePaysForNoTimeAndTheTimeThatPassed) {
    struct Case {
        const char* name;
        std::int64_t from, to;
    };
    for (const Case& c : {Case{"New York to London", -5 * kHour, 0},
                          Case{"UTC-12 to UTC+14", -12 * kHour, 14 * kHour},
                          Case{"Moscow to Los Angeles", 3 * kHour, -8 * kHour}}) {
        SCOPED_TRACE(c.name);
        engine::Clock::SetZone(c.from);
        gm().SaveGame();
        engine::Clock::SetZone(c.to);
        EXPECT_EQ(PaidAfter(0), 0);
        engine::Clock::SetZone(c.from);
        gm().SaveGame();
        engine::Clock::SetZone(c.to);
        EXPECT_EQ(PaidAfter(70 * 60), 700);  // 70 minutes, in any zone
    }
    // The local date stays as it was; a save from before the UTC stamp is paid by it.
    gm().SaveGame();
    EXPECT_EQ(model().game_state.latest_date, FormatDateTime(engine::Clock::Now()));
    model().game_state.latest_date_utc = 0;
    engine::Clock::Advance(3 * kHour);
    const double before = gm().GetMoney();
    Open();
    EXPECT_EQ(gm().GetMoney() - before, 1200);
}

TEST_F(TimeAway, AClockSetForwardOnceCostsAtMostOnePaymentOnceItIsBack) {
    EXPECT_EQ(PaidAfter(36500 * kDay), 10000);  // an accidental jump is paid, once
    EXPECT_EQ(PaidAfter(-36500 * kDay), 0);
    EXPECT_EQ(PaidAfter(kDay), 0);  // what the jump costs
    EXPECT_EQ(PaidAfter(kDay), 10000);
    EXPECT_EQ(PaidAfter(3 * kHour), 1200);
    // A correction of a few minutes is no jump.
    EXPECT_EQ(PaidAfter(-4 * 60), 0);
    EXPECT_EQ(PaidAfter(kDay), 10000);
}

TEST_F(TimeAway, CyclingTheClockPaysOncePerDayThatTheOfficeWasOpen) {
    EXPECT_EQ(PaidAfter(kDay), 10000);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PaidAfter(-kDay), 0);
        EXPECT_EQ(PaidAfter(kDay), 0);
    }
    // The office's time counts, by the frames it runs; a day of it lets one more cycle pay.
    const double played = model().game_state.play_seconds;
    Frames(120);
    EXPECT_NEAR(model().game_state.play_seconds - played, 2.0, 0.01);
    model().game_state.play_seconds += kDay;
    EXPECT_EQ(PaidAfter(-kDay), 0);
    EXPECT_EQ(PaidAfter(kDay), 10000);
    EXPECT_EQ(PaidAfter(-kDay), 0);
    EXPECT_EQ(PaidAfter(kDay), 0);
}

}  // namespace
}  // namespace quill
