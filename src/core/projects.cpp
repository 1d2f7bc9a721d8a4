// Own projects: developing a game or an app in the work slot until its release, and closing it.
#include "core/game_manager.h"
#include "core/work_slot.h"

namespace quill {

namespace {

// Charged by SkipProject in rockets; it comes from the table shared by the work slot's jobs, so a
// change of price belongs there.
constexpr int kSkipCost = work_slot::kSkipRockets[work_slot::kProject];
// Granted twice over a project's life, in ReleaseProject and again in CloseProject: 500 in total.
constexpr double kProjectExp = 250;

// The wizard's sums: the type and the theme have fixed costs, an item costs by its points.
constexpr double kGamePrice = 30000, kAppPrice = 20000, kThemePrice = 25000;
// A platform worth 3 points costs 30000, while a genre, technology or add-on of the same 3 points
// costs 4500.
constexpr double kPlatformPricePerPoint = 10000, kItemPricePerPoint = 1500;
constexpr int kTypePoints = 20, kThemePoints = 20, kItemPointsPerPoint = 2;

// Runs from ProcessProject once the bar is full. `m` is the model owned by `gm`, so what is
// written here is what gm.SaveGame() stores.
void ReleaseProject(GameManager& gm, GameModel& m) {
    WorkState& work = m.work_info;
    m.project.is_released = true;
    // The sales window in UpdateProjectRevenue is counted from this day, so it has to be set along
    // with is_released.
    m.game_state.latest_project_release_day = m.player_info.day_number;

    work_slot::End(m);
    work.is_project = false;
    work.latest_exp = kProjectExp;
    gm.AddExp(kProjectExp, false);
    work.deadline_complete = true;
    work.latest_money = 0;
    gm.LogProjectEnded(m.project.project_name);

    work_slot::ClearContract(work);
    // The last argument turns off the counter's own save; the SaveGame below covers the whole
    // release at once.
    gm.UpdateQuestCounter("project_complete", 1, false, false);
    gm.SaveGame();
    // Raised after the save, so a listener sees the finished release and anything it changes is
    // not part of that save.
    gm.OnProjectEnded.raise();
    gm.UnlockBusinessmanAchievement();
}

// Script input only: the wizard offers nothing but catalogue items.
void CheckProjectIndices(const GameManager& g, const std::vector<Json>& args) {
    // Malformed input passes through silently here, so that the caller gets one error, from the
    // conversion, and not two different ones.
    if (args.empty() || !args[0].is_object()) return;  // the typed conversion reports it
    ProjectInfo p;
    try {
        // Parsed into a scratch record just to read the indices; the operation gets its own
        // conversion of the same argument.
        FromJson(args[0], p, "argument 1");
    } catch (const RecordFormatError&) {
        return;  // likewise
    }
    const GameDatas& db = g.Database();
    // The size is widened to a signed type before 1 is taken off, so an empty catalogue prints
    // "0..-1" and not a huge unsigned number.
    const auto check = [](int value, std::size_t size, const char* what) {
        if (value < 0 || static_cast<std::size_t>(value) >= size) {
            throw OperationError(std::string(what) + " " + std::to_string(value) +
                                 " is out of range 0.." +
                                 std::to_string(static_cast<long long>(size) - 1));
        }
    };
    // project_type is left out because it indexes no list: GetProjectStepPrice takes 0 as a game
    // and any other value as an app.
    check(p.project_platform, db.Platforms.size(), "project_platform");
    check(p.project_genre, db.Genres.size(), "project_genre");
    check(p.project_theme, db.Themes.size(), "project_theme");
    check(p.project_tech, db.Techologies.size(), "project_tech");
    check(p.project_other, db.Other.size(), "project_other");
}

}  // namespace

// The meaning of `value` depends on the step: the project type for the type step, an item's points
// for the others. The theme step ignores it.
double GameManager::GetProjectStepPrice(int step, int value) const {
    switch (step) {
        case kProjectStepType:
            return value == 0 ? kGamePrice : kAppPrice;
        case kProjectStepTheme:
            return kThemePrice;
        case kProjectStepPlatform:
            return kPlatformPricePerPoint * value;
        default:
            return kItemPricePerPoint * value;
    }
}

int GameManager::GetProjectStepPoints(int step, int value) const {
    if (step == kProjectStepType || step == kProjectStepTheme)
        return step == kProjectStepType ? kTypePoints : kThemePoints;
    // Platforms are dearer per point but count like any other item here: 3 points of any of them
    // add 6 to the work.
    return kItemPointsPerPoint * value;
}

namespace {
// Each step of the wizard with the value it is priced by: the type, or an item's points.
template <class Fn>
void ForEachProjectStep(const GameDatas& db, const ProjectInfo& p, Fn fn) {
    // An index outside its list counts as 0 points, so that step adds nothing to either the price
    // or the work. Callers that need an error must check the indices first, as CheckProjectIndices
    // does.
    const auto points = [&db](int category, int item) {
        const auto& list = db.Category(category);
        return item >= 0 && static_cast<std::size_t>(item) < list.size()
                   ? list[static_cast<std::size_t>(item)].PointsNeed
                   : 0;
    };
    // The first argument of points() is the catalogue category: 0 platforms, 1 genres, 2
    // technologies, 3 add-ons. It is a different numbering from the kProjectStep constants.
    fn(GameManager::kProjectStepType, p.project_type);
    fn(GameManager::kProjectStepPlatform, points(0, p.project_platform));
    fn(GameManager::kProjectStepGenre, points(1, p.project_genre));
    fn(GameManager::kProjectStepTheme, 0);
    fn(GameManager::kProjectStepTech, points(2, p.project_tech));
    fn(GameManager::kProjectStepAddon, points(3, p.project_other));
}
}  // namespace

// Example: a game on a 3-point platform with a 2-point genre, 4-point technology and 1-point
// add-on costs 30000 + 30000 + 3000 + 25000 + 6000 + 1500 = 95500.
double GameManager::GetProjectPrice(const ProjectInfo& project) const {
    double price = 0;
    ForEachProjectStep(game_database, project,
                       [&](int step, int value) { price += GetProjectStepPrice(step, value); });
    return price;
}

// The same example project needs 20 + 6 + 4 + 20 + 8 + 2 = 60 points of work.
int GameManager::GetProjectPoints(const ProjectInfo& project) const {
    int points = 0;
    ForEachProjectStep(game_database, project,
                       [&](int step, int value) { points += GetProjectStepPoints(step, value); });
    return points;
}

// Every refusal comes before the first change, so a result other than Done leaves the game as it
// was.
Purchase GameManager::BuyProject(const ProjectInfo& project) {
    if (game_data.work_info.work_started) return Purchase::Busy;
    // One project at a time: the one on sale is closed first.
    if (game_data.project.is_released) return Purchase::Owned;
    ProjectInfo p = project;
    // Price and points are worked out again from the catalogue; whatever the caller put in those
    // two fields is overwritten.
    p.project_price = GetProjectPrice(project);
    p.project_points = GetProjectPoints(project);
    if (p.project_price > game_data.player_info.money) return Purchase::NoMoney;
    // Must stay a named variable: it then lives until the return and spans the payment, where a
    // temporary would end on this line.
    const MoneyFlowScope flow(*this, MoneyFlow::Projects);
    AddMoney(-p.project_price, false);
    // StartProject saves, so the payment above and the new project land in the same save.
    StartProject(p);
    return Purchase::Done;
}

// Takes no money and does not look at the slot; BuyProject does both before calling. The previous
// project's record is replaced here.
void GameManager::StartProject(const ProjectInfo& project_info) {
    game_data.project = project_info;
    WorkState& work = game_data.work_info;
    work_slot::Begin(game_data);
    work.is_project = true;
    work.current_points = 0;
    // The amount of work is taken from the record as given. With 0 points the first ProcessProject
    // call releases the project.
    work.max_points = project_info.project_points;

    LogProjectStarted(game_data.project.project_name);
    SaveGame();
    OnProjectStarted.raise();
}

// One work tick. The bar is tested before points are added, so the release comes on the tick after
// it fills: with 58 of 60 and a tick of 5 the bar shows 63, and the next call releases.
void GameManager::ProcessProject() {
    WorkState& work = game_data.work_info;
    if (work.current_points >= work.max_points) {
        ReleaseProject(*this, game_data);
        return;
    }
    // Nothing in the room speeds a project up, and the bar may overshoot on the last tick.
    work.current_points += work_slot::BaseTickPoints(game_data, GetGeneralPlayerState());
    OnProjectProcess.raise();
}

void GameManager::SkipProject(bool for_ads) {
    // This path just starts the video: no rockets are taken and no points are added before the
    // return.
    if (for_ads) {
        _ShowRewardedVideo("skip_project");
        LogAdsBoost();
        return;
    }
    AddDiamonds(-kSkipCost, false);
    _CompleteSkipProject(true);
    LogRocketBoost();
}

// Adds points but never releases the project itself; if the bar is now full, the next
// ProcessProject call does that.
void GameManager::_CompleteSkipProject(bool is_full_skip) {
    work_slot::AddSkipPoints(game_data.work_info, is_full_skip);
    UpdateQuestCounter("work_speedup", 1, false, false);
    SaveGame();
    OnProjectProcess.raise();
}

void GameManager::CloseProject() {
    // The record stays readable (name, score, installs, revenue) until the next project.
    AddExp(kProjectExp, false);
    // Has to come before the flag is cleared below, since the flag decides whether there is a sale
    // to record. A project closed already is not recorded again.
    if (game_data.project.is_released) _RecordClosedProject();
    game_data.project.is_released = false;
    SaveGame();
}

void GameManager::_BindProjectsOperations(OperationTable& t) {
    // The four operations that take a ProjectInfo share one index check, because pricing alone
    // would quietly count a wrong index as 0 points.
    t.Bind("StartProject", &GameManager::StartProject, CheckProjectIndices);
    t.Bind("GetProjectPrice", &GameManager::GetProjectPrice, CheckProjectIndices);
    t.Bind("GetProjectPoints", &GameManager::GetProjectPoints, CheckProjectIndices);
    t.Bind("BuyProject", &GameManager::BuyProject, CheckProjectIndices);
    t.Bind("ProcessProject", &GameManager::ProcessProject);
    t.Bind("SkipProject", &GameManager::SkipProject);
    t.Bind("_CompleteSkipProject", &GameManager::_CompleteSkipProject);
    t.Bind("CloseProject", &GameManager::CloseProject);
}

}  // namespace quill
