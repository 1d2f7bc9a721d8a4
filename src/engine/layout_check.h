// The layout check: labels whose text does not fit and labels or buttons that cover each other.
#pragma once

#include <string>
#include <vector>

namespace quill::engine {

class SceneManager;

// One line for every shown label whose text does not fit its box even at its smallest size,
// and for every pair of shown labels or buttons of one panel whose drawn areas overlap. A
// panel is a top-level object of a canvas (the HUD, a window, a dialog); a label inside a
// button, or any object inside another, is part of it and not counted against it. A notice
// (a panel that lets taps through) shown over an open window must not cover the window's
// labels or buttons.
std::vector<std::string> CheckLayout(const SceneManager& scenes);

}  // namespace quill::engine
