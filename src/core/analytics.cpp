// Analytics and attribution events: one operation per game moment, fire and forget.
#include "core/culture.h"
#include "core/game_manager.h"
#include "services/services.h"

namespace quill {

// Sends game moments to two optional services, analytics and attribution. Each Log method only
// picks names and parameters and hands them to _Report, which passes the event to whichever
// service exists. Activation and attribution start are separate entry points that read their ids
// from the service configuration. Nothing is returned to the caller, so a missing service or token
// simply means that nothing is sent there.
void GameManager::_AnalyticsAppActive() {
    if (!services_ || !services_->analytics) return;
    auto& analytics = *services_->analytics;
    if (analytics.IsInitialized()) {
        analytics.ActivateApp();
        return;
    }
    // The manager may be gone (a reload) by the time the SDK answers.
    analytics.Initialize(services_->config.analytics_app_id.value_or(""), [] {
        // The callback captures nothing and asks for the current manager instead, so after a
        // reload the new instance is the one used. Its services are checked again because they
        // need not be those seen when initialization began.
        if (GameManager* gm = Instance(); gm && gm->services_ && gm->services_->analytics)
            gm->services_->analytics->ActivateApp();
    });
}

void GameManager::_StartAttribution() {
    if (!services_ || !services_->attribution) return;
    const auto& config = services_->config;
    // Without an app token attribution is not started. An unset sandbox flag counts as false and
    // therefore selects Production, so a test setup has to set it explicitly.
    if (!config.attribution_app_token) return;
    services_->attribution->Start(*config.attribution_app_token,
                                  config.attribution_sandbox.value_or(false)
                                      ? services::AttributionEnvironment::Sandbox
                                      : services::AttributionEnvironment::Production);
}

// The two services are handled independently, so a missing one does not stop the other. The event
// name, params and value go only to analytics; attribution_key is used only to look up the token,
// and attribution_params travel with it. The event name and the key may therefore differ, and
// changing one leaves the other service's reporting untouched.
void GameManager::_Report(const std::string& event, const services::Parameters& params,
                          std::optional<double> value, const std::string& attribution_key,
                          const std::map<std::string, std::string>& attribution_params) {
    if (!services_) return;
    if (services_->analytics) services_->analytics->LogEvent(event, params, value);
    if (services_->attribution) {
        // An event without a configured token is not sent; the token is never logged.
        if (auto token = services_->config.EventToken(attribution_key))
            services_->attribution->TrackEvent({*token, attribution_params});
    }
}

// The same level goes out under two parameter names: fb_level for analytics and level for
// attribution.
void GameManager::LogAchieveLevelEvent(const std::string& level) {
    _Report("fb_mobile_level_achieved", {{"fb_level", level}}, std::nullopt, "achieve_level",
            {{"level", level}});
}

void GameManager::LogCompleteRegistrationEvent(const std::string& registrationMethod) {
    _Report("fb_mobile_complete_registration", {{"fb_registration_method", registrationMethod}},
            std::nullopt, "complete_registration", {});
}

// The success flag is sent as the integer 1 or 0, not as a bool or text. Attribution gets the bare
// event with no parameters, so content and outcome reach analytics alone.
void GameManager::LogCompleteTutorialEvent(const std::string& contentData,
                                           const std::string& contentId, bool success) {
    _Report("fb_mobile_tutorial_completion",
            {{"fb_content", contentData},
             {"fb_content_id", contentId},
             {"fb_success", std::int64_t{success ? 1 : 0}}},
            std::nullopt, "complete_tutorial", {});
}

// The amount is sent in two forms: as the numeric event value for analytics, and as text through
// NumberText for attribution, whose parameters are a map of strings. The content fields go to
// analytics only.
void GameManager::LogSpendCreditsEvent(const std::string& contentData, const std::string& contentId,
                                       const std::string& contentType, double totalValue) {
    _Report("fb_mobile_spent_credits",
            {{"fb_content", contentData},
             {"fb_content_id", contentId},
             {"fb_content_type", contentType}},
            totalValue, "spend_credits", {{"credits", NumberText(totalValue)}});
}

void GameManager::LogUnlockAchievementEvent(const std::string& description) {
    _Report("fb_mobile_achievement_unlocked", {{"fb_description", description}}, std::nullopt,
            "unlock_achievement", {{"description", description}});
}

// Analytics names the parameter character_skin, while attribution names it skin.
void GameManager::LogCharacterSelectedEvent(const std::string& character_skin) {
    _Report("character_selected", {{"character_skin", character_skin}}, std::nullopt,
            "character_selected", {{"skin", character_skin}});
}

// The project name reaches analytics only; attribution counts the start without knowing which
// project it was.
void GameManager::LogProjectStarted(const std::string& project_name) {
    _Report("project_started", {{"project_name", project_name}}, std::nullopt, "project_started",
            {});
}

void GameManager::LogProjectEnded(const std::string& project_name) {
    _Report("project_ended", {{"project_name", project_name}}, std::nullopt, "project_ended", {});
}

// The work_id parameter is what marks a work_started event as a contract, since LogEduStarted
// sends the same event name with edu_id.
void GameManager::LogWorkStarted(const std::string& work_id) {
    _Report("work_started", {{"work_id", work_id}}, std::nullopt, "work_started", {});
}

void GameManager::LogWorkEnded(const std::string& work_id) {
    _Report("work_ended", {{"work_id", work_id}}, std::nullopt, "work_ended", {});
}

void GameManager::LogEduStarted(const std::string& edu_id) {
    // The education start shares its event name with the contract start.
    _Report("work_started", {{"edu_id", edu_id}}, std::nullopt, "edu_started", {});
}

// Unlike the start, the end has an event name of its own. Pairing education starts with ends in
// analytics means matching work_started events that carry edu_id against edu_ended.
void GameManager::LogEduEnded(const std::string& edu_id) {
    _Report("edu_ended", {{"edu_id", edu_id}}, std::nullopt, "edu_ended", {});
}

void GameManager::LogResearchStarted(const std::string& research_id) {
    _Report("research_started", {{"research_id", research_id}}, std::nullopt, "research_started",
            {});
}

void GameManager::LogResearchEnded(const std::string& research_id) {
    _Report("research_ended", {{"research_id", research_id}}, std::nullopt, "research_ended", {});
}

// The parameter is the constant text "true", not a bool; the event itself is the information.
void GameManager::LogAdsBoost() {
    _Report("ads_boost", {{"boosted", "true"}}, std::nullopt, "ads_boost", {});
}

void GameManager::LogRocketBoost() {
    _Report("rocket_boost", {{"boosted", "true"}}, std::nullopt, "rocket_boost", {});
}

// The caller supplies the day count already formatted as text, and both services receive it
// unchanged.
void GameManager::LogDaysInGame(const std::string& days) {
    _Report("days_in_game", {{"days", days}}, std::nullopt, "days_in_game", {{"days", days}});
}

// The analytics name is completed_quest but the token is looked up under quest_complete, so the
// configuration must use the second spelling.
void GameManager::LogQuestComplete(const std::string& quest) {
    _Report("completed_quest", {{"quest", quest}}, std::nullopt, "quest_complete",
            {{"quest", quest}});
}

// Each operation name is a plain string beside a member pointer, and the compiler does not check
// that the two agree. A new Log method needs its own line here to be reachable by name through
// this table. _Report and the two startup methods are not bound here.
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
