// The statistics window's charts, figures and projects table, refreshed while it is shown.
#include "scene/office/stats/stats_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/culture.h"
#include "core/game_manager.h"
#include "engine/input.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

namespace {

// Feeds a window of four tabs, of which only the one on show is brought up to date. Showing the
// window subscribes to day changes and opens the last tab; each day then runs the refresh of that
// tab, and hiding the window ends the subscription. Charts turn the day history into points, an
// axis and labels, while the table rebuilds a sorted list from the model and shows a slice of it.
// The tab, range, sort order and first row are members, so they outlast a refresh.
double ValueOf(const DayRecord& r, HistorySeries series) {
    switch (series) {
        case HistorySeries::Money:
            return r.money;
        case HistorySeries::Fans:
            return r.fans;
        case HistorySeries::Level:
            return r.level;
        case HistorySeries::Income:
            break;
    }
    return r.earned;
}

// Rounds first because the middle axis label can fall between days: halfway between day 1 and day
// 30 is 15.5, which reads as day 16.
std::string DayText(float day) {
    return NumberText(std::round(day)) + " " + ui::Loc("DAY");
}

}  // namespace

// Works on recorded days, not calendar days, so a thinned history gives fewer points than the
// range has days. The early return matters because the window's start is counted back from the
// last record.
std::vector<engine::Vec2> SeriesPoints(const GameHistory& history, HistorySeries series,
                                       int range_days) {
    std::vector<engine::Vec2> points;
    const auto& days = history.days;
    if (days.empty()) return points;
    // The last day counts as part of the range: with a last record on day 40 and a range of 7,
    // from is 34 and days 34 to 40 remain. A range of 0 takes the lowest int, which no day is
    // below.
    const int from =
        range_days > 0 ? days.back().day - range_days + 1 : std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < days.size(); ++i) {
        const DayRecord& r = days[i];
        if (r.day < from) continue;
        double y = ValueOf(r, series);
        // Earnings are stored as a running total, so a day's income is a difference between
        // neighbours. With 100 on day 10 and 400 on day 13 the point is 300 / 3 = 100. The
        // neighbour is taken from the whole history, even when it lies before the range, so the
        // first visible point is a real difference too.
        if (series == HistorySeries::Income) {
            // Before the first record the game had earned nothing on day 0.
            const DayRecord before = i > 0 ? days[i - 1] : DayRecord{0, 0, 0, 0, 1};
            // At least 1, so a first record on day 0 does not divide by zero.
            const int gap = std::max(1, r.day - before.day);
            // A total that went down counts as no income rather than as a negative one.
            y = std::max(0.0, r.earned - before.earned) / gap;
        }
        points.push_back({static_cast<float>(r.day), static_cast<float>(y)});
    }
    return points;
}

std::string AxisText(HistorySeries series, double value) {
    return series == HistorySeries::Money || series == HistorySeries::Income ? ui::Money(value)
                                                                             : FormatFigure(value);
}

// The current tab is applied again on each showing, since no day change reaches the window while
// it is hidden.
void StatsPanelUI::OnEnable() {
    day_ = GM().OnDayChanged.add([this] { Refresh(); });
    ShowTab(shown_tab);
}

void StatsPanelUI::OnDisable() {
    // Assigning an empty subscription lets go of the old one, whose callback holds this
    // component's pointer.
    day_ = {};
}

// A tab number out of range goes to the nearest tab. The range buttons concern the charts alone,
// so they are shown with tab 0 only.
void StatsPanelUI::ShowTab(int tab) {
    shown_tab = std::clamp(tab, 0, static_cast<int>(Tabs.size()) - 1);
    for (std::size_t i = 0; i < Tabs.size(); ++i) {
        if (Tabs[i]) Tabs[i]->SetActive(static_cast<int>(i) == shown_tab);
    }
    if (TabBar) TabBar->Mark(shown_tab);
    if (RangeBar) RangeBar->SetActive(shown_tab == 0);
    Refresh();
}

void StatsPanelUI::SetRange(int days) {
    range_days = days;
    RefreshCharts();
}

void StatsPanelUI::Refresh() {
    // The refreshes below read the model through the game manager, so without one there is nothing
    // to show.
    if (!GameManager::Instance()) return;
    if (shown_tab == 0) RefreshCharts();
    if (shown_tab == 1) RefreshFigures();
    if (shown_tab == 2) RefreshTable();
    if (shown_tab == 3) RefreshFame();
}

void StatsPanelUI::RefreshCharts() {
    // Buttons and ranges are paired by index. The button of the current range is disabled, which
    // also marks it as the chosen one.
    for (std::size_t i = 0; i < kRanges.size(); ++i) {
        if (RangeButtons[i]) RangeButtons[i]->SetInteractable(kRanges[i] != range_days);
    }
    const GameHistory& history = GM().Model().history;
    for (std::size_t c = 0; c < Charts.size(); ++c) {
        ChartViews& v = Charts[c];
        if (!v.chart) continue;
        // The place in Charts is the series number, so the charts must be stored in the enum's
        // order: money, fans, income, level.
        const auto series = static_cast<HistorySeries>(c);
        auto points = SeriesPoints(history, series, range_days);
        // A line needs two points. This is settled before the points are moved into the chart,
        // after which their size says nothing.
        const bool enough = points.size() >= 2;
        if (v.empty) v.empty->object().SetActive(!enough);
        v.chart->series.resize(1);
        v.chart->series[0].points = enough ? std::move(points) : std::vector<engine::Vec2>{};
        // The order counts: the points go in first, then the ranges are fitted, and the ticks are
        // worked out from the fitted range.
        v.chart->FitRanges();
        const auto ticks = engine::NiceTicks(v.chart->y_min, v.chart->y_max, kAxisTicks);
        v.chart->grid.clear();
        // The range is widened to the outer ticks so the first and last grid lines lie on the
        // plot's edges. With fewer than two ticks that would leave a range of no height, so the
        // fitted one stays.
        if (enough && ticks.size() >= 2) {
            v.chart->y_min = static_cast<float>(ticks.front());
            v.chart->y_max = static_cast<float>(ticks.back());
            for (double t : ticks) v.chart->grid.push_back(static_cast<float>(t));
        }
        // Labels without a tick are hidden; a tick without a label still has its grid line.
        for (std::size_t k = 0; k < v.y_labels.size(); ++k) {
            engine::Text* label = v.y_labels[k];
            if (!label) continue;
            const bool used = enough && k < ticks.size();
            label->object().SetActive(used);
            if (!used) continue;
            label->SetText(AxisText(series, ticks[k]));
            // The labels sit at their grid lines: k of (ticks - 1) steps up the plot.
            const float f = ticks.size() > 1
                                ? static_cast<float>(k) / static_cast<float>(ticks.size() - 1)
                                : 0.0f;
            // With five ticks, k = 2 gives f = 0.5, so on a plot 400 high the label goes to -200;
            // up is negative here.
            label->object().rect.position.y = -f * v.chart->object().rect.size.y;
        }
        const float x0 = v.chart->x_min, x1 = v.chart->x_max;
        const float xs[3] = {x0, (x0 + x1) * 0.5f, x1};
        for (std::size_t k = 0; k < 3; ++k) {
            if (!v.x_labels[k]) continue;
            v.x_labels[k]->object().SetActive(enough);
            v.x_labels[k]->SetText(DayText(xs[k]));
        }
    }
}

// Labels are matched to statistics by their JSON field names. A name that is missing or not a
// number shows 0, and only money_earn is written as money.
void StatsPanelUI::RefreshFigures() {
    const Json stats = ToJson(GM().Model().stats);
    for (auto& [name, label] : Figures) {
        const auto it = stats.find(name);
        const double value = it != stats.end() && it->is_number() ? it->get<double>() : 0.0;
        if (label) label->SetText(name == "money_earn" ? ui::Money(value) : FormatFigure(value));
    }
}

namespace {

// One table line, copied out of the model so that sorting never reorders the game's own history.
struct TableEntry {
    std::string name;
    int score;  // -1 before the first review
    double installs, revenue;
    bool on_sale;
};

// Every release: the one on sale first, then the history newest first.
std::vector<TableEntry> TableEntries(const GameModel& m) {
    std::vector<TableEntry> entries;
    if (m.project.is_released) {
        const ProjectInfo& p = m.project;
        // A project on sale has no score before its first sales day.
        entries.push_back({p.project_name, p.steps_to_review != -1 ? -1 : p.project_score,
                           p.project_installs, p.project_revenue, true});
    }
    for (auto it = m.history.projects.rbegin(); it != m.history.projects.rend(); ++it)
        entries.push_back({it->name, it->score, it->installs, it->revenue, false});
    return entries;
}

}  // namespace

// A new column starts descending, except names. Tapping column 3 twice gives the largest first,
// then the smallest. No tap leads back to the unsorted -1.
void StatsPanelUI::SortBy(int column) {
    if (column == sort_column) {
        sort_descending = !sort_descending;
    } else {
        sort_column = column;
        sort_descending = column != 0;
    }
    // The old position means nothing in the new order, so the table returns to its top.
    first_row = 0;
    RefreshTable();
}

void StatsPanelUI::ScrollRows(int by) {
    const std::size_t count = TableEntries(GM().Model()).size();
    const std::size_t last = count > Rows.size() ? count - Rows.size() : 0;
    // Signed arithmetic, because first_row is unsigned and 0 - 1 would wrap to a huge number. With
    // 24 entries and 9 rows the result is held between 0 and 15.
    const long long to = static_cast<long long>(first_row) + by;
    first_row =
        static_cast<std::size_t>(std::clamp<long long>(to, 0, static_cast<long long>(last)));
    RefreshTable();
}

void StatsPanelUI::Update() {
    if (shown_tab != 2 || !TableArea) return;
    const float wheel = input().mouse_wheel();
    if (wheel == 0.0f || !TableArea->ScreenRect().Contains(input().mouse_position())) return;
    // One row per frame with wheel movement, however large the movement.
    ScrollRows(wheel > 0.0f ? -1 : 1);
}

void StatsPanelUI::RefreshTable() {
    const GameModel& m = GM().Model();
    std::vector<TableEntry> entries = TableEntries(m);
    if (sort_column >= 0) {
        const int c = sort_column;
        const bool down = sort_descending;
        // Equal keys keep the order of TableEntries in both directions, because descending swaps
        // the operands instead of reversing the list. Two projects scoring 80 stay newest first
        // either way.
        std::stable_sort(
            entries.begin(), entries.end(), [c, down](const TableEntry& a, const TableEntry& b) {
                const auto key = [c](const TableEntry& e) {
                    // A project without a review carries -1, so it sorts below every scored one.
                    return c == 1 ? static_cast<double>(e.score) : c == 2 ? e.installs : e.revenue;
                };
                // Names compare byte by byte, so capitals come before small letters: "Zoo"
                // precedes "apple".
                if (c == 0) return down ? b.name < a.name : a.name < b.name;
                return down ? key(b) < key(a) : key(a) < key(b);
            });
    }
    const std::size_t last = entries.size() > Rows.size() ? entries.size() - Rows.size() : 0;
    // The list may be shorter than at the last refresh, so the position is pulled back to fill the
    // rows where possible.
    first_row = std::min(first_row, last);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        Row& row = Rows[i];
        const std::size_t at = first_row + i;
        const bool used = at < entries.size();
        if (row.object) row.object->SetActive(used);
        if (!used) continue;
        const TableEntry& e = entries[at];
        if (row.name)
            row.name->SetText(e.on_sale ? e.name + " (" + ui::Loc("STATS_ON_SALE") + ")" : e.name);
        if (row.score) row.score->SetText(e.score < 0 ? "—" : FormatFigure(e.score));
        if (row.sales) row.sales->SetText(FormatFigure(e.installs));
        if (row.revenue) row.revenue->SetText(ui::Money(e.revenue));
    }
    static constexpr const char* kHeaderKeys[4] = {"STATS_COL_NAME", "STATS_COL_SCORE",
                                                   "STATS_COL_SALES", "STATS_COL_REVENUE"};
    for (std::size_t k = 0; k < Headers.size(); ++k) {
        if (!Headers[k]) continue;
        // With sort_column at -1 no header matches and none gets an arrow.
        const bool sorted = static_cast<int>(k) == sort_column;
        Headers[k]->SetText(ui::Loc(kHeaderKeys[k]) +
                            (sorted ? (sort_descending ? " \u25BC" : " \u25B2") : ""));
    }
    const bool scrolls = entries.size() > Rows.size();
    if (ScrollUp) {
        ScrollUp->object().SetActive(scrolls);
        ScrollUp->SetInteractable(first_row > 0);
    }
    if (ScrollDown) {
        ScrollDown->object().SetActive(scrolls);
        ScrollDown->SetInteractable(first_row < last);
    }
    if (RowsShown) {
        RowsShown->object().SetActive(scrolls);
        // The last page of 24 entries starts at first_row 15 and reads 16–24.
        const std::size_t to = std::min(entries.size(), first_row + Rows.size());
        RowsShown->SetText(NumberText(static_cast<double>(first_row + 1)) + "\u2013" +
                           NumberText(static_cast<double>(to)) + "\n/ " +
                           NumberText(static_cast<double>(entries.size())));
    }
    if (NoProjects) NoProjects->object().SetActive(entries.empty());
}

void StatsPanelUI::RefreshFame() {
    const auto fill = [](FameRow& row, const CareerSummary& c) {
        const std::string best =
            c.best_project.empty() ? "—" : c.best_project + " (" + FormatFigure(c.best_score) + ")";
        // The order of these texts is the order of the columns, so a change here must be matched
        // in the row's cells.
        const std::string texts[kFameColumns] = {FormatFigure(c.career) + ". " + c.name,
                                                 FormatFigure(c.days),
                                                 FormatFigure(c.level),
                                                 ui::Money(c.money_earned),
                                                 best,
                                                 FormatFigure(c.fans),
                                                 FormatFigure(c.best_share) + " %",
                                                 FormatFigure(c.legacy_earned)};
        for (std::size_t k = 0; k < kFameColumns; ++k)
            if (row.cells[k]) row.cells[k]->SetText(texts[k]);
    };
    fill(CurrentRow, GM().CurrentCareerSummary());
    const auto& fame = GM().Model().legacy.hall_of_fame;
    for (std::size_t i = 0; i < FameRows.size(); ++i) {
        FameRow& row = FameRows[i];
        const bool used = i < fame.size();
        if (row.object) row.object->SetActive(used);
        // The newest career is at the end: of five, row 0 shows index 4. Testing used first keeps
        // the unsigned subtraction from wrapping, and careers beyond the last row are left out.
        if (used) fill(row, fame[fame.size() - 1 - i]);
    }
    if (NoCareers) NoCareers->object().SetActive(fame.empty());
    // Rows of three sold careers or more fill the table's view; fewer leave room to say why.
    if (FewCareers) FewCareers->SetActive(fame.size() < 3);
}

}  // namespace quill
