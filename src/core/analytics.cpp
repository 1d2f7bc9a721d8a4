// Analytics and attribution events: one operation per game moment, fire and forget.
#include "core/culture.h"
#include "core/game_manager.h"

namespace quill {

void GameManager::_AnalyticsAppActive() {}

void GameManager::_Report(const std::string& event, const AnalyticsParams& params,
                          std::optional<double> value, const std::string& attribution_key,
                          const AnalyticsParams& attribution_params) {
    (void)event;
    (void)params;
    (void)value;
    (void)attribution_key;
    (void)attribution_params;
}

void GameManager::LogAchieveLevelEvent(const std::string& level) {
    _Report("fb_mobile_level_achieved", {{"fb_level", level}}, std::nullopt,
            "LogAchieveLevelEvent", {{"level", level}});
}

void GameManager::LogCompleteRegistrationEvent(const std::string& registrationMethod) {
    _Report("fb_mobile_complete_registration", {{"fb_registration_method", registrationMethod}},
            std::nullopt, "LogCompleteRegistrationEvent", {});
}

void GameManager::LogCompleteTutorialEvent(const std::string& contentData,
                                           const std::string& contentId, bool success) {
    _Report("fb_mobile_tutorial_completion",
            {{"fb_content", contentData}, {"fb_content_id", contentId},
             {"fb_success", success ? "1" : "0"}},
            std::nullopt, "LogCompleteTutorialEvent", {});
}

void GameManager::LogSpendCreditsEvent(const std::string& contentData,
                                       const std::string& contentId,
                                       const std::string& contentType, double totalValue) {
    _Report("fb_mobile_spent_credits",
            {{"fb_content", contentData}, {"fb_content_id", contentId},
             {"fb_content_type", contentType}},
            totalValue, "LogSpendCreditsEvent", {{"credits", NumberText(totalValue)}});
}

void GameManager::LogUnlockAchievementEvent(const std::string& description) {
    _Report("fb_mobile_achievement_unlocked", {{"fb_description", description}}, std::nullopt,
            "LogUnlockAchievementEvent", {{"description", description}});
}

void GameManager::LogCharacterSelectedEvent(const std::string& character_skin) {
    _Report("character_selected", {{"character_skin", character_skin}}, std::nullopt,
            "LogCharacterSelectedEvent", {{"skin", character_skin}});
}

void GameManager::LogProjectStarted(const std::string& project_name) {
    _Report("project_started", {{"project_name", project_name}}, std::nullopt,
            "LogProjectStarted", {});
}

void GameManager::LogProjectEnded(const std::string& project_name) {
    _Report("project_ended", {{"project_name", project_name}}, std::nullopt, "LogProjectEnded",
            {});
}

void GameManager::LogWorkStarted(const std::string& work_id) {
    _Report("work_started", {{"work_id", work_id}}, std::nullopt, "LogWorkStarted", {});
}

void GameManager::LogWorkEnded(const std::string& work_id) {
    _Report("work_ended", {{"work_id", work_id}}, std::nullopt, "LogWorkEnded", {});
}

void GameManager::LogEduStarted(const std::string& edu_id) {
    // The education start shares its event name with the contract start.
    _Report("work_started", {{"edu_id", edu_id}}, std::nullopt, "LogEduStarted", {});
}

void GameManager::LogEduEnded(const std::string& edu_id) {
    _Report("edu_ended", {{"edu_id", edu_id}}, std::nullopt, "LogEduEnded", {});
}

void GameManager::LogResearchStarted(const std::string& research_id) {
    _Report("research_started", {{"research_id", research_id}}, std::nullopt,
            "LogResearchStarted", {});
}

void GameManager::LogResearchEnded(const std::string& research_id) {
    _Report("research_ended", {{"research_id", research_id}}, std::nullopt, "LogResearchEnded",
            {});
}

void GameManager::LogAdsBoost() {
    _Report("ads_boost", {{"boosted", "true"}}, std::nullopt, "LogAdsBoost", {});
}

void GameManager::LogRocketBoost() {
    _Report("rocket_boost", {{"boosted", "true"}}, std::nullopt, "LogRocketBoost", {});
}

void GameManager::LogDaysInGame(const std::string& days) {
    _Report("days_in_game", {{"days", days}}, std::nullopt, "LogDaysInGame", {{"days", days}});
}

void GameManager::LogQuestComplete(const std::string& quest) {
    _Report("completed_quest", {{"quest", quest}}, std::nullopt, "LogQuestComplete",
            {{"quest", quest}});
}

void GameManager::_BindAnalyticsOperations(OperationTable& t) {
    t.Bind("LogAchieveLevelEvent", &GameManager::LogAchieveLevelEvent);
    t.Bind("LogCompleteRegistrationEvent", &GameManager::LogCompleteRegistrationEvent);
    t.Bind("LogCompleteTutorialEvent", &GameManager::LogCompleteTutorialEvent);
    t.Bind("LogSpendCreditsEvent", &GameManager::LogSpendCreditsEvent);
    t.Bind("LogUnlockAchievementEvent", &GameManager::LogUnlockAchievementEvent);
    t.Bind("LogCharacterSelectedEvent", &GameManager::LogCharacterSelectedEvent);
    t.Bind("LogProjectStarted", &GameManager::LogProjectStarted);
    t.Bind("LogProjectEnded", &GameManager::LogProjectEnded);
    t.Bind("LogWorkStarted", &GameManager::LogWorkStarted);
    t.Bind("LogWorkEnded", &GameManager::LogWorkEnded);
    t.Bind("LogEduStarted", &GameManager::LogEduStarted);
    t.Bind("LogEduEnded", &GameManager::LogEduEnded);
    t.Bind("LogResearchStarted", &GameManager::LogResearchStarted);
    t.Bind("LogResearchEnded", &GameManager::LogResearchEnded);
    t.Bind("LogAdsBoost", &GameManager::LogAdsBoost);
    t.Bind("LogRocketBoost", &GameManager::LogRocketBoost);
    t.Bind("LogDaysInGame", &GameManager::LogDaysInGame);
    t.Bind("LogQuestComplete", &GameManager::LogQuestComplete);
}

}  // namespace quill
