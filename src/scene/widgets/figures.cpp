// The figures of the screens, in the player's notation and the current language's symbols.
#include "scene/widgets/figures.h"

#include "core/game_manager.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "text/localization_manager.h"

namespace quill {

namespace {

// The short notation's symbols in the current language; none without a string table.
std::string Symbol(int power) {
    // Formats figures in the notation the settings hold, or notation 0 without a manager, with
    // Symbol supplying the signs of the short one. SetFigure tries that text on the label and
    // falls back to the short notation when it does not fit. FigureWatch keeps what the last
    // changed text depended on, so a polled label can skip formatting.
    const LocalizationManager* locale = GameManager::Locale();
    if (!locale) return std::string();
    std::string text = locale->GetText(ShortSymbolKey(power));
    // A string the table lacks becomes no symbol, so its marker never reaches the screen.
    return text == LocalizationManager::kUndefined ? std::string() : text;
}

}  // namespace

std::string FormatFigure(double value, Culture culture) {
    const GameManager* gm = GameManager::Instance();
    const auto notation = static_cast<Notation>(gm ? gm->Settings().number_notation : 0);
    return FormatFigure(value, notation, Symbol, culture);
}

std::string FormatFigureShort(double value, Culture culture) {
    return FormatFigure(value, Notation::Short, Symbol, culture);
}

void SetFigure(engine::Text& label, double value, const std::string& prefix) {
    label.SetText(prefix + FormatFigure(value));
    const engine::RectF box = label.object().LayoutRect();
    // Fitted needs the text already set; a fit that was not measured proves nothing, so the long
    // text stays.
    const engine::TextFit& fit = label.Fitted({box.w, box.h});
    if (fit.measured && !fit.fits) label.SetText(prefix + FormatFigureShort(value));
}

bool FigureWatch::Changed(double value) {
    const GameManager* gm = GameManager::Instance();
    const LocalizationManager* locale = GameManager::Locale();
    const int notation = gm ? gm->Settings().number_notation : 0;
    const int language = locale ? locale->currentLanguageID() : 0;
    const Culture culture = CurrentCulture();
    // Without seen_, a first value equal to the initial fields, such as 0, could pass for
    // unchanged.
    if (seen_ && value == value_ && notation == notation_ && language == language_ &&
        culture == culture_)
        return false;
    seen_ = true;
    value_ = value;
    notation_ = notation;
    language_ = language;
    culture_ = culture;
    return true;
}

}  // namespace quill
