// The statistics window: charts of the player's history over a chosen range, the lifetime
// figures, the table of released projects and the hall of fame of sold studios.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/chart.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "model/game_model.h"
#include "scene/office/office_context.h"
#include "scene/widgets/tab_strip.h"

namespace quill {

enum class HistorySeries { Money = 0, Fans = 1, Income = 2, Level = 3 };

// The points of one series over the last `range_days` days of the history (0: all of it),
// x the day and y the value; income is a day's earnings, averaged over a thinned gap.
std::vector<engine::Vec2> SeriesPoints(const GameHistory& history, HistorySeries series,
                                       int range_days);

// The axis labels' texts of a value in the culture's N0; money with its "$".
std::string AxisText(HistorySeries series, double value);

class StatsPanelUI final : public engine::Component {
  public:
    static constexpr std::array<int, 3> kRanges{7, 30, 0};
    static constexpr std::size_t kTableRows = 9;
    static constexpr int kAxisTicks = 5;

    struct ChartViews {
        engine::LineChart* chart = nullptr;
        std::vector<engine::Text*> y_labels;  // bottom up
        std::array<engine::Text*, 3> x_labels{};
        engine::Text* empty = nullptr;
    };
    struct Row {
        engine::SceneObject* object = nullptr;
        engine::Text* name = nullptr;
        engine::Text* score = nullptr;
        engine::Text* sales = nullptr;
        engine::Text* revenue = nullptr;
    };

    std::array<engine::SceneObject*, 4> Tabs{};  // charts, figures, projects, hall of fame
    ui::TabStrip* TabBar = nullptr;
    std::array<engine::Button*, 3> RangeButtons{};
    engine::SceneObject* RangeBar = nullptr;
    std::array<ChartViews, 4> Charts{};
    std::vector<std::pair<std::string, engine::Text*>> Figures;  // statistic name, value label
    std::vector<Row> Rows;
    engine::Text* NoProjects = nullptr;
    // The hall of fame, newest career first, one label a column.
    static constexpr std::size_t kFameColumns = 8;
    struct FameRow {
        engine::SceneObject* object = nullptr;
        std::array<engine::Text*, kFameColumns> cells{};
    };
    std::vector<FameRow> FameRows;
    FameRow CurrentRow;  // the career under way, over the sold ones it is measured against
    engine::Text* NoCareers = nullptr;
    engine::SceneObject* FewCareers = nullptr;
    // The table's column headers (tapped, they sort by their column), its scroll arrows and
    // the "1–9 / 24" of the rows shown.
    std::array<engine::Text*, 4> Headers{};
    engine::Button* ScrollUp = nullptr;
    engine::Button* ScrollDown = nullptr;
    engine::Text* RowsShown = nullptr;
    engine::SceneObject* TableArea = nullptr;  // where the mouse wheel scrolls the table

    int range_days = 30;
    int shown_tab = 0;
    // -1: the project on sale, then the newest first; 0 to 3 a column.
    int sort_column = -1;
    bool sort_descending = true;
    std::size_t first_row = 0;
    void ShowTab(int tab);
    void SetRange(int days);
    void Refresh();
    // The first tap on a column sorts by it (names A to Z, figures the largest first); the
    // next tap turns the order round.
    void SortBy(int column);
    void ScrollRows(int by);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void RefreshCharts();
    void RefreshFigures();
    void RefreshTable();
    void RefreshFame();
    Subscription day_;
};

namespace office {
// The dock button and the window, hidden, with the controller's StatsPanel set.
void BuildStats(engine::SceneObject& canvas, const OfficeContext& office);
}  // namespace office

}  // namespace quill
