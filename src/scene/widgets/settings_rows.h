// The settings the menu and the pause menu both offer: each step is saved at once, and each
// value reads the same in both.
#pragma once

#include <string>

namespace quill {

class GameManager;

// The label key of the window mode's value.
const char* WindowModeKey(bool fullscreen);
// The interface size and the need colours.
void StepUiScale(GameManager& gm);
void StepNeedPalette(GameManager& gm);
std::string UiScaleText(const GameManager& gm);  // "125 %"
const char* NeedPaletteKey(const GameManager& gm);
// The language and the number notation.
void StepLanguage(GameManager& gm);
void StepNotation(GameManager& gm);
// The current language's own name ("English", "Русский").
std::string LanguageText();
// A sample figure in the chosen notation ("1,234,567" or "1.23 M").
std::string NotationText();

}  // namespace quill
