// Widget behaviour that is not drawing: rich-text runs, fill clamping, clicks, typing.
#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/audio.h"
#include "engine/engine.h"

namespace quill::engine {

namespace {

// Turns label text into weighted runs and a cached fit, and handles button clicks, a timed guard
// and text editing. Strings are stored as UTF-8 bytes while the caret and the character limit
// count characters, so edits convert through ByteOffset before touching a string. Each edit that
// changes a field's text updates the label through Refresh and then raises on_value_changed, so
// listeners find the label up to date. Press and focus are held by the engine; widgets compare
// themselves with its current one and call Release when disabled.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Byte offset of the character at `index`.
std::size_t ByteOffset(const std::string& s, std::size_t index) {
    std::size_t at = 0;
    // An index past the end gives the string's size. In "aéb", index 2 gives byte 3, because é
    // takes two bytes.
    for (std::size_t i = 0; i < index && at < s.size(); ++i) {
        ++at;
        while (at < s.size() && IsContinuation(static_cast<unsigned char>(s[at]))) ++at;
    }
    return at;
}

}  // namespace

std::size_t Utf8Length(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}

// Splits at bold tags, which may nest: "a<b>b</b>c" gives regular a, bold b, regular c. A closing
// tag with none open stays as literal text, and an unclosed one keeps bold to the end. With
// bold_base set, everything merges into one bold run.
std::vector<TextRun> ParseRichText(const std::string& text, bool bold_base) {
    std::vector<TextRun> runs;
    auto push = [&](std::string piece, bool bold) {
        if (piece.empty()) return;
        if (!runs.empty() && runs.back().bold == bold) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::move(piece), bold});
        }
    };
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
            current += text[i++];
        }
    }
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
    // Without an explicit minimum, 70% of the font size rounded down: 15 gives 10.
    const int size = min_size > 0 ? min_size : font_size * 7 / 10;
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs its bounds in
    // order.
    return std::clamp(size, 1, std::max(1, font_size));
}

std::vector<TextRun> Text::Runs() const {
    return rich ? ParseRichText(text_, bold) : std::vector<TextRun>{{text_, bold}};
}

// Refits only when an input differs from the stored key, so a new property that affects layout
// must join both the comparison and the key. The returned reference is to the cache itself: a
// later call with another box overwrites what it shows.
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
    // NaN is caught first because std::clamp would let it through.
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
    if (!interactable_) return disabled_tint;
    return pressed() ? pressed_tint : normal_tint;
}

void Button::Click() {
    // Checked here as well as in the tint, so a click from code obeys the same rules as one from a
    // pointer.
    if (!interactable_ || destroyed() || !IsActiveAndEnabled()) return;
    if (!click_clip.empty()) {
        // Every button answers with its tap sound; the source is made on first use.
        auto* source = object().GetComponent<AudioSource>();
        // click_clip reaches only a source made here; one already on the object plays as it is set
        // up.
        if (!source) source = &object().AddComponent<AudioSource>(click_clip);
        source->Play();
    }
    on_click_.Raise();
}

void Button::OnDisable() {
    engine().Release(this);
}

// ---------------------------------------------------------------- input guard

void InputGuard::OnEnable() {
    shown_at_ = engine().time().time;
}

// The time restarts at every OnEnable. Enabled at 10.0 with 0.5 seconds, it guards until just
// before 10.5; zero seconds never guards.
bool InputGuard::Guarding() const {
    return IsActiveAndEnabled() && engine().time().time - shown_at_ < static_cast<double>(seconds);
}

// ---------------------------------------------------------------- input field

bool InputField::focused() const {
    return engine().focused_field() == this;
}

bool InputField::CaretVisible() const {
    // Visible for the first half of the 1.06 s cycle that Update runs; edits reset blink_ so the
    // caret shows at once.
    return focused() && blink_ < 0.53f;
}

void InputField::SetText(std::string text) {
    if (character_limit > 0 && Utf8Length(text) > static_cast<std::size_t>(character_limit)) {
        text.resize(ByteOffset(text, static_cast<std::size_t>(character_limit)));
    }
    // Compared after the cut, so text that trims down to the current value raises nothing, and a
    // listener setting the same text again does not loop.
    if (text == text_) return;
    text_ = std::move(text);
    caret_ = Utf8Length(text_);
    Refresh();
    on_value_changed.Raise(text_);
}

void InputField::Type(const std::string& utf8) {
    if (!interactable || utf8.empty()) return;
    std::string typed;
    for (char c : utf8) {
        if (c != '\n' && c != '\r' && c != '\t') typed += c;
    }
    std::size_t room = typed.size();
    if (character_limit > 0) {
        const std::size_t have = Utf8Length(text_);
        const std::size_t limit = static_cast<std::size_t>(character_limit);
        // The text can already be over a limit lowered later, and the unsigned subtraction would
        // wrap. With a limit of 10 and 8 present, 2 more characters get in and the rest are
        // dropped.
        const std::size_t can = have >= limit ? 0 : limit - have;
        room = ByteOffset(typed, can);
    }
    typed.resize(room);
    if (typed.empty()) return;
    const std::size_t at = ByteOffset(text_, caret_);
    text_.insert(at, typed);
    caret_ += Utf8Length(typed);
    blink_ = 0.0f;
    Refresh();
    on_value_changed.Raise(text_);
}

void InputField::Backspace() {
    if (!interactable || caret_ == 0) return;
    // Erases the whole character before the caret: in "aé" with the caret at 2, bytes 1 to 3 go.
    const std::size_t from = ByteOffset(text_, caret_ - 1);
    const std::size_t to = ByteOffset(text_, caret_);
    text_.erase(from, to - from);
    --caret_;
    blink_ = 0.0f;
    Refresh();
    on_value_changed.Raise(text_);
}

void InputField::Delete() {
    if (!interactable || caret_ >= Utf8Length(text_)) return;
    const std::size_t from = ByteOffset(text_, caret_);
    const std::size_t to = ByteOffset(text_, caret_ + 1);
    text_.erase(from, to - from);
    blink_ = 0.0f;
    Refresh();
    on_value_changed.Raise(text_);
}

void InputField::PlaceCaretAt(Vec2 screen) {
    blink_ = 0.0f;
    // The end is the fallback whenever the click cannot be matched to a single measured line.
    caret_ = Utf8Length(text_);
    if (!label || text_.empty()) return;
    const RectF box = label->object().ScreenRect();
    const TextFit& fit = label->Fitted({box.w, box.h});
    if (!fit.measured || fit.layout.lines.size() != 1) return;
    float x = box.x;
    const auto width = static_cast<float>(fit.layout.width);
    if (label->align == HAlign::Center) x += (box.w - width) * 0.5f;
    if (label->align == HAlign::Right) x += box.w - width;
    // The boundary nearest to the click: before the first character whose middle is past it.
    float before = 0.0f;
    for (std::size_t i = 0; i < Utf8Length(text_); ++i) {
        // Measures the growing prefix instead of adding up single characters, so kerning is
        // included. With the text at x 100 and prefixes 10 and 22 wide, a click at 114 is past the
        // first middle (105) but before the second (116), so the caret lands at 1.
        const auto prefix =
            LayOutText({{text_.substr(0, ByteOffset(text_, i + 1)), label->bold}}, fit.size, 0);
        if (!prefix) return;
        const auto after = static_cast<float>(prefix->width);
        if (screen.x < x + (before + after) * 0.5f) {
            caret_ = i;
            return;
        }
        before = after;
    }
}

void InputField::MoveCaret(int by) {
    const auto length = static_cast<long long>(Utf8Length(text_));
    // Signed arithmetic lets a move left of the start go negative and clamp to 0 instead of
    // wrapping.
    const long long at = std::clamp(static_cast<long long>(caret_) + by, 0LL, length);
    caret_ = static_cast<std::size_t>(at);
    blink_ = 0.0f;
}

void InputField::Start() {
    if (!label) label = object().GetComponentInChildren<Text>();
    caret_ = Utf8Length(text_);
    // Text set before the label was found is shown from here on.
    Refresh();
}

void InputField::OnDisable() {
    engine().Release(this);
}

void InputField::Update() {
    blink_ += DeltaTime();
    if (blink_ >= 1.06f) blink_ = 0.0f;
    if (!focused()) return;
    const Input& in = input();
    // Typed text goes in before the frame's key presses, so a Backspace in the same frame removes
    // its last character.
    if (!in.text_typed().empty()) Type(in.text_typed());
    for (const KeyPress& press : in.keys_pressed()) {
        switch (press.key) {
            case Key::Backspace:
                Backspace();
                break;
            case Key::Delete:
                Delete();
                break;
            case Key::Left:
                MoveCaret(-1);
                break;
            case Key::Right:
                MoveCaret(1);
                break;
            case Key::Home:
                MoveCaret(-static_cast<int>(caret_));
                break;
            case Key::End:
                MoveCaret(static_cast<int>(Utf8Length(text_)));
                break;
            case Key::Enter:
                engine().Focus(nullptr);
                // Key presses after Enter in this frame are ignored, as the field has given up
                // focus.
                return;
            default:
                break;
        }
    }
}

void InputField::Refresh() {
    if (!label) return;
    if (text_.empty()) {
        label->SetText(placeholder);
        label->color = placeholder_color;
    } else {
        label->SetText(text_);
        label->color = text_color;
    }
    // Tags such as <b> would otherwise vanish from view while still counting for the caret.
    label->rich = false;  // what the player types is shown as typed
}

}  // namespace quill::engine
