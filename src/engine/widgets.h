// The UI widgets: text labels, images with fills, buttons and text input fields.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/scene.h"
#include "engine/text_layout.h"
#include "platform/event.h"

namespace quill::engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

// Splits "<b>…</b>" markup into runs. Unknown or unbalanced tags stay as written text,
// so a designer's typo shows instead of swallowing the label.
std::vector<TextRun> ParseRichText(const std::string& text, bool bold_base = false);
// The text with the bold tags removed.
std::string PlainText(const std::string& text);

class Text final : public Component {
  public:
    Text() = default;
    explicit Text(std::string text, int size = 36) : font_size(size), text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    int font_size = 36;  // canvas pixels
    // A label keeps its text inside its rectangle: it wraps (when `wrap`), then shrinks down
    // to `min_size`, and only then ends the lines that still overflow with an ellipsis.
    int min_size = 0;  // 0: seven tenths of font_size
    Color color = Color::Rgb(0x3b2a20);
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;   // break lines at the rectangle's width
    bool bold = false;  // the whole label bold, tags or not
    bool rich = true;   // render <b> tags
    bool raycast_target = false;

    int MinSize() const;
    std::vector<TextRun> Runs() const;
    // What the label shows in a box of `box` canvas pixels. Measured again only when the
    // text, the box or one of the settings above changed, so drawing every frame stays cheap.
    const TextFit& Fitted(Vec2 box) const;

  private:
    std::string text_;
    struct FitKey {
        std::string text;
        Vec2 box;
        int size = 0;
        int min = 0;
        bool wrap = false;
        bool bold = false;
        bool rich = false;
    };
    mutable FitKey fit_key_;
    mutable TextFit fit_;
    mutable bool fit_valid_ = false;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image final : public Component {
  public:
    Image() = default;
    explicit Image(std::string name, Color tint = {}) : sprite(std::move(name)), color(tint) {}

    // Sprite name under sprites/ ("ui/panel"); empty draws a flat rectangle of `color`.
    std::string sprite;
    Color color{};
    FillMethod fill_method = FillMethod::None;
    // Horizontal: from the left (or the right when true); vertical: from the bottom (or
    // top); radial: clockwise from the top (or anticlockwise).
    bool fill_reverse = false;
    float fill_amount() const { return fill_; }
    void SetFillAmount(float amount);
    // Nine-slice border in sprite pixels: corners keep their size when stretched.
    float slice = 0.0f;
    // Drawn under the image at the highest quality level.
    bool shadow = false;
    bool preserve_aspect = false;
    bool raycast_target = true;

  private:
    float fill_ = 1.0f;
};

// On a panel that appears on its own (an event, a notice): for its first `seconds` on screen a
// press on it goes to nobody, so a tap meant for what was there a moment before never counts.
// A press that began before it appeared never clicks it either, as every click needs its press.
class InputGuard final : public Component {
  public:
    static constexpr float kSeconds = 0.4f;
    float seconds = kSeconds;
    bool Guarding() const;

  protected:
    void OnEnable() override;

  private:
    double shown_at_ = 0.0;
};

class Button final : public Component {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Tints of the target image (this object's Image unless set).
    Color normal_tint{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressed_tint{0.82f, 0.78f, 0.74f, 1.0f};
    Color disabled_tint{0.78f, 0.76f, 0.74f, 0.55f};
    Image* target = nullptr;
    // Played on every click when set (a clip name under audio/).
    std::string click_clip;

    [[nodiscard]] Subscription AddOnClick(std::function<void()> fn) {
        return on_click_.Add(std::move(fn));
    }
    // For handlers that live as long as the button does (the usual scene wiring).
    void OnClick(std::function<void()> fn) { owned_.push_back(on_click_.Add(std::move(fn))); }
    void Click();  // what a tap does; nothing when not interactable

    Color CurrentTint() const;
    bool pressed() const;

  protected:
    void OnDisable() override;

  private:
    bool interactable_ = true;
    Event<> on_click_;
    std::vector<Subscription> owned_;
};

std::size_t Utf8Length(const std::string& s);
// The first `characters` whole characters of `s` (all of it when shorter).
std::string Utf8Prefix(const std::string& s, std::size_t characters);

class InputField final : public Component {
  public:
    const std::string& text() const { return text_; }
    // Replaces the text (a suggested name, a loaded value); the caret goes to its end, so
    // what is typed next follows it.
    void SetText(std::string text);
    // Characters (not bytes); 0 means no limit.
    int character_limit = 0;
    bool interactable = true;
    std::string placeholder;
    // The label showing the text; found on this object or below when not set.
    Text* label = nullptr;
    // Dark enough to read at 4.5:1 on the light field, as any other label must.
    Color placeholder_color = Color::Rgb(0x7a5c48);
    Color text_color = Color::Rgb(0x3b2a20);
    Color selection_color{0.55f, 0.74f, 0.93f, 0.75f};

    bool focused() const;
    std::size_t caret() const { return caret_; }  // in characters
    bool CaretVisible() const;
    // The engine's word that the field took the focus: the caret shows at once.
    void RestartBlink() { blink_ = 0.0f; }
    // The selection runs between the anchor and the caret, in characters; empty when they meet.
    std::size_t selection_start() const { return std::min(anchor_, caret_); }
    std::size_t selection_end() const { return std::max(anchor_, caret_); }
    bool HasSelection() const { return anchor_ != caret_; }
    std::string SelectedText() const;

    Event<const std::string&> on_value_changed;
    Event<const std::string&> on_end_edit;
    // A name field takes only what the shipped fonts draw: the rest is refused as it is typed
    // or pasted, and `on_refused` gets it, so the scene can say why nothing appeared.
    bool drawable_only = false;
    Event<const std::string&> on_refused;

    // The engine feeds typed text and keys while the field has focus. Typing, Backspace and
    // Delete replace the selection when there is one.
    void Type(const std::string& utf8);
    void Backspace();
    void Delete();  // the character after the caret
    // `extend` keeps the anchor where it is (Shift held); without it a selection collapses to
    // the side the caret moves to.
    void MoveCaret(int by, bool extend = false);
    void Select(std::size_t from, std::size_t to);
    void SelectAll() { Select(0, Utf8Length(text_)); }
    // The run of letters (or of spaces, or of marks) around the character at `index`.
    void SelectWordAt(std::size_t index);
    // Through the engine's clipboard; copying nothing leaves the clipboard as it was.
    void Copy() const;
    void Cut();
    void Paste();
    // A click at `screen` (canvas pixels) puts the caret between the characters nearest to it,
    // at the end when it is past the text, as desktop fields do.
    void PlaceCaretAt(Vec2 screen);
    // What the engine calls as the pointer goes down on the field and moves while held: a
    // press places the caret, a second one soon after on the same spot selects a word, and a
    // drag selects from the press to the pointer.
    void PointerDown(Vec2 screen);
    void PointerDrag(Vec2 screen);

  protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Under `screen`: the character boundary nearest to it and the character it is on (the
    // last one past the text's end); the end when the text cannot be measured.
    struct Hit {
        std::size_t boundary = 0;
        std::size_t under = 0;
    };
    Hit HitAt(Vec2 screen) const;
    // Removes the selected characters; false when nothing was selected.
    bool EraseSelection();
    // Puts typed text at the caret, over the selection, within the limit.
    void Insert(std::string typed);
    void Changed();
    void Refresh();

    std::string text_;
    std::size_t caret_ = 0;
    std::size_t anchor_ = 0;
    float blink_ = 0.0f;
    double last_press_time_ = -1.0;
    Vec2 last_press_at_{};
    Vec2 dragged_to_{};
    bool word_press_ = false;
};

// Valid UTF-8 of `s`: a stray or cut byte sequence (a broken paste) is dropped, never half kept.
std::string ValidUtf8(const std::string& s);
// The same without control characters (C0, DEL and C1): nothing a field keeps or a label draws.
std::string WithoutControls(const std::string& s);
// The code points of valid UTF-8 (invalid bytes dropped as ValidUtf8 does).
std::u32string CodePoints(const std::string& s);
}  // namespace quill::engine
