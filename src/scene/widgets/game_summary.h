// What tells one saved game from another: its day, level, money and the date it was saved, as
// the cloud choice, the import confirmation and the backups list show them.
#pragma once

#include <array>
#include <string>

#include "core/game_manager.h"
#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill::ui {

// Day, level, money, date saved.
using GameFigures = std::array<engine::Text*, 4>;
std::array<std::string, 4> GameSummaryTexts(const GameProgress& game);
void ShowGame(const GameFigures& figures, const GameProgress& game);
// A card of 520 × 330 at `at`: its heading and the four captioned figures.
GameFigures GameSummaryCard(engine::SceneObject& parent, const std::string& name,
                            const std::string& heading_key, engine::Vec2 at);

}  // namespace quill::ui
