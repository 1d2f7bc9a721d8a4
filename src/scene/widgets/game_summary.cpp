// The figures of one saved game, and the card that shows them.
#include "scene/widgets/game_summary.h"

#include "core/culture.h"
#include "scene/widgets/ui_kit.h"

namespace quill::ui {

namespace {

// A date another device wrote in its own culture is shown as it was written.
std::string SavedText(const std::string& saved) {
    // Turns a game's progress into four texts and writes them on the labels of a summary card.
    // GameSummaryCard builds the card with its captions and returns the labels for ShowGame to
    // fill. Texts and labels are matched by index alone, so both must keep the order day, level,
    // money, saved.
    if (saved.empty()) return "-";
    const auto at = ParseDateTime(saved);
    return at ? FormatDateTime(*at) : saved;
}

}  // namespace

std::array<std::string, 4> GameSummaryTexts(const GameProgress& game) {
    return {FormatN0(game.day), FormatN0(game.level), Money(game.money), SavedText(game.saved)};
}

void ShowGame(const GameFigures& figures, const GameProgress& game) {
    const auto texts = GameSummaryTexts(game);
    // The pointers are used unchecked, so the array must come filled, as GameSummaryCard returns
    // it.
    for (std::size_t i = 0; i < figures.size(); ++i) figures[i]->SetText(texts[i]);
}

GameFigures GameSummaryCard(engine::SceneObject& parent, const std::string& name,
                            const std::string& heading_key, engine::Vec2 at) {
    engine::SceneObject& column = Card(parent, name, TopLeft(at, {520, 330}));
    KeyLabel(column, "Heading", heading_key, 36, TopLeft({24, 16}, {472, 50}), kInk,
             engine::HAlign::Center)
        .bold = true;
    const char* const rows[4][2] = {{"Day", "CLOUD_CHOICE_DAY"},
                                    {"Level", "CLOUD_CHOICE_LEVEL"},
                                    {"Money", "CLOUD_CHOICE_MONEY"},
                                    {"Saved", "CLOUD_CHOICE_SAVED"}};
    GameFigures figures{};
    for (int i = 0; i < 4; ++i) {
        // Rows are 60 apart and 50 high: the last starts at 86 + 180 = 266 and ends at 316, inside
        // the card's 330.
        figures[static_cast<std::size_t>(i)] =
            &CaptionFigure(column, rows[i][0], rows[i][1],
                           {28.0f, 86.0f + 60.0f * static_cast<float>(i)}, {464.0f, 50.0f}, 30, 32);
    }
    return figures;
}

}  // namespace quill::ui
