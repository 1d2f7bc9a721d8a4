// The day clock: 240-second days, the 4-second state tick and the trends' redraw.
#include "core/game_manager.h"

namespace quill {

void GameManager::_UpdateGameTime(float dt) {
    auto& player = game_data.player_info;
    if (player.time < 240) {
        player.time += dt;
    } else {
        player.time = 0;
        ++player.day_number;
        SaveGame();
        OnDayChanged.raise();
    }
}

}  // namespace quill
