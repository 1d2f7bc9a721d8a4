// Line breaking and fitting in the shipped fonts. Fonts are opened once a size and kept for
// the whole run, shared by the renderer and by every label that measures itself.
#include "engine/text_layout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "engine/assets.h"
#include "platform/platform.h"

namespace quill::engine {

namespace {

class Fonts final {
  public:
    Fonts() {
        if (TTF_Init() != 0)
            DiagnosticLog::Error(std::string("Fonts unavailable: ") + TTF_GetError());
    }
    ~Fonts() {
        for (auto& [key, font] : fonts_) {
            if (font) TTF_CloseFont(font);
        }
        TTF_Quit();
    }
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    TTF_Font* At(int size, bool bold) {
        size = std::clamp(size, 4, 400);
        const auto key = std::make_pair(size, bold);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        // Each file is opened once and mapped; every size reads from the mapping, which holds in
        // memory only the tables and glyphs read.
        auto file = files_.find(bold);
        if (file == files_.end()) {
            MappedFile data(AssetPath(bold ? kBoldFont : kRegularFont));
            if (!data.empty()) file = files_.emplace(bold, std::move(data)).first;
        }
        TTF_Font* font =
            file == files_.end()
                ? nullptr
                : TTF_OpenFontRW(SDL_RWFromConstMem(file->second.data(),
                                                    static_cast<int>(file->second.size())),
                                 1, size);
        if (!font && !missing_logged_) {
            missing_logged_ = true;
            DiagnosticLog::Error(std::string("Font not loaded: ") +
                                 (bold ? kBoldFont : kRegularFont) + ": " + TTF_GetError());
        }
        // A failure is not kept: the assets' folder may be set only later.
        if (font) fonts_[key] = font;
        return font;
    }

  private:
    std::map<bool, MappedFile> files_;  // before the fonts that read from them
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    bool missing_logged_ = false;
};

const char* const kEllipsis = "\xE2\x80\xA6";

int Measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

void DropLastCharacter(std::string& s) {
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}

void Finish(TextLayout& layout) {
    layout.width = 0;
    for (const auto& line : layout.lines) layout.width = std::max(layout.width, line.width);
    layout.height = layout.line_skip * static_cast<int>(layout.lines.size());
}

// Cuts the line's end so that it and an ellipsis stay within `max_width`.
void Ellipsize(TextLine& line, int max_width, int size) {
    while (!line.pieces.empty()) {
        TextPiece& last = line.pieces.back();
        while (!last.text.empty() && last.text.back() == ' ') last.text.pop_back();
        if (last.text.empty()) {
            line.pieces.pop_back();
            continue;
        }
        TTF_Font* font = FontAt(size, last.bold);
        const int w = last.x + Measure(font, last.text + kEllipsis);
        if (w <= max_width) {
            last.text += kEllipsis;
            line.width = w;
            return;
        }
        DropLastCharacter(last.text);
    }
    line.pieces.push_back({kEllipsis, false, 0});
    line.width = Measure(FontAt(size, false), kEllipsis);
}

bool Inside(const TextLayout& layout, float box_w, float box_h) {
    return static_cast<float>(layout.width) <= box_w && static_cast<float>(layout.height) <= box_h;
}

}  // namespace

TTF_Font* FontAt(int size, bool bold) {
    static Fonts fonts;
    return fonts.At(size, bold);
}

bool FontsDraw(char32_t c) {
    // A name is drawn in both weights (the HUD's is bold): each must have the picture.
    for (const bool bold : {false, true}) {
        TTF_Font* font = FontAt(24, bold);
        if (!font) continue;
            // SDL_ttf 2.0.18 reads whole code points; older ones only the basic plane.
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(c))) return false;
#else
        if (c > 0xFFFF || !TTF_GlyphIsProvided(font, static_cast<Uint16>(c))) return false;
#endif
    }
    return true;
}

std::optional<TextLayout> LayOutText(const std::vector<TextRun>& runs, int size, int wrap_width) {
    TTF_Font* regular = FontAt(size, false);
    TTF_Font* bold = FontAt(size, true);
    if (!regular || !bold) return std::nullopt;
    TextLayout layout;
    layout.line_skip = TTF_FontLineSkip(regular);
    auto& lines = layout.lines;
    lines.emplace_back();
    auto place = [&](const std::string& s, bool b) {
        if (s.empty()) return;
        TextLine& line = lines.back();
        TTF_Font* font = b ? bold : regular;
        // Joined to the piece before when that is of the same weight, so kerning runs on.
        if (!line.pieces.empty() && line.pieces.back().bold == b) {
            TextPiece& last = line.pieces.back();
            last.text += s;
            line.width = last.x + Measure(font, last.text);
        } else {
            line.pieces.push_back({s, b, line.width});
            line.width += Measure(font, s);
        }
    };
    // Words keep their following space; a line never starts with the space that broke it.
    for (const auto& run : runs) {
        TTF_Font* font = run.bold ? bold : regular;
        std::size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                lines.emplace_back();
                ++i;
                continue;
            }
            std::size_t end = run.text.find_first_of(" \n", i);
            if (end == std::string::npos) end = run.text.size();
            // A hyphen inside a word ("Анна-Мария") may end a line too: the word breaks after it.
            const std::size_t hyphen = run.text.find('-', i + 1);
            if (hyphen != std::string::npos && hyphen + 1 < end) end = hyphen + 1;
            const std::string word = run.text.substr(i, end - i);
            std::size_t spaces_end = end;
            while (spaces_end < run.text.size() && run.text[spaces_end] == ' ') ++spaces_end;
            const std::string spaces = run.text.substr(end, spaces_end - end);
            if (wrap_width > 0 && !lines.back().pieces.empty() &&
                lines.back().width + Measure(font, word) > wrap_width) {
                // Trailing spaces of the full line do not count for its width or alignment.
                TextLine& full = lines.back();
                while (!full.pieces.empty() && !full.pieces.back().text.empty() &&
                       full.pieces.back().text.back() == ' ') {
                    TextPiece& last = full.pieces.back();
                    last.text.pop_back();
                    full.width = last.x + Measure(last.bold ? bold : regular, last.text);
                }
                lines.emplace_back();
            }
            place(word, run.bold);
            place(spaces, run.bold);
            i = spaces_end;
        }
    }
    Finish(layout);
    return layout;
}

TextFit FitText(const std::vector<TextRun>& runs, int max_size, int min_size, bool wrap,
                float box_w, float box_h) {
    TextFit fit;
    max_size = std::max(max_size, 1);
    min_size = std::clamp(min_size, 1, max_size);
    fit.size = max_size;
    const bool boxed = box_w > 0.0f && box_h > 0.0f;
    const int wrap_width = wrap && boxed ? std::max(1, static_cast<int>(box_w)) : 0;
    auto at = [&](int size) { return LayOutText(runs, size, wrap_width); };

    auto full = at(max_size);
    if (!full) return fit;
    fit.measured = true;
    if (!boxed || Inside(*full, box_w, box_h)) {
        fit.layout = std::move(*full);
        return fit;
    }
    // The largest size that fits: a smaller size never needs more room.
    int lo = min_size, hi = max_size - 1;
    std::optional<TextLayout> best;
    int best_size = 0;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        auto layout = at(mid);
        if (layout && Inside(*layout, box_w, box_h)) {
            best = std::move(layout);
            best_size = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (best) {
        fit.size = best_size;
        fit.layout = std::move(*best);
        return fit;
    }
    // The last resort: the smallest size, the lines that have room, each cut to the width.
    fit.fits = false;
    fit.size = min_size;
    auto small = at(min_size);
    if (!small) return fit;
    TextLayout& layout = *small;
    const int room = std::max(1, static_cast<int>(box_h) / std::max(1, layout.line_skip));
    const bool dropped = static_cast<int>(layout.lines.size()) > room;
    if (dropped) layout.lines.resize(static_cast<std::size_t>(room));
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        const bool last = i + 1 == layout.lines.size();
        if (static_cast<float>(line.width) > box_w || (last && dropped))
            Ellipsize(line, static_cast<int>(box_w), min_size);
    }
    Finish(layout);
    fit.layout = std::move(layout);
    return fit;
}

}  // namespace quill::engine
