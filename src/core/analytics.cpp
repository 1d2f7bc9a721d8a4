// Analytics and attribution events.
#include "core/game_manager.h"

namespace quill {

void GameManager::_AnalyticsAppActive() {}

}  // namespace quill
