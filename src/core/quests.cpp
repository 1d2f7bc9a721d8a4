// The quest chain: counting actions toward the current quest and paying its reward.
#include <algorithm>
#include <climits>

#include "core/culture.h"
#include "core/game_manager.h"

namespace quill {

namespace {

// The current catalogue entry, or nothing before the chain starts and past its end.
const QuestItem* CurrentQuest(const GameModel& m, const GameDatas& db) {
    const int index = m.quest_state.current_quest;
    if (index < 0 || static_cast<std::size_t>(index) >= db.QuestsDB.size()) return nullptr;
    return &db.QuestsDB[static_cast<std::size_t>(index)];
}

}  // namespace

void GameManager::UpdateQuestCounter(const std::string& quest_type, int add_counter, bool max,
                                     bool save) {
    // Every reported action also feeds the statistics, whatever the current quest.
    SetPlayerGlobalStats(quest_type, add_counter);
    const QuestItem* quest = CurrentQuest(game_data, game_database);
    if (!quest || quest->type != quest_type) return;
    const int amount = max ? quest->counter_max : add_counter;
    auto& counter = game_data.quest_state.cuest_counter;
    const long long sum = static_cast<long long>(counter) + amount;
    counter = static_cast<int>(std::clamp<long long>(sum, INT_MIN, quest->counter_max));
    if (save) SaveGame();
}

void GameManager::CompleteCurrentQuest() {
    const QuestItem* quest = CurrentQuest(game_data, game_database);
    if (!quest) return;
    // A reward may count toward this quest itself; the counter is reset right after anyway.
    const MoneyFlowScope flow(*this, MoneyFlow::Quests);
    if (quest->add_money > 0) AddMoney(quest->add_money, false);
    if (quest->add_rockets > 0) AddDiamonds(quest->add_rockets, false);
    if (quest->add_exp > 0) AddExp(quest->add_exp, false);
    const int completed = game_data.quest_state.current_quest;
    game_data.quest_state.cuest_counter = 0;
    game_data.quest_state.current_quest = completed + 1;
    UpdateQuestCounter("quests_complete", 1, false, false);
    LogQuestComplete(NumberText(completed));
    SaveGame();
}

bool GameManager::IsQuestOffered() const {
    const int index = game_data.quest_state.current_quest;
    return index >= 0 && static_cast<std::size_t>(index) + 1 < game_database.QuestsDB.size();
}

Purchase GameManager::CollectQuestReward() {
    if (!IsQuestOffered()) return Purchase::NotOffered;
    const QuestItem* quest = CurrentQuest(game_data, game_database);
    if (game_data.quest_state.cuest_counter < quest->counter_max) return Purchase::Locked;
    CompleteCurrentQuest();
    return Purchase::Done;
}

void GameManager::_BindQuestsOperations(OperationTable& t) {
    t.Bind("UpdateQuestCounter", &GameManager::UpdateQuestCounter);
    t.Bind("CompleteCurrentQuest", &GameManager::CompleteCurrentQuest);
    t.Bind("IsQuestOffered", &GameManager::IsQuestOffered);
    t.Bind("CollectQuestReward", &GameManager::CollectQuestReward);
}

}  // namespace quill
