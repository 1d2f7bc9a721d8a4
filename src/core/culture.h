// Number and date formats of the system's culture (ru-RU for Russian, en-US otherwise).
#pragma once

#include <optional>
#include <string>

#include "platform/platform.h"

namespace quill {

enum class Culture { EnUS, RuRU };

// The culture follows the device's system language, not the game's language.
Culture CurrentCulture();

// "N0": rounded to an integer (halves away from zero), grouped by thousands.
std::string FormatN0(double value, Culture culture = CurrentCulture());
// A number as plain text in the culture, without group separators ("1500", "0.5" / "0,5").
std::string NumberText(double value, Culture culture = CurrentCulture());
// The general date-time format: en-US "12/23/2026 6:33:34 PM", ru-RU "23.12.2026 18:33:34".
std::string FormatDateTime(const engine::DateTime& t, Culture culture = CurrentCulture());
std::optional<engine::DateTime> ParseDateTime(const std::string& text,
                                              Culture culture = CurrentCulture());

}  // namespace quill
