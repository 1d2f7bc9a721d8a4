// Rewarded videos and the reminder notification.
#include "core/game_manager.h"

namespace quill {

void GameManager::_InitializeAds() {}
void GameManager::_ScheduleReminder() {}

}  // namespace quill
