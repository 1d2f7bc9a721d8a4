// The figures of the screens: the player's notation in the current language.
#pragma once

#include <string>

#include "core/culture.h"

namespace quill {

namespace engine {
class Text;
}

// The one format of every figure on screen, as the settings and the string table say now.
std::string FormatFigure(double value, Culture culture = CurrentCulture());
// The same figure in the short notation whatever the player chose: for a box too small for
// the grouped digits.
std::string FormatFigureShort(double value, Culture culture = CurrentCulture());
// Writes `prefix` and the figure on a label; digits that do not fit its box even at the label's
// smallest size read in the short notation instead of cut.
void SetFigure(engine::Text& label, double value, const std::string& prefix = "");
// Whether FormatFigure would now give another text than when last asked: the figure, the
// notation, the language or the culture moved. A label polled each frame formats only then.
class FigureWatch {
  public:
    bool Changed(double value);

  private:
    bool seen_ = false;
    double value_ = 0.0;
    int notation_ = 0;
    int language_ = 0;
    Culture culture_ = Culture::EnUS;
};

}  // namespace quill
