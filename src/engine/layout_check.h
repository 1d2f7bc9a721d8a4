// The layout check: labels that do not fit or read poorly, what covers what, bare windows.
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
// button, or any object inside another, is part of it and not counted against it. A panel in
// use (over the last one that takes the whole canvas) must not be drawn over by a later one:
// a label or button under a later panel's label, button or opaque picture is named with what
// covers it (a notice over its window, a pop-up over the dock). A window over its dimmer whose
// card, a large field in it or a tab's page is more than two thirds bare is named with the
// window.
// Given the rendered picture of the same moment, also one line for every label of a panel in
// use (not under a later window's dimmer) whose text reads at less than 4.5:1 against what is
// drawn under its glyphs: each colour that fills a good share of its text's area between them.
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
