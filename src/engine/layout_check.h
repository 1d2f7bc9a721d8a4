// The layout check: labels whose text does not fit and labels or buttons that cover each other.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"

namespace quill::engine {

class SceneManager;

// The rendered picture's colour at a canvas point.
using PixelSource = std::function<Color(Vec2 canvas_point)>;

// One line for every shown label whose text does not fit its box even at its smallest size,
// and for every pair of shown labels or buttons of one panel whose drawn areas overlap. A
// panel is a top-level object of a canvas (the HUD, a window, a dialog); a label inside a
// button, or any object inside another, is part of it and not counted against it. A notice
// (a panel that lets taps through) shown over an open window must not cover the window's
// labels or buttons.
// Given the rendered picture of the same moment, also one line for every label of a panel in
// use (not under a later window's dimmer) whose text reads at less than 4.5:1 against what is
// drawn under it: the commonest colour of its text's area that is not the text's own.
std::vector<std::string> CheckLayout(const SceneManager& scenes,
                                     const PixelSource* pixels = nullptr);

// One line for every shown, interactable button of the panels in use (those of the last open
// window, or all) that is smaller than `least` canvas pixels either way and whose reach, its
// rectangle widened to `least` about its middle (Engine::ButtonInReach), is shared with another
// button's: a finger could not surely tap it.
std::vector<std::string> CheckTapReach(const SceneManager& scenes, float least);

// The contrast of two opaque colours, 1 to 21, as the web's accessibility guidelines measure it.
float ContrastRatio(const Color& a, const Color& b);

}  // namespace quill::engine
