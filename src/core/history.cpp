// The player's history for the statistics: one record a day, thinned as it ages, and the
// projects that have left the shelves.
#include <algorithm>
#include <array>

#include "core/game_manager.h"

namespace quill {

namespace {

// The charts' last 90 days keep a record a day, and the day before them too, which their
// first day's income is counted from. Older records thin with age, each stride a multiple of
// the one before, so a record kept at one age is kept or dropped at the next, never needed
// back: every week to half a year, every four weeks to a year, every sixteen to five, and
// every 128 weeks after. Ten thousand days keep about 135 records.
struct Thinning {
    int from_age;  // days before the newest record
    int stride;    // the days kept are multiples of it
};
constexpr std::array<Thinning, 4> kThinning = {{{91, 7}, {183, 28}, {365, 112}, {1826, 896}}};
// The table shows the newest; the best ever stays too, for the career's summary.
constexpr std::size_t kMaxProjects = 12;

int StrideAt(int age) {
    int stride = 1;
    for (const Thinning& t : kThinning)
        if (age >= t.from_age) stride = t.stride;
    return stride;
}

}  // namespace

void GameManager::ThinDayRecords(std::vector<DayRecord>& days) {
    if (days.empty()) return;
    const int newest = days.back().day;
    std::erase_if(days, [newest](const DayRecord& r) {
        const int stride = StrideAt(newest - r.day);
        return stride > 1 && r.day % stride != 0;
    });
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
    // The newest, and the best ever before them.
    while (projects.size() > kMaxProjects) {
        const auto newest = projects.end() - static_cast<std::ptrdiff_t>(kMaxProjects);
        const auto best = std::max_element(
            projects.begin(), projects.end(),
            [](const ReleasedProject& x, const ReleasedProject& y) { return x.score < y.score; });
        if (best >= newest) {
            projects.erase(projects.begin());
        } else if (newest - projects.begin() > 1) {
            projects.erase(best == projects.begin() ? projects.begin() + 1 : projects.begin());
        } else {
            break;
        }
    }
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
