// Research: points earned over time, items opened by working them off in the work slot.
#include "core/culture.h"
#include "core/game_manager.h"
#include "core/work_slot.h"

namespace quill {

namespace {

// Runs a research item as a job in the work slot that contracts also use. BuyResearch checks the
// offer, takes money and research points, and calls StartResearch; ProcessResearch then adds
// points tick by tick until EndResearch records the item as opened. The category and item numbers
// in the work state tie these steps together, so they must stay unchanged while the job runs.
// IsResearchOffered reads the list of opened items to decide what is shown next.
constexpr int kSkipCost = work_slot::kSkipRockets[work_slot::kResearch];
constexpr int kPostersBonus = 5;
constexpr double kResearchBuyExp = 20;

std::string ResearchId(int category, int item) {
    // The item comes before the category in the text, the reverse of the parameter order.
    return "Research #" + NumberText(item) + " in Category #" + NumberText(category);
}

const ResearchDetail& Item(const GameDatas& db, int category, int item) {
    // An item outside the category throws here; a negative number turns into a huge index and
    // throws too.
    return db.Category(category).at(static_cast<std::size_t>(item));
}

void EndResearch(GameManager& gm, GameModel& m) {
    WorkState& work = m.work_info;
    const ResearchDetail& item = Item(gm.Database(), work.res_cat_id, work.res_item_id);
    gm.LogResearchEnded(ResearchId(work.res_cat_id, work.res_item_id));

    work_slot::End(m);
    work.is_research = false;
    // The experience equals the points the item needed, so an item of 40 points gives 40.
    work.latest_exp = item.PointsNeed;
    gm.AddExp(work.latest_exp, false);
    work.deadline_complete = true;
    work.latest_money = 0;

    // Opened items are never offered again, so no earlier entry is looked for.
    m.research.list.push_back(RI_Value{work.res_cat_id, work.res_item_id, true, 0});

    work_slot::ClearContract(work);
    gm.UpdateQuestCounter("research_complete", 1, false, false);
    // The save comes before the event, so listeners run when the opened item is already kept.
    gm.SaveGame();
    gm.OnResearchEnded.raise();
}

}  // namespace

void GameManager::AddResearchPoints(int points) {
    // Every caller saves afterwards.
    game_data.research.points += points;
    OnResPointsAdded.raise();
    UpdateQuestCounter("rpoints_taked", points, false, false);
}

void GameManager::StartResearch(int category, int item) {
    // Looking the item up first means a bad number throws before the work state is touched.
    const ResearchDetail& detail = Item(game_database, category, item);
    WorkState& work = game_data.work_info;
    work.res_cat_id = category;
    work.res_item_id = item;

    work_slot::Begin(game_data);
    work.is_research = true;
    work_slot::ClearContract(work);
    work.contract_deadline = 0;

    // Progress starts from zero, and the goal is the same number that BuyResearch takes in
    // research points.
    work.current_points = 0;
    work.max_points = detail.PointsNeed;

    LogResearchStarted(ResearchId(category, item));
    SaveGame();
    OnResearchStarted.raise();
}

void GameManager::ProcessResearch() {
    WorkState& work = game_data.work_info;
    // The goal is tested before points are added, so the job ends one call after reaching it. With
    // a goal of 40 and 15 a tick, the third call makes 45 and the fourth ends the job.
    if (work.current_points >= work.max_points) {
        EndResearch(*this, game_data);
        return;
    }
    // No clamping: the last tick may overshoot, the next one ends the job.
    work.current_points += work_slot::BaseTickPoints(game_data, GetGeneralPlayerState());
    // The posters add a flat 5 on each tick, on top of the base: 12 becomes 17.
    if (game_data.game_state.has_posters) work.current_points += kPostersBonus;
    OnResearchProcess.raise();
}

void GameManager::SkipResearch(bool for_ads) {
    // The video path returns early, so no rockets are taken for it.
    if (for_ads) {
        _ShowRewardedVideo("skip_research");
        LogAdsBoost();
        return;
    }
    // The rockets are taken before the skip is applied, because the save inside it then keeps
    // both.
    AddDiamonds(-kSkipCost, false);
    _CompleteSkipResearch(true);
    LogRocketBoost();
}

void GameManager::_CompleteSkipResearch(bool is_full_skip) {
    // Only the progress changes here; the job itself is ended by ProcessResearch once the goal is
    // reached.
    work_slot::AddSkipPoints(game_data.work_info, is_full_skip);
    UpdateQuestCounter("work_speedup", 1, false, false);
    SaveGame();
    OnResearchProcess.raise();
}

Purchase GameManager::BuyResearch(int category, int item) {
    if (const Offer o = GetOffer(ResearchOffer(category), item); o.state != Purchase::Done)
        return o.state;
    const ResearchDetail& d = game_database.Category(category)[static_cast<std::size_t>(item)];
    const MoneyFlowScope flow(*this, MoneyFlow::Research);
    AddMoney(-d.MoneyNeed, false);
    game_data.research.points -= d.PointsNeed;
    AddExp(kResearchBuyExp, false);
    // StartResearch saves, so it comes last and the costs are stored together with the started
    // job.
    StartResearch(category, item);
    return Purchase::Done;
}

bool GameManager::IsResearchOffered(int category, int item) const {
    const auto& list = game_database.Category(category);
    if (item < 0 || static_cast<std::size_t>(item) >= list.size()) return false;
    const auto opened = [this, category](int i) {
        // An entry in the list counts only if it is marked as opened.
        for (const RI_Value& r : game_data.research.list)
            if (r.is_opened && r.category_id == category && r.item_id == i) return true;
        return false;
    };
    if (opened(item)) return false;
    int before = 0;
    // Counts the unopened items ahead of this one. If three were shown and items 0 and 2 were
    // opened, item 4 has two ahead (1 and 3) and is offered, while item 5 has three and is not.
    for (int i = 0; i < item; ++i) before += !opened(i);
    return before < kResearchShown;
}

void GameManager::_BindResearchOperations(OperationTable& t) {
    t.Bind("AddResearchPoints", &GameManager::AddResearchPoints);
    // Any category number past the technologies means the add-ons, so only the item is checked.
    const auto item = [](const GameManager& g, const std::vector<Json>& args) {
        // A category that is not an integer is left for the argument conversion to report, as that
        // runs after this check.
        if (args.size() < 2 || !args[0].is_number_integer()) return;
        const int category = args[0].get<int>();
        OperationTable::IndexIn(
            1,
            [category](const GameManager& gm) { return gm.Database().Category(category).size(); },
            "research item")(g, args);
    };
    t.Bind("StartResearch", &GameManager::StartResearch, item);
    t.Bind("BuyResearch", &GameManager::BuyResearch, item);
    t.Bind("ProcessResearch", &GameManager::ProcessResearch);
    t.Bind("SkipResearch", &GameManager::SkipResearch);
    t.Bind("_CompleteSkipResearch", &GameManager::_CompleteSkipResearch);
}

}  // namespace quill
