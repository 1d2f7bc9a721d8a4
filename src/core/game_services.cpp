// Game services: sign-in, the cloud copy of the saved game, achievements and leaderboards.
#include "core/game_manager.h"

namespace quill {

void GameManager::_StartServices() {}
void GameManager::_PumpServices() {}
void GameManager::SaveToCloud() {}

}  // namespace quill
