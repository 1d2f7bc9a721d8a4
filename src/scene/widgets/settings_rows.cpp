// The settings the menu and the pause menu both offer.
#include "scene/widgets/settings_rows.h"

#include "core/game_manager.h"
#include "scene/widgets/figures.h"
#include "text/localization_manager.h"

namespace quill {

namespace {

// Shows the notation at work: "1,234,567" grouped, "1.23 M" short.
constexpr double kSampleFigure = 1234567;

}  // namespace

const char* WindowModeKey(bool fullscreen) {
    return fullscreen ? "SETTINGS_FULLSCREEN" : "SETTINGS_WINDOWED";
}

void StepUiScale(GameManager& gm) {
    gm.SetUiScale(GameManager::NextUiScale(gm.UiScale()));
    gm.SaveSettings();
}

void StepNeedPalette(GameManager& gm) {
    gm.SetNeedPalette(gm.Settings().need_palette == 1 ? 0 : 1);
    gm.SaveSettings();
}

std::string UiScaleText(const GameManager& gm) {
    return std::to_string(gm.UiScale()) + " %";
}

const char* NeedPaletteKey(const GameManager& gm) {
    return gm.Settings().need_palette == 1 ? "SETTINGS_PALETTE_SAFE" : "SETTINGS_PALETTE_WARM";
}

void StepLanguage(GameManager& gm) {
    if (LocalizationManager* locale = GameManager::Locale()) {
        const int id = locale->currentLanguageID();
        if (id == 0 || id == 1) {
            const int next = id == 0 ? 1 : 0;
            gm.SetLanguageId(next);
            locale->SetLocalizationID(next);
        }
    }
    gm.SaveSettings();
}

void StepNotation(GameManager& gm) {
    gm.SetNumberNotation(gm.Settings().number_notation == static_cast<int>(Notation::Short)
                             ? static_cast<int>(Notation::Grouped)
                             : static_cast<int>(Notation::Short));
    gm.SaveSettings();
}

std::string LanguageText() {
    const LocalizationManager* locale = GameManager::Locale();
    if (!locale) return std::string(LocalizationManager::kUndefined);
    const auto& languages = locale->languages();
    const int id = locale->currentLanguageID();
    // Only 0 and 1 can be reached from here; a stored ID with no table at its place shows the
    // missing-text word rather than another language's name.
    return id >= 0 && static_cast<std::size_t>(id) < languages.size()
               ? languages[static_cast<std::size_t>(id)].languageString
               : std::string(LocalizationManager::kUndefined);
}

std::string NotationText() {
    return FormatFigure(kSampleFigure);
}

}  // namespace quill
