// Widget behaviour that is not drawing: rich-text runs, fill clamping, clicks, typing.
#include "engine/widgets.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/text_layout.h"

namespace quill::engine {

namespace {

// Turns marked-up text into weighted runs, caches a label's fit, gates button clicks and edits a
// one-line UTF-8 field. The field's caret and anchor count characters, not bytes, and ByteOffset
// converts them before the text is cut. Typed and pasted text goes through Type, which filters it,
// then Insert, which replaces the selection and applies the limit, then Changed, which updates the
// label and tells listeners. SetText and Type both strip malformed bytes, and the editing code
// relies on that when it takes a lead byte plus its continuations as one character.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte offset of the character at `index`.
std::size_t ByteOffset(const std::string& s, std::size_t index) {
    std::size_t at = 0;
    // An index past the end stops at the text's size, so callers may ask for more characters than
    // there are. In "aйb", index 2 steps over one byte, then two, and gives offset 3.
    for (std::size_t i = 0; i < index && at < s.size(); ++i) {
        ++at;
        while (at < s.size() && IsContinuation(static_cast<unsigned char>(s[at]))) ++at;
    }
    return at;
}

}  // namespace

std::size_t Utf8Length(const std::string& s) {
    // Counts lead bytes, so a combining mark counts as a character of its own.
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

std::string Utf8Prefix(const std::string& s, std::size_t characters) {
    return s.substr(0, ByteOffset(s, characters));
}

std::vector<TextRun> ParseRichText(const std::string& text, bool bold_base) {
    std::vector<TextRun> runs;
    // Joins neighbours of one weight and drops empty pieces, so the runs alternate in weight and
    // "<b></b>" leaves no trace. With a bold base the whole text becomes a single run.
    auto push = [&](std::string piece, bool bold) {
        if (piece.empty()) return;
        if (!runs.empty() && runs.back().bold == bold) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::move(piece), bold});
        }
    };
    // Tags nest: "<b>a<b>b</b>c</b>" goes to depth 2 and back, and gives one bold run "abc".
    int depth = 0;
    std::string current;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 3, "<b>") == 0) {
            push(std::exchange(current, {}), bold_base || depth > 0);
            ++depth;
            i += 3;
        } else if (text.compare(i, 4, "</b>") == 0 && depth > 0) {
            push(std::exchange(current, {}), true);
            --depth;
            i += 4;
        } else {
            // A closing tag with no open one also lands here, and is kept as ordinary text.
            current += text[i++];
        }
    }
    // A tag left open makes the rest of the text bold.
    push(std::move(current), bold_base || depth > 0);
    return runs;
}

std::string PlainText(const std::string& text) {
    std::string out;
    for (const auto& run : ParseRichText(text)) out += run.text;
    return out;
}

// ---------------------------------------------------------------- text

int Text::MinSize() const {
    // Without a minimum of its own a label may shrink to seven tenths, rounded down: size 24 gives
    // 168 / 10 = 16.
    const int size = min_size > 0 ? min_size : font_size * 7 / 10;
    // The upper bound is held at 1 or more because std::clamp needs its bounds in order, even for
    // a font size of 0.
    return std::clamp(size, 1, std::max(1, font_size));
}

std::vector<TextRun> Text::Runs() const {
    return rich ? ParseRichText(text_, bold) : std::vector<TextRun>{{text_, bold}};
}

// The key holds every input of the fit, so a new property that affects layout must be added to
// both the comparison and the stored key. The returned reference is to the one cached fit, which a
// later call with other inputs overwrites.
const TextFit& Text::Fitted(Vec2 box) const {
    const FitKey& k = fit_key_;
    const int min = MinSize();
    if (fit_valid_ && k.box == box && k.size == font_size && k.min == min && k.wrap == wrap &&
        k.bold == bold && k.rich == rich && k.text == text_)
        return fit_;
    fit_ = FitText(Runs(), font_size, min, wrap, box.x, box.y);
    fit_key_ = {text_, box, font_size, min, wrap, bold, rich};
    fit_valid_ = true;
    return fit_;
}

// ---------------------------------------------------------------- image

void Image::SetFillAmount(float amount) {
    // NaN is caught first: it compares false with both bounds, so std::clamp would hand it back
    // unchanged.
    fill_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- button

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
}

bool Button::pressed() const {
    return engine().pressed_button() == this;
}

Color Button::CurrentTint() const {
    // Disabled wins over pressed, so a button switched off while held shows the disabled tint.
    if (!interactable_) return disabled_tint;
    return pressed() ? pressed_tint : normal_tint;
}

void Button::Click() {
    if (!interactable_ || destroyed() || !IsActiveAndEnabled()) return;
    if (!click_clip.empty()) {
        // Every button answers with its tap sound; the source is made on first use.
        auto* source = object().GetComponent<AudioSource>();
        if (!source) source = &object().AddComponent<AudioSource>(click_clip);
        source->Play();
    }
    // Raised last, so nothing here touches the button after its handlers have run.
    on_click_.Raise();
}

void Button::OnDisable() {
    engine().Release(this);
}

// ---------------------------------------------------------------- input guard

void InputGuard::OnEnable() {
    // Stamped on every enabling, so the guard time starts afresh each time the object is shown.
    shown_at_ = engine().time().time;
}

bool InputGuard::Guarding() const {
    // The comparison is strict, so zero or negative seconds never guard.
    return IsActiveAndEnabled() && engine().time().time - shown_at_ < static_cast<double>(seconds);
}

// ---------------------------------------------------------------- input field

namespace {

constexpr double kDoublePress = 0.5;      // seconds between the presses of a double click
constexpr float kDoublePressSlop = 8.0f;  // canvas pixels the pointer may move between them

// Byte offsets where each character starts, and the text's size last.
std::vector<std::size_t> CharacterStarts(const std::string& s) {
    // "aй" gives {0, 1, 3}: one entry more than there are characters, so starts[i + 1] is the end
    // of character i, the last one included. Empty text gives {0}.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) starts.push_back(i);
    }
    starts.push_back(s.size());
    return starts;
}

// Spaces, letters and digits (every non-ASCII letter counts as one), and the other marks.
int CharacterClass(unsigned char lead) {
    if (lead == ' ') return 0;
    // The 0x80 test comes first, so std::isalnum sees ASCII only.
    if (lead >= 0x80 || std::isalnum(lead) || lead == '_') return 1;
    return 2;
}

// How long the sequence starting at `s[i]` is when it is well formed, else 0.
std::size_t SequenceLength(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range, tighter for a few leads
    if (c < 0x80) return 1;
    // Stray continuation bytes, C0, C1 and leads above F4 match none of these and leave n at 0.
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    if (c >= 0xE0 && c <= 0xEF) n = 3;
    if (c >= 0xF0 && c <= 0xF4) n = 4;
    if (c == 0xE0) lo = 0xA0;  // no overlong forms
    if (c == 0xED) hi = 0x9F;  // no surrogates
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    // Checked before the later bytes are read, so a sequence cut off by the end of the text is
    // refused without reading past it.
    if (n == 0 || i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < n; ++k) {
        if (!IsContinuation(byte(i + k))) return 0;
    }
    return n;
}

}  // namespace

std::string ValidUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = SequenceLength(s, i);
        if (n == 0) {
            // Only the one bad byte is dropped, and decoding starts again at the next. For E2 41
            // 42 the lead goes and "AB" stays.
            ++i;
            continue;
        }
        out.append(s, i, n);
        i += n;
    }
    return out;
}

// Drops malformed bytes as well as controls, so the result is valid UTF-8. Tabs and newlines go
// too, which is why Paste turns them into spaces beforehand.
std::string WithoutControls(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = SequenceLength(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        const auto b0 = static_cast<unsigned char>(s[i]);
        const auto b1 = n > 1 ? static_cast<unsigned char>(s[i + 1]) : 0;
        // C0 controls and DEL as one byte; the C1 controls U+0080 to U+009F as C2 80..9F.
        const bool control = (n == 1 && (b0 < 0x20 || b0 == 0x7F)) ||
                             (n == 2 && b0 == 0xC2 && b1 >= 0x80 && b1 <= 0x9F);
        if (!control) out.append(s, i, n);
        i += n;
    }
    return out;
}

std::u32string CodePoints(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = SequenceLength(s, i);
        if (n == 0) {
            ++i;
            continue;
        }
        // The mask undoes sign extension where char is signed; a byte such as D0 would otherwise
        // fill the high bits of the code point.
        const auto b = [&](std::size_t k) { return static_cast<char32_t>(s[i + k] & 0xFF); };
        // The lead keeps its payload bits and each later byte adds six. For D0 B9, 0x10 shifted by
        // six is 0x400, and 0x39 makes it U+0439.
        char32_t c = n == 1 ? b(0) : n == 2 ? b(0) & 0x1F : n == 3 ? b(0) & 0x0F : b(0) & 0x07;
        for (std::size_t k = 1; k < n; ++k) c = (c << 6) | (b(k) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

bool InputField::focused() const {
    return engine().focused_field() == this;
}

bool InputField::CaretVisible() const {
    // The first half of the 1.06 second cycle that Update runs. Setting blink_ to 0 therefore
    // shows the caret at once, as edits and caret moves do.
    return focused() && blink_ < 0.53f;
}

std::string InputField::SelectedText() const {
    const std::size_t from = ByteOffset(text_, selection_start());
    return text_.substr(from, ByteOffset(text_, selection_end()) - from);
}

void InputField::SetText(std::string text) {
    // Cleaned before it is measured, so dropped bytes do not use up the limit.
    text = WithoutControls(text);
    if (character_limit > 0 && Utf8Length(text) > static_cast<std::size_t>(character_limit)) {
        text.resize(ByteOffset(text, static_cast<std::size_t>(character_limit)));
    }
    // Equal text raises no event, so a listener that sets the same value again does not loop. The
    // caret also stays where it was.
    if (text == text_) return;
    text_ = std::move(text);
    caret_ = anchor_ = Utf8Length(text_);
    Changed();
}

void InputField::Changed() {
    blink_ = 0.0f;
    // The label is brought up to date before listeners hear of the change.
    Refresh();
    on_value_changed.Raise(text_);
}

// Leaves Changed to the caller, so that replacing a selection raises one event, not one for the
// erasure and another for the insertion.
bool InputField::EraseSelection() {
    if (!HasSelection()) return false;
    const std::size_t from = ByteOffset(text_, selection_start());
    text_.erase(from, ByteOffset(text_, selection_end()) - from);
    // Caret and anchor still hold the old selection here; its start lies before the erased bytes,
    // so it remains a valid index.
    caret_ = anchor_ = selection_start();
    return true;
}

void InputField::Type(const std::string& utf8) {
    if (!interactable || utf8.empty()) return;
    // Control characters never enter a field: a bell or a NUL would be saved and cut the text
    // wherever it is drawn.
    std::string typed = WithoutControls(utf8);
    std::string refused;
    if (drawable_only) {
        std::string kept;
        for (std::size_t i = 0; i < typed.size();) {
            // Never 0 here, because WithoutControls left only well-formed sequences; a 0 would
            // keep this loop from advancing.
            const std::size_t n = SequenceLength(typed, i);
            const std::string one = typed.substr(i, n);
            const std::u32string cp = CodePoints(one);
            (cp.empty() || FontsDraw(cp[0]) ? kept : refused) += one;
            i += n;
        }
        typed = std::move(kept);
    }
    // Told after the change, so a hint cleared by the change shows what this typing refused.
    if (!typed.empty()) Insert(typed);
    // When every character is refused Insert is not called, so the selection survives.
    if (!refused.empty()) on_refused.Raise(refused);
}

void InputField::Insert(std::string typed) {
    // Erased before the room is counted: with a limit of 10 and 3 of 10 characters selected, 7
    // remain and 3 new ones fit.
    const bool erased = EraseSelection();
    if (character_limit > 0) {
        const std::size_t have = Utf8Length(text_);
        const std::size_t limit = static_cast<std::size_t>(character_limit);
        // The comparison keeps the unsigned subtraction from wrapping when the text is already at
        // or over the limit. What does not fit is cut from the end of the typed text.
        typed.resize(ByteOffset(typed, have >= limit ? 0 : limit - have));
    }
    if (!typed.empty()) {
        text_.insert(ByteOffset(text_, caret_), typed);
        caret_ += Utf8Length(typed);
        anchor_ = caret_;
    }
    // Typing into a full field with nothing selected changes nothing and raises no event.
    if (erased || !typed.empty()) Changed();
}

void InputField::Backspace() {
    if (!interactable) return;
    if (EraseSelection()) return Changed();
    if (caret_ == 0) return;
    // Both offsets are taken before the erase, so a character of several bytes goes whole.
    const std::size_t from = ByteOffset(text_, caret_ - 1);
    const std::size_t to = ByteOffset(text_, caret_);
    text_.erase(from, to - from);
    anchor_ = --caret_;
    Changed();
}

void InputField::Delete() {
    if (!interactable) return;
    if (EraseSelection()) return Changed();
    if (caret_ >= Utf8Length(text_)) return;
    const std::size_t from = ByteOffset(text_, caret_);
    const std::size_t to = ByteOffset(text_, caret_ + 1);
    text_.erase(from, to - from);
    // The caret stays put, since the character removed was after it.
    Changed();
}

void InputField::Select(std::size_t from, std::size_t to) {
    const std::size_t length = Utf8Length(text_);
    // The ends keep their order: `to` becomes the moving end, and `from` may be the larger. Both
    // are cut to the text's length.
    anchor_ = std::min(from, length);
    caret_ = std::min(to, length);
    blink_ = 0.0f;
}

void InputField::SelectWordAt(std::size_t index) {
    const std::vector<std::size_t> starts = CharacterStarts(text_);
    const std::size_t length = starts.size() - 1;
    if (length == 0) return;
    const auto kind = [&](std::size_t i) {
        return CharacterClass(static_cast<unsigned char>(text_[starts[i]]));
    };
    // An index past the last character selects the last word or mark.
    const std::size_t at = std::min(index, length - 1);
    // Grows both ways over characters of one class. In "ab, cd" index 1 selects 0 to 2, while
    // index 2 selects the comma alone.
    std::size_t from = at, to = at + 1;
    while (from > 0 && kind(from - 1) == kind(at)) --from;
    while (to < length && kind(to) == kind(at)) ++to;
    Select(from, to);
}

void InputField::Copy() const {
    if (HasSelection()) engine().SetClipboardText(SelectedText());
}

void InputField::Cut() {
    // A field that is not interactable can still be copied from, but not cut.
    if (!interactable || !HasSelection()) return;
    Copy();
    EraseSelection();
    Changed();
}

void InputField::Paste() {
    // Lines pasted into a one-line field run on, a space between them.
    std::string pasted;
    for (char c : engine().ClipboardText()) {
        // Dropped so that a CR LF pair gives one space rather than two.
        if (c == '\r') continue;
        pasted += c == '\n' || c == '\t' ? ' ' : c;
    }
    // Goes through Type, so pasted text meets the same filters and limit as typed text.
    Type(pasted);
}

InputField::Hit InputField::HitAt(Vec2 screen) const {
    const std::size_t length = Utf8Length(text_);
    // An empty field's label shows the placeholder, whose glyphs must not be taken for text.
    if (!label || text_.empty()) return {length, length};
    const RectF box = label->object().ScreenRect();
    const TextFit& fit = label->Fitted({box.w, box.h});
    if (!fit.measured || fit.layout.lines.size() != 1) return {length, length};
    // Finds the line's left edge by the label's alignment, since the prefixes below are measured
    // from there.
    float x = box.x;
    const auto width = static_cast<float>(fit.layout.width);
    if (label->align == HAlign::Center) x += (box.w - width) * 0.5f;
    if (label->align == HAlign::Right) x += box.w - width;
    const std::vector<std::size_t> starts = CharacterStarts(text_);
    float before = 0.0f;
    for (std::size_t i = 0; i < length; ++i) {
        // Measures the whole prefix rather than adding up single characters, so kerning is
        // counted.
        const auto prefix =
            LayOutText({{text_.substr(0, starts[i + 1]), label->bold}}, fit.size, 0);
        if (!prefix) return {length, length};
        const auto after = static_cast<float>(prefix->width);
        // The caret goes to the nearer side. For a character from 10 to 20, a press at 14 gives
        // boundary i and one at 16 gives i + 1, with i under the pointer both times. A press left
        // of the text gives 0 for both.
        if (screen.x < x + after) return {screen.x < x + (before + after) * 0.5f ? i : i + 1, i};
        before = after;
    }
    return {length, length - 1};
}

void InputField::PlaceCaretAt(Vec2 screen) {
    caret_ = anchor_ = HitAt(screen).boundary;
    blink_ = 0.0f;
}

void InputField::PointerDown(Vec2 screen) {
    const double now = engine().time().time;
    const Vec2 moved = screen - last_press_at_;
    // A negative time means there is no earlier press to pair with.
    word_press_ = last_press_time_ >= 0.0 && now - last_press_time_ <= kDoublePress &&
                  std::abs(moved.x) <= kDoublePressSlop && std::abs(moved.y) <= kDoublePressSlop;
    // A third press starts over rather than counting as a second double click.
    last_press_time_ = word_press_ ? -1.0 : now;
    // Recording the point as dragged to keeps a drag that has not moved from placing the caret
    // again.
    last_press_at_ = dragged_to_ = screen;
    if (!word_press_) return PlaceCaretAt(screen);
    // Uses the character under the pointer, not the boundary: on the right half of a word's last
    // letter the boundary would already point at what follows.
    SelectWordAt(HitAt(screen).under);
}

void InputField::PointerDrag(Vec2 screen) {
    // After a double click drags are ignored, so the word stays selected.
    if (word_press_ || screen == dragged_to_) return;
    dragged_to_ = screen;
    // Only the caret moves; the anchor stays where the press put it, and the selection lies
    // between them.
    caret_ = HitAt(screen).boundary;
    blink_ = 0.0f;
}

void InputField::MoveCaret(int by, bool extend) {
    if (!extend && HasSelection() && (by == 1 || by == -1)) {
        // A step without Shift ends a selection at the side it goes to.
        caret_ = by < 0 ? selection_start() : selection_end();
    } else {
        // Signed arithmetic, because a step left from 0 would wrap an unsigned index instead of
        // being clamped.
        const auto length = static_cast<long long>(Utf8Length(text_));
        caret_ =
            static_cast<std::size_t>(std::clamp(static_cast<long long>(caret_) + by, 0LL, length));
    }
    if (!extend) anchor_ = caret_;
    blink_ = 0.0f;
}

void InputField::Start() {
    if (!label) label = object().GetComponentInChildren<Text>();
    caret_ = anchor_ = Utf8Length(text_);
    // Refresh rather than Changed: the starting text is no edit, so listeners are not told.
    Refresh();
}

void InputField::OnDisable() {
    engine().Release(this);
}

void InputField::Update() {
    // Only the focused field blinks: a field left on an idle screen costs nothing.
    if (!focused()) return;
    blink_ += DeltaTime();
    if (blink_ >= 1.06f) blink_ = 0.0f;
    const Input& in = input();
    // The frame's text goes in before its keys, so an Enter in the same frame does not lose it.
    if (!in.text_typed().empty()) Type(in.text_typed());
    for (const KeyPress& press : in.keys_pressed()) {
        const bool shift = (press.mods & kModShift) != 0;
        // Read again for each press, as an earlier one in the same frame may have changed the text
        // or the caret.
        const auto length = static_cast<int>(Utf8Length(text_));
        const auto at = static_cast<int>(caret_);
        // Ctrl does not skip the switch below, so Ctrl with an arrow still moves by one character.
        if ((press.mods & kModCtrl) != 0) {
            switch (static_cast<char32_t>(press.key)) {
                case U'a':
                    SelectAll();
                    break;
                case U'c':
                    Copy();
                    break;
                case U'x':
                    Cut();
                    break;
                case U'v':
                    Paste();
                    break;
                default:
                    break;
            }
        }
        switch (press.key) {
            case Key::Backspace:
                Backspace();
                break;
            case Key::Delete:
                Delete();
                break;
            case Key::Left:
                MoveCaret(-1, shift);
                break;
            case Key::Right:
                MoveCaret(1, shift);
                break;
            case Key::Home:
                MoveCaret(-at, shift);
                break;
            case Key::End:
                MoveCaret(length - at, shift);
                break;
            case Key::Enter:
                engine().Focus(nullptr);
                // The field has given up its focus, so the frame's remaining presses are not
                // applied to it.
                return;
            default:
                break;
        }
    }
}

void InputField::Refresh() {
    if (!label) return;
    if (text_.empty()) {
        // The placeholder goes to the label alone; text_ stays empty, so read the field's value
        // from there and not from the label.
        label->SetText(placeholder);
        label->color = placeholder_color;
    } else {
        label->SetText(text_);
        label->color = text_color;
    }
    label->rich = false;  // what the player types is shown as typed
}

}  // namespace quill::engine
