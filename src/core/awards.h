// What a meal, a room object and a special event give: the rules apply these, the panels show them.
#pragma once

namespace quill::awards {

inline constexpr int kBarNeedAdds = 15;
inline constexpr int kBarSleepCost = 5;
inline constexpr double kBarExp = 20;
inline constexpr double kMallExp = 20;
inline constexpr double kEventMoney = 1500;
inline constexpr double kEventWonExp = 50;
inline constexpr double kEventLostExp = 10;

}  // namespace quill::awards
