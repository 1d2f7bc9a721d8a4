// Text measured in the shipped fonts: lines broken between words, and a label's text fitted
// into its box by wrapping, then a smaller size, then an ellipsis.
#pragma once

#include <optional>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace quill::engine {

// One stretch of text in one weight.
struct TextRun {
    std::string text;
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct TextPiece {
    std::string text;
    bool bold = false;
    int x = 0;  // from the line's start, pixels
};
struct TextLine {
    std::vector<TextPiece> pieces;
    int width = 0;
};
struct TextLayout {
    std::vector<TextLine> lines;
    int width = 0;   // of the widest line
    int height = 0;  // every line's skip
    int line_skip = 0;
};

// The shipped font at `size` pixels, opened once for the whole run; nullptr when it cannot be
// loaded (logged once).
TTF_Font* FontAt(int size, bool bold);
// Whether both shipped fonts have a picture for `c` (a font that cannot be read refuses
// nothing).
bool FontsDraw(char32_t c);

// `runs` set at `size`; a `wrap_width` above 0 breaks lines between words, or after a hyphen
// inside one, to stay within it (a word longer than the width keeps its own line). nullopt
// without fonts.
std::optional<TextLayout> LayOutText(const std::vector<TextRun>& runs, int size, int wrap_width);

// What a label shows in its box.
struct TextFit {
    int size = 0;
    TextLayout layout;
    // The whole text lies inside the box at `size`; false when even the smallest size allowed
    // needed an ellipsis (or the box has no room for a line at all).
    bool fits = true;
    bool measured = false;  // false without fonts: the layout is empty and nothing is known
};

// The largest size from `max_size` down to `min_size` at which `runs` (wrapped when `wrap`)
// lie inside a box of `box_w` x `box_h`; when none does, the smallest size with the lines that
// overflow cut short by an ellipsis.
TextFit FitText(const std::vector<TextRun>& runs, int max_size, int min_size, bool wrap,
                float box_w, float box_h);

}  // namespace quill::engine
