// Number and date formats of the system's culture (ru-RU for Russian, en-US otherwise).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"

namespace quill {

enum class Culture { EnUS, RuRU };

// The culture follows the device's system language, not the game's language.
Culture CurrentCulture();

// "N0": rounded to an integer (halves away from zero), grouped by thousands.
std::string FormatN0(double value, Culture culture = CurrentCulture());

// How the player chose to see figures: grouped as N0 (the default) or short.
enum class Notation { Grouped = 0, Short = 1 };
// The named powers of a thousand short notation uses, 10^3 up to 10^33.
inline constexpr int kShortSymbols = 11;
// The string-table key of the symbol of 1000^power (1..kShortSymbols).
std::string ShortSymbolKey(int power);
// Three significant digits and the symbol of the power of a thousand ("1.23 K", "45.6 Qa");
// N0 below a thousand; past the last symbol, or with no symbol to hand, scientific
// ("1.23e45"). `symbol` gives the symbol of a power, empty when it has none.
std::string FormatShort(double value, const std::function<std::string(int power)>& symbol,
                        Culture culture = CurrentCulture());
// A figure on screen in `notation`: N0, or short with the symbols `symbol` gives. Saved files
// and analytics keep N0.
std::string FormatFigure(double value, Notation notation,
                         const std::function<std::string(int power)>& symbol,
                         Culture culture = CurrentCulture());
// A number as plain text in the culture, without group separators ("1500", "0.5" / "0,5").
std::string NumberText(double value, Culture culture = CurrentCulture());
// A percentage as the culture writes it: en-US "0.1%", ru-RU "0,1 %" (a no-break space).
std::string PercentText(double percent, Culture culture = CurrentCulture());
// The general date-time format: en-US "12/23/2026 6:33:34 PM", ru-RU "23.12.2026 18:33:34".
std::string FormatDateTime(const engine::DateTime& t, Culture culture = CurrentCulture());
std::optional<engine::DateTime> ParseDateTime(const std::string& text,
                                              Culture culture = CurrentCulture());

}  // namespace quill
