// The statistics window and its dock button: charts with their axes, the figures and the
// released projects.
#include "scene/office/stats/stats_panel.h"
#include "scene/widgets/dock.h"
#include "scene/widgets/tab_strip.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using ui::Icon;
using ui::KeyLabel;
using ui::Label;

using ui::TopLeft;

namespace {

constexpr Vec2 kCard{1760.0f, 960.0f};
// Two cells side by side with their margins take 20 + 840 + 20 + 840 = 1720 of the card's 1760,
// and two rows take 340 + 20 + 340 = 700 of the tab's 740. A larger cell needs a larger card.
constexpr Vec2 kCell{840.0f, 340.0f};
constexpr Vec2 kPlot{560.0f, 230.0f};

// One colour a chart, by the same index as the chart's title key and its entry in Charts.
const engine::Color kLines[4] = {engine::Color::Rgb(0x2a9d8f), engine::Color::Rgb(0xe76f51),
                                 engine::Color::Rgb(0xe9a93b), engine::Color::Rgb(0x6d597a)};

// The figures of the lifetime statistics shown, by their record names.
const char* const kFigures[] = {
    "contract_complete", "education_complete", "research_complete", "project_complete",
    "day_ended",         "money_earn",         "quests_complete",   "level_up",
    "add_player_perk",   "pc_upgraded",        "pc_tuned",          "pc_fixed",
    "team_hired",        "ads_launched",       "events_completed",  "bonuses_used"};

// Builds one chart's fixed frame and leaves its views in `v`. The axis labels stay empty and the
// series has no points yet: both depend on the history and the chosen range, which are not known
// here.
void BuildChart(SceneObject& tab, StatsPanelUI::ChartViews& v, int index,
                const std::string& title_key) {
    const float x = 20.0f + static_cast<float>(index % 2) * (kCell.x + 20.0f);
    const float y = static_cast<float>(index / 2) * (kCell.y + 20.0f);
    SceneObject& cell = ui::Card(tab, "Chart" + std::to_string(index), TopLeft({x, y}, kCell));
    KeyLabel(cell, "Title", title_key, 32, ui::Across(10, 50, 24), ui::kInk).bold = true;
    SceneObject& plot = cell.CreateChild("Plot");
    // The 250 on the left holds the y labels, 226 wide and 12 off the plot. Below, the plot ends
    // at 300, and the x labels' 8 + 32 fill the rest of the cell's 340 exactly.
    plot.rect = TopLeft({250, 70}, kPlot);
    auto& chart = plot.AddComponent<engine::LineChart>();
    engine::LineChart::Series s;
    s.line = kLines[index];
    // Opaque, so the fill's triangles leave no seams where they meet.
    s.fill = engine::Color::Lerp(engine::Color::Rgb(0xfff3e0), kLines[index], 0.2f);
    chart.series.push_back(s);
    v.chart = &chart;
    // One label more than the ticks' count, as that many steps have a mark at both ends.
    for (int k = 0; k < StatsPanelUI::kAxisTicks + 1; ++k) {
        auto& label = Label(plot, "Y" + std::to_string(k), "", 22, RectTransform{}, ui::kMuted,
                            HAlign::Right);
        label.wrap = false;
        ui::Fit(label, 14);
        RectTransform& r = label.object().rect;
        // Each label starts at the plot's bottom left. The pivot is the middle of its right edge,
        // so moving it by y alone centres it on a grid line while its text still ends 12 short of
        // the plot.
        r.anchor_min = r.anchor_max = {0.0f, 1.0f};
        r.pivot = {1.0f, 0.5f};
        r.position = {-12.0f, 0.0f};
        r.size = {226.0f, 34.0f};
        v.y_labels.push_back(&label);
    }
    const float xs[3] = {0.0f, 0.5f, 1.0f};
    const HAlign aligns[3] = {HAlign::Left, HAlign::Center, HAlign::Right};
    for (std::size_t k = 0; k < 3; ++k) {
        auto& label =
            Label(plot, "X" + std::to_string(k), "", 22, RectTransform{}, ui::kMuted, aligns[k]);
        label.wrap = false;
        RectTransform& r = label.object().rect;
        // Anchor and pivot share the same x, so the first label starts at the plot's left edge,
        // the second is centred and the third ends at the right edge. At 180 wide they cover 0 to
        // 180, 190 to 370 and 380 to 560 without meeting.
        r.anchor_min = r.anchor_max = {xs[k], 1.0f};
        r.pivot = {xs[k], 0.0f};
        r.position = {0.0f, 8.0f};
        r.size = {180.0f, 32.0f};
        v.x_labels[k] = &label;
    }
    v.empty = &KeyLabel(plot, "Empty", "STATS_NO_HISTORY", 26, RectTransform::Stretch(20.0f),
                        ui::kMuted, HAlign::Center);
}

void BuildFigures(SceneObject& tab, StatsPanelUI& ui) {
    constexpr std::size_t kPerColumn = 8;
    for (std::size_t i = 0; i < std::size(kFigures); ++i) {
        const float x = 40.0f + static_cast<float>(i / kPerColumn) * 860.0f;
        const float y = 10.0f + static_cast<float>(i % kPerColumn) * 84.0f;
        SceneObject& row =
            ui::Card(tab, std::string("Figure_") + kFigures[i], TopLeft({x, y}, {800, 72}));
        auto& value = ui::CaptionValue(row, std::string("STAT_") + kFigures[i], {24, 0}, {752, 72},
                                       {.caption_name = "Name",
                                        .caption_size = 30,
                                        .value_size = 32,
                                        .caption_min = 18,
                                        .value_min = 16,
                                        .caption_colour = ui::kInk,
                                        .value_colour = ui::kTeal,
                                        .caption_width = 516});
        // The record's name is kept beside its text, so the panel can fill the figure without
        // knowing the layout.
        ui.Figures.emplace_back(kFigures[i], &value);
    }
}

// Builds the header, a fixed set of rows and the scroll controls. Header and cells take their
// places from the same `columns`, so a column is moved or resized in one spot.
void BuildTable(SceneObject& tab, StatsPanelUI& ui) {
    struct Column {
        const char* key;
        float x, w;
        HAlign align;
    };
    // Narrower than the tab by the scroll column on the right.
    const Column columns[4] = {{"STATS_COL_NAME", 30, 680, HAlign::Left},
                               {"STATS_COL_SCORE", 720, 200, HAlign::Right},
                               {"STATS_COL_SALES", 940, 300, HAlign::Right},
                               {"STATS_COL_REVENUE", 1260, 300, HAlign::Right}};
    constexpr float kRowsWidth = 1580.0f;
    SceneObject& head = tab.CreateChild("Header");
    head.rect = TopLeft({20, 0}, {kRowsWidth, 64});
    for (std::size_t k = 0; k < 4; ++k) {
        const Column& c = columns[k];
        // The button is made without a caption: its label goes to Headers, where the panel can
        // write the text.
        auto& sort = ui::MakeButton(head, c.key, "", TopLeft({c.x, 4}, {c.w, 56}), "field", 28);
        sort.object().GetComponent<engine::Image>()->color = ui::kSand;
        // Relies on MakeButton giving the button a child named "Label" with a Text; both results
        // are used unchecked.
        auto& label = *sort.object().FindChild("Label")->GetComponent<engine::Text>();
        label.color = ui::kInk;
        label.align = c.align;
        label.object().rect = ui::Inset(12, 0, 12, 0);
        ui::Fit(label, 18);
        // Captured by value, as the loop's variable is gone by the time of a click. The number is
        // the place in `columns`: 0 name, 1 score, 2 sales, 3 revenue.
        const int column = static_cast<int>(k);
        sort.OnClick([&ui, column] { ui.SortBy(column); });
        ui.Headers[k] = &label;
    }
    // The number of rows is fixed, whatever the number of releases, so their order on the screen
    // is the order in Rows.
    for (std::size_t i = 0; i < StatsPanelUI::kTableRows; ++i) {
        SceneObject& row =
            ui::Card(tab, "Row" + std::to_string(i),
                     ui::Cell(static_cast<int>(i), 1, {20, 70}, {kRowsWidth, 64}, 8));
        StatsPanelUI::Row r;
        r.object = &row;
        engine::Text* texts[4];
        for (std::size_t k = 0; k < 4; ++k) {
            texts[k] =
                &Label(row, std::string("Cell") + std::to_string(k), "", 28,
                       TopLeft({columns[k].x, 0}, {columns[k].w, 64}), ui::kInk, columns[k].align);
            texts[k]->wrap = false;
            ui::Fit(*texts[k], 16);
        }
        // The cells' order ties these fields to `columns`; reordering one without the other puts
        // figures under the wrong heading.
        r.name = texts[0];
        r.score = texts[1];
        r.sales = texts[2];
        r.revenue = texts[3];
        ui.Rows.push_back(r);
    }
    // Every release is listed: the rows scroll by the arrows and the mouse wheel.
    ui.TableArea = &tab;
    // The rows end at 20 + 1580 = 1600, so the arrows at 1620 stand clear of them.
    ui.ScrollUp = &ui::MakeButton(tab, "ScrollUp", "\u25B2", TopLeft({1620, 70}, {100, 100}),
                                  "button_secondary", 36);
    // A click moves by a whole page of rows. The cast comes before the minus, because negating an
    // unsigned count would wrap round to a huge number.
    ui.ScrollUp->OnClick([&ui] { ui.ScrollRows(-static_cast<int>(StatsPanelUI::kTableRows)); });
    ui.ScrollDown = &ui::MakeButton(tab, "ScrollDown", "\u25BC", TopLeft({1620, 610}, {100, 100}),
                                    "button_secondary", 36);
    ui.ScrollDown->OnClick([&ui] { ui.ScrollRows(static_cast<int>(StatsPanelUI::kTableRows)); });
    ui.RowsShown = &Label(tab, "RowsShown", "", 26, TopLeft({1610, 300}, {120, 120}), ui::kMuted,
                          HAlign::Center);
    ui::Fit(*ui.RowsShown, 16);
    ui.NoProjects = &KeyLabel(tab, "NoProjects", "STATS_NO_PROJECTS", 32,
                              TopLeft({20, 200}, {1700, 120}), ui::kMuted, HAlign::Center);
}

// The hall of fame: one row a sold studio, its columns in CareerSummary's order.
void BuildFame(SceneObject& tab, StatsPanelUI& ui) {
    struct Column {
        const char* key;
        float x, w;
        HAlign align;
    };
    // The array's size is the panel's own count of columns: one entry too many does not compile,
    // while one too few leaves a null key for the header loop below.
    const Column columns[StatsPanelUI::kFameColumns] = {
        {"FAME_COL_CAREER", 20, 300, HAlign::Left},
        {"FAME_COL_DAYS", 330, 110, HAlign::Right},
        {"FAME_COL_LEVEL", 450, 110, HAlign::Right},
        {"FAME_COL_EARNED", 570, 250, HAlign::Right},
        {"FAME_COL_BEST", 840, 370, HAlign::Left},
        {"FAME_COL_FANS", 1220, 170, HAlign::Right},
        {"FAME_COL_SHARE", 1400, 130, HAlign::Right},
        {"FAME_COL_LEGACY", 1540, 140, HAlign::Right}};
    SceneObject& head = tab.CreateChild("Header");
    head.rect = TopLeft({20, 0}, {1700, 64});
    for (const Column& c : columns) {
        // The key serves both as the object's name and as the caption. Unlike the projects'
        // headers these are plain labels, so the fame table is not sorted by a click.
        auto& caption =
            KeyLabel(head, c.key, c.key, 24, TopLeft({c.x, 0}, {c.w, 64}), ui::kMuted, c.align);
        caption.bold = true;
        ui::Fit(caption, 14);
    }
    // The career under way heads the table in teal, the sold ones follow, newest first.
    for (std::size_t i = 0; i < StatsPanelUI::kTableRows; ++i) {
        SceneObject& row =
            ui::Card(tab, i == 0 ? std::string("Current") : "Career" + std::to_string(i - 1),
                     ui::Cell(static_cast<int>(i), 1, {20, 70}, {1700, 64}, 8));
        StatsPanelUI::FameRow r;
        r.object = &row;
        for (std::size_t k = 0; k < StatsPanelUI::kFameColumns; ++k) {
            auto& cell = Label(row, "Cell" + std::to_string(k), "", 26,
                               TopLeft({columns[k].x, 0}, {columns[k].w, 64}),
                               i == 0 ? ui::kTeal : ui::kInk, columns[k].align);
            cell.wrap = false;
            cell.bold = i == 0;
            ui::Fit(cell, 14);
            r.cells[k] = &cell;
        }
        // The first line is kept apart, so FameRows holds one row fewer than kTableRows and its
        // index 0 is the table's second line.
        if (i == 0)
            ui.CurrentRow = r;
        else
            ui.FameRows.push_back(r);
    }
    ui.NoCareers = &KeyLabel(tab, "NoCareers", "STATS_NO_CAREERS", 32,
                             TopLeft({20, 220}, {1700, 120}), ui::kMuted, HAlign::Center);
    // Under a short table, what the table is for.
    SceneObject& few = tab.CreateChild("FewCareers");
    // Placed under four lines of 64 + 8: the fourth ends at 350 and this starts at 358. With a
    // fifth line shown the two would overlap.
    few.rect = TopLeft({20, 70 + 4 * 72}, {1700, 300});
    Icon(few, "Icon", "office/legacy", RectTransform::At({0.5f, 0.0f}, {0, 0}, {180, 180}));
    KeyLabel(few, "Text", "STATS_FEW_CAREERS", 30, ui::Across(190, 100, 200), ui::kMuted,
             HAlign::Center);
    ui.FewCareers = &few;
}

}  // namespace

// The order counts: the window and its StatsPanelUI come first, then the tabs, and only then the
// charts and tables, which are built into those tabs and store their views in the panel.
void BuildStats(SceneObject& canvas, const OfficeContext&) {
    SceneObject& button = ui::DockButton(canvas, "StatsButton", ui::DockSlot::Stats);
    ui::Panel(button, "button_secondary", 30.0f);
    Icon(button, "Icon", "office/chart", RectTransform::Stretch(14.0f));

    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Windows, "StatsPanel", kCard, "STATS_TITLE");
    // The card's parent is what opens and closes, so the card and all that surrounds it show and
    // hide together.
    SceneObject& window = *card.parent();
    auto& stats = window.AddComponent<StatsPanelUI>();
    SceneObject* shown = &window;
    // The dock's button toggles, while the close button below only hides.
    button.AddComponent<engine::Button>().OnClick(
        [shown] { ui::Show(shown, !shown->active_self()); });

    ui::CloseButton(card).OnClick([shown] { ui::Show(shown, false); });

    // The tabs' order is a contract: on_select passes the index to ShowTab, and the contents are
    // built into the same indices at the end of this method.
    stats.TabBar = &ui::Tabs(
        card, {"STATS_TAB_CHARTS", "STATS_TAB_FIGURES", "STATS_TAB_PROJECTS", "STATS_TAB_FAME"},
        {40, 90}, {940, 80}, 16, 28);
    stats.TabBar->on_select = [&stats](int i) { stats.ShowTab(i); };
    for (int i = 0; i < static_cast<int>(stats.Tabs.size()); ++i) {
        SceneObject& tab = card.CreateChild("TabContent" + std::to_string(i));
        tab.rect = ui::Inset(0, 200, 0, 20);
        stats.Tabs[static_cast<std::size_t>(i)] = &tab;
    }

    // Three steps of 195 + 15 = 210 make the width of 630. With 140 kept on the right, the bar
    // starts at 1760 - 140 - 630 = 990, just past the tabs' end at 980.
    SceneObject& ranges = card.CreateChild("Ranges");
    // Left of the close button's corner.
    ranges.rect = RectTransform::At({1.0f, 0.0f}, {-140, 90}, {3 * 210.0f, 80});
    stats.RangeBar = &ranges;
    const char* range_keys[3] = {"STATS_RANGE_7", "STATS_RANGE_30", "STATS_RANGE_ALL"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto& b =
            ui::KeyButton(ranges, "Range" + std::to_string(i), range_keys[i],
                          ui::Cell(static_cast<int>(i), 3, {0, 0}, {195, 80}, 15), "button", 28);
        ui::Fit(*b.object().FindChild("Label")->GetComponent<engine::Text>(), 16);
        // A copy for the handler. The captions in range_keys must keep the order of kRanges, or a
        // button would set another range than it names.
        const int days = StatsPanelUI::kRanges[i];
        b.OnClick([&stats, days] { stats.SetRange(days); });
        stats.RangeButtons[i] = &b;
    }

    const char* chart_keys[4] = {"STATS_CHART_MONEY", "STATS_CHART_FANS", "STATS_CHART_INCOME",
                                 "STATS_CHART_LEVEL"};
    // The charts share the first tab; each index picks the place, the colour, the title and the
    // entry in Charts together.
    for (int i = 0; i < 4; ++i)
        BuildChart(*stats.Tabs[0], stats.Charts[static_cast<std::size_t>(i)], i, chart_keys[i]);
    BuildFigures(*stats.Tabs[1], stats);
    BuildTable(*stats.Tabs[2], stats);
    BuildFame(*stats.Tabs[3], stats);
}

}  // namespace quill::office
