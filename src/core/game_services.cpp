// Game services: sign-in, the cloud copy of the saved game, achievements and leaderboards.
#include "core/game_manager.h"
#include "services/services.h"

namespace quill {

void GameManager::_StartServices() {
    _AnalyticsAppActive();
    _StartAttribution();
}

void GameManager::_PumpServices() {
    if (services_) services_->Pump();
}
void GameManager::SaveToCloud() {}

}  // namespace quill
