// The player's history for the statistics: one record a day, thinned as it ages, and the
// projects that have left the shelves.
#include <algorithm>

#include "core/game_manager.h"

namespace quill {

namespace {

// About three years of daily records before the oldest ones are thinned; a late game's
// history then stays near a hundred kilobytes of JSON however long the game runs.
constexpr std::size_t kMaxDayRecords = 1000;
// The charts' short ranges always have one record per day.
constexpr std::size_t kDailyRecords = 60;
constexpr std::size_t kMaxProjects = 200;

}  // namespace

void GameManager::ThinDayRecords(std::vector<DayRecord>& days) {
    if (days.size() <= kMaxDayRecords) return;
    // The older records are all kept on multiples of one power of two, so the thinned part
    // stays evenly spread; the stride already reached shows in the oldest gap.
    long long stride = 2;
    const long long oldest_gap = days[1].day - days[0].day;
    while (stride < oldest_gap) stride *= 2;
    for (; days.size() > kMaxDayRecords && stride <= (1LL << 32); stride *= 2) {
        const auto recent = days.end() - static_cast<std::ptrdiff_t>(kDailyRecords);
        const auto kept = std::remove_if(
            days.begin(), recent, [stride](const DayRecord& r) { return r.day % stride != 0; });
        days.erase(kept, recent);
    }
}

void GameManager::_RecordDay() {
    const GameModel& m = game_data;
    DayRecord record{m.player_info.day_number, m.player_info.money, m.game_state.current_fans,
                     m.stats.money_earn, m.player_info.level};
    auto& days = game_data.history.days;
    // A day is recorded once; a replayed day start (a reload) replaces its record.
    while (!days.empty() && days.back().day >= record.day) days.pop_back();
    days.push_back(record);
    ThinDayRecords(days);
}

void GameManager::_RecordClosedProject() {
    const ProjectInfo& p = game_data.project;
    auto& projects = game_data.history.projects;
    projects.push_back({p.project_name, p.project_type, p.project_logo, p.project_score,
                        p.project_reviews, p.project_installs, p.project_revenue,
                        game_data.game_state.latest_project_release_day,
                        game_data.player_info.day_number});
    if (projects.size() > kMaxProjects)
        projects.erase(projects.begin(),
                       projects.end() - static_cast<std::ptrdiff_t>(kMaxProjects));
}

void GameManager::_RecordLessons(const ProjectInfo& project) {
    const std::array<bool, 4> verdict = ReviewVerdict(project);
    const int items[4] = {project.project_platform, project.project_genre, project.project_tech,
                          project.project_other};
    auto& lessons = game_data.history.lessons;
    for (int category = 0; category < 4; ++category) {
        const ThemeLesson lesson{project.project_theme, category, items[category],
                                 verdict[static_cast<std::size_t>(category)]};
        const auto same = std::find_if(lessons.begin(), lessons.end(), [&](const ThemeLesson& l) {
            return l.theme == lesson.theme && l.category == lesson.category &&
                   l.item == lesson.item;
        });
        if (same != lessons.end()) {
            *same = lesson;
        } else {
            lessons.push_back(lesson);
        }
    }
}

int GameManager::LessonOf(int theme, int category, int item) const {
    for (const ThemeLesson& l : game_data.history.lessons)
        if (l.theme == theme && l.category == category && l.item == item) return l.suited ? 1 : -1;
    return 0;
}

std::vector<int> GameManager::ThemesSuitedBy(int category, int item) const {
    std::vector<int> themes;
    for (const ThemeLesson& l : game_data.history.lessons)
        if (l.suited && l.category == category && l.item == item) themes.push_back(l.theme);
    std::sort(themes.begin(), themes.end());
    return themes;
}

}  // namespace quill
