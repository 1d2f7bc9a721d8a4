// The office's panel kit: palette, canvas layers, windows, dialogs, cards, pages and text helpers.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill::ui {

inline const engine::Color kInk = engine::Color::Rgb(0x3b2a20);
inline const engine::Color kCream = engine::Color::Rgb(0xfff3e0);
// Each text colour reads at 4.5:1 or more on the cream field, and cream on each of them.
inline const engine::Color kMuted = engine::Color::Rgb(0x7a5c48);
inline const engine::Color kSand = engine::Color::Rgb(0xf6d7a7);
inline const engine::Color kTeal = engine::Color::Rgb(0x1f7a6f);
inline const engine::Color kCoral = engine::Color::Rgb(0xb8432a);
inline const engine::Color kDim = engine::Color::Rgb(0x2b2522, 0.55f);
// Gains read teal and losses coral, wherever an amount is shown.
inline engine::Color AmountColour(double amount) {
    return amount < 0 ? kCoral : kTeal;
}
// The same told apart without colour: an arrow up and a plus, or an arrow down and a minus,
// before the figure (a loss's figure comes without its own minus).
std::string GainLossMark(double amount);

// The office canvas's layers in drawing order: what is made on a later layer draws over, and
// takes the taps of, whatever is on an earlier one, whenever either was made.
enum class Layer { Room, Hud, Dock, Windows, Dialogs, Tutorial, Notices };
// A top-level object of the canvas on its layer.
engine::SceneObject& OnLayer(engine::SceneObject& canvas, Layer layer, const std::string& name);
// Where a panel around the room stands while the UI scale is above 1: they take a closer
// arrangement then (the HUD in two rows, the dock in two columns), so that all of them can grow
// together further before any would run into another or off the canvas.
// Shown or hidden, each takes its place at once, as hidden panels count in the shared factor.
class GrownPlace final : public engine::Component {
  public:
    GrownPlace(engine::RectTransform laid_out, engine::RectTransform grown)
        : laid_out_(laid_out), grown_(grown) {}
    void Follow(bool grown) { object().rect = grown ? grown_ : laid_out_; }

  private:
    engine::RectTransform laid_out_;
    engine::RectTransform grown_;
};
// On the canvas: moves every GrownPlace in it when the UI scale passes 1 either way.
class GrownPlaces final : public engine::Component {
  protected:
    void Start() override { Follow(); }
    void Update() override { Follow(); }

  private:
    void Follow();
    bool grown_ = false;
};
// `o` as laid out now, and where it stands grown.
void WhenGrown(engine::SceneObject& o, engine::RectTransform grown);

// Marks a top-level object that, while shown, hides the whole canvas under its layer (a modal's
// dimmer, the city map): the endless animations of the lower layers rest meanwhile, as they
// stand, so a still window over a breathing figure draws nothing.
class Covers final : public engine::Component {
  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Marks an object of the Windows or Dialogs layer as one Escape closes: by tapping `control`
// when there is one (its close or OK button, so the panel's own closing runs), else by hiding
// it. An open object without the mark (a minigame that has to be played out) keeps Escape.
class EscapeCloses final : public engine::Component {
  public:
    explicit EscapeCloses(engine::Button* close_control = nullptr) : control(close_control) {}
    engine::Button* control;
};
// The one Escape rule of a canvas, for Escape and the platform's back key alike: the top-most
// open object of the highest layer among Windows and Dialogs closes; with none open,
// `fallback` runs (a pause menu, a quit question). Canvases that draw later handle the key
// first, as the scene kept across loads does.
class EscapeRule final : public engine::Component {
  public:
    std::function<void()> fallback;
    // The object Escape would close now, or null.
    engine::SceneObject* Target() const;

  protected:
    void Update() override;
};
// On a cover that passes between screens (a fade, a loader): while it is shown, Escape and the
// back key do nothing on its canvas, so no window opens or closes unseen beneath it.
class HoldsEscape final : public engine::Component {};
// The top-level object of a canvas that `o` belongs to.
engine::SceneObject& TopLevel(engine::SceneObject& o);
// Makes `control` what Escape taps on the window it sits in (the first one marked wins).
engine::Button& EscapeWith(engine::Button& control);

// Shows or hides `o` when there is one.
void Show(engine::SceneObject* o, bool shown);

// Shows `o` and restarts its animation from the beginning, also when it is already shown.
void ShowAndPlay(engine::SceneObject* o);

// A fixed size placed from the parent's top-left corner.
engine::RectTransform TopLeft(engine::Vec2 position, engine::Vec2 size);
// The parent's rectangle less the given margins, following the parent's size.
engine::RectTransform Inset(float left, float top, float right, float bottom);
// A band `height` tall from `y`, across the parent less `margin` on either side.
engine::RectTransform Across(float y, float height, float margin = 0.0f);
// A fixed size centred on the parent's width, `dx` off the middle, from `y`.
engine::RectTransform TopCentre(float y, engine::Vec2 size, float dx = 0.0f);
// A fixed size at the parent's left edge, centred on its height.
engine::RectTransform LeftMiddle(engine::Vec2 size, float x = 0.0f);
// The rectangle of card `i` in a grid of `columns` cards of `size` from `origin`.
engine::RectTransform Cell(int i, int columns, engine::Vec2 origin, engine::Vec2 size, float gap);

// The localized text of a key; the key itself when no string table is loaded.
std::string Loc(std::string_view key);
// The localized text of a key with "{0}", "{1}" … filled in, in order.
std::string LocFill(std::string_view key, std::initializer_list<std::string> values);
// "$" and the amount in N0.
std::string Money(double amount);

engine::Text& Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                    int size, engine::RectTransform rect, engine::Color color = kInk,
                    engine::HAlign align = engine::HAlign::Left);
engine::Image& Panel(engine::SceneObject& o, const std::string& sprite = "panel",
                     float slice = 40.0f);
engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                           const std::string& caption, engine::RectTransform rect,
                           const std::string& sprite = "button", int font = 36);
// A bar back with a "Fill" child whose image fills from the left.
engine::Image& Bar(engine::SceneObject& parent, const std::string& name, engine::RectTransform rect,
                   float fill = 0.0f);
engine::Image& Icon(engine::SceneObject& parent, const std::string& name, const std::string& sprite,
                    engine::RectTransform rect);
// A modal panel on its layer of the canvas: a dimmer over the whole canvas that swallows
// taps, and a card in its middle with a header. Returns the card; the dimmer object (named
// `name`) is its parent and starts hidden.
engine::SceneObject& Modal(engine::SceneObject& canvas, Layer layer, const std::string& name,
                           engine::Vec2 size, const std::string& title);
// The cross in a card's top-right corner; the second form hides `window` when tapped.
engine::Button& CloseButton(engine::SceneObject& card);
void CloseButton(engine::SceneObject& card, engine::SceneObject& window);
// A card's mark where its button stands, a string-table key on a pill; starts hidden. The
// owned one marks what the player already has.
engine::SceneObject& Tag(engine::SceneObject& card, const std::string& name, const std::string& key,
                         engine::RectTransform rect, engine::Color colour);
engine::SceneObject& OwnedTag(engine::SceneObject& card, engine::RectTransform rect);
// A card of a grid or a window's strip: the light field picture.
engine::SceneObject& Card(engine::SceneObject& parent, const std::string& name,
                          engine::RectTransform rect);
// Keeps a notice clear of the others shown at the same time: shown, it takes its own place
// (`home`, the top of its rectangle) or, when a notice already stands there, the first free
// place below, so two notices at once are both read.
class NoticeSlot final : public engine::Component {
  public:
    float home = 0.0f;
    // A new own place, taken at once by a notice already shown.
    void MoveHome(float y);

  protected:
    void OnEnable() override { Place(); }

  private:
    void Place();
};
// A notice under the HUD, on the notices layer; it lets taps through and starts hidden.
engine::SceneObject& Toast(engine::SceneObject& canvas, const std::string& name, engine::Vec2 size,
                           float y);
// A notice on the bottom edge of a centred window card of `window` size, over its border and
// clear of its tabs and cards; it lets taps through and starts hidden.
engine::SceneObject& EdgeToast(engine::SceneObject& canvas, const std::string& name,
                               engine::Vec2 window, engine::Vec2 size);
// Where such a notice of `size` stands on the canvas (the top of its rectangle).
float EdgeToastY(engine::Vec2 window, engine::Vec2 size);
// The same notice, which hides itself `seconds` after it is shown.
engine::SceneObject& TimedToast(engine::SceneObject& canvas, const std::string& name,
                                engine::Vec2 size, float y, float seconds);

// A timed notice in the middle of the office: a picture, a bold title (a string-table key)
// and under it a figure in teal, the child `figure_name` (an award, a result).
engine::SceneObject& FigureToast(engine::SceneObject& canvas, const std::string& name,
                                 const std::string& title_key, const std::string& icon,
                                 float seconds, int title_size, const std::string& figure_name,
                                 int figure_size);

// Labels of one grid's cards (the team's names) read at one size: the size the longest text
// among the shown ones fits at, so a short name never stands larger than its neighbour's.
class SharedSize final : public engine::Component {
  public:
    std::vector<engine::Text*> labels;

  protected:
    void Update() override;

  private:
    std::vector<std::string> seen_;
    int base_ = 0;
};

// Shows one page of cards at a time; the page arrows call Turn.
class Pager final : public engine::Component {
  public:
    std::vector<engine::SceneObject*> cards;
    int per_page = 8;
    engine::Text* label = nullptr;  // "2 / 3"
    void Turn(int by);

  protected:
    void Start() override { Refresh(); }

  private:
    int Pages() const;
    void Refresh();
    int page_ = 0;
};
// Lays the shown cards among its children out in rows from `origin`, so hidden ones leave no
// holes; a `centred` grid centres a short row under the full ones. Shows `Empty` (which may be
// one of the children, never laid out) when no card is shown, and `Few` while the cards shown
// do not fill one row.
class CardGrid final : public engine::Component {
  public:
    int columns = 4;
    engine::Vec2 origin{};
    engine::Vec2 cell{365.0f, 300.0f};
    float gap = 20.0f;
    bool centred = false;
    engine::SceneObject* Empty = nullptr;
    engine::SceneObject* Few = nullptr;

  protected:
    void Update() override;
};
// A "<" or ">" button that turns `pager` back or on.
engine::Button& PageArrow(engine::SceneObject& parent, const std::string& name, Pager& pager,
                          int by, engine::RectTransform rect, int font);
// The same builders for captions that are one string-table key: the label carries a
// LocalizationUIText, so it follows a language switch on its own.
engine::Text& KeyLabel(engine::SceneObject& parent, const std::string& name, const std::string& key,
                       int size, engine::RectTransform rect, engine::Color color = kInk,
                       engine::HAlign align = engine::HAlign::Left);
engine::Button& KeyButton(engine::SceneObject& parent, const std::string& name,
                          const std::string& key, engine::RectTransform rect,
                          const std::string& sprite = "button", int font = 36);
engine::SceneObject& KeyModal(engine::SceneObject& canvas, Layer layer, const std::string& name,
                              engine::Vec2 size, const std::string& key);
// Keys an existing label: its text becomes the key's and follows the language.
engine::Text& KeyText(engine::Text& text, const std::string& key);
// Lets a label whose text varies (a language, a typed name, a figure) shrink further than the
// engine's default, down to `min_size`.
engine::Text& Fit(engine::Text& text, int min_size);
// A caption and its figure on one row: the caption keeps the width its text needs (at most
// half the row), the figure takes the rest and shrinks into it, so a long caption in one
// language and a late game's figure never run into each other.
class FigureRow final : public engine::Component {
  public:
    FigureRow(engine::Text& caption, engine::Text& value, engine::Vec2 at, engine::Vec2 size)
        : caption_(&caption), value_(&value), at_(at), size_(size) {}

  protected:
    void Start() override { Arrange(); }
    void LateUpdate() override { Arrange(); }

  private:
    void Arrange();
    engine::Text* caption_;
    engine::Text* value_;
    engine::Vec2 at_;
    engine::Vec2 size_;
};
// How a caption and its figure share a row.
struct RowStyle {
    std::string caption_name = "Caption";
    std::string value_name = "Value";
    int caption_size = 28;
    int value_size = 28;
    int caption_min = 0;  // 0: the engine's default
    int value_min = 0;
    engine::Color caption_colour = kMuted;
    engine::Color value_colour = kInk;
    engine::HAlign value_align = engine::HAlign::Right;
    // The caption's share of the row; 0: what its text needs, at most half (a FigureRow).
    float caption_width = 0.0f;
    float gap = 0.0f;  // between a fixed caption and the figure
};
// Builds a row's two labels in `parent` from `at`: the caption (the key's text) and the bold
// figure, both on one line, shrinking rather than running into each other. Returns the figure.
engine::Text& CaptionValue(engine::SceneObject& parent, const std::string& caption_key,
                           engine::Vec2 at, engine::Vec2 size, const RowStyle& style);
// The same row named "<name>Caption" and `name`, its caption as wide as its text.
engine::Text& CaptionFigure(engine::SceneObject& parent, const std::string& name,
                            const std::string& caption_key, engine::Vec2 at, engine::Vec2 size,
                            int caption_size, int value_size);
// A picture and its figure side by side in an object `name` of `rect`: the picture ("Icon",
// `icon_side` square) at the left middle, the figure ("Value") from `gap` after it to the
// right edge. Returns the figure.
engine::Text& IconFigure(engine::SceneObject& parent, const std::string& name,
                         const std::string& icon, engine::RectTransform rect, float icon_side,
                         float gap, int font);
// The same pair as two siblings in `parent`, "<name>Icon" and the figure `name` on one line,
// from `at` and `width` wide in all, for cards that move the parts about afterwards.
engine::Text& IconLine(engine::SceneObject& parent, const std::string& name,
                       const std::string& icon, engine::Vec2 at, float width, int font = 34);
// The frame of a browser of offers (contracts, candidates): the round picture on the left
// ("Picture", its "Icon" inset by `inset`), and under the offer's lines the "<", ">" and take
// buttons. The picture is made first and the buttons last, so they draw over nothing.
engine::Image& OfferPicture(engine::SceneObject& offer, const std::string& icon, float inset);
struct OfferButtons {
    engine::Button* prev = nullptr;
    engine::Button* next = nullptr;
    engine::Button* take = nullptr;
};
OfferButtons OfferControls(engine::SceneObject& offer, const std::string& take_key);
// A small dialog's body under its header: the picture on the left and the text, muted,
// beside it in a box of `text_size`. Returns the text.
engine::Text& DialogBody(engine::SceneObject& card, const std::string& icon,
                         const std::string& text_key, int font, engine::Vec2 text_size);
// The whole text of a label that had to end in an ellipsis, in a tip by the label while the
// pointer rests on it: a mouse hovering, or a finger held for half a second. It takes no taps.
class FullTextTip final : public engine::Component {
  public:
    engine::SceneObject* Tip = nullptr;
    engine::Text* TipText = nullptr;

  protected:
    void Update() override;

  private:
    void Point(const engine::Text* label, const engine::RectF& box);
    float held_ = 0.0f;
    engine::Vec2 at_{-1.0f, -1.0f};
    const engine::Text* label_ = nullptr;
};
// The canvas's tip, on the notices layer: build it after every other panel.
engine::SceneObject& MakeFullTextTip(engine::SceneObject& canvas);

// The tag by an amount of money the rules multiply, with the cat's picture and "×2" (or
// "×2.2" with the legacy's money bonus): shown
// while the core's money gain factor is above 1 and `applies` (when set) says the amount is
// a gain the factor touches.
class GainBadge final : public engine::Component {
  public:
    engine::SceneObject* tag = nullptr;
    engine::Text* label = nullptr;
    std::function<bool()> applies;

  protected:
    void Update() override;

  private:
    double shown_factor_ = 0.0;  // the factor the label was last written for
};
// Builds the tag `name` in `parent` and the GainBadge on `parent` that shows it.
GainBadge& MoneyGainBadge(engine::SceneObject& parent, const std::string& name,
                          engine::RectTransform rect);

// A pop-in animation, played whenever the object is shown.
void PopIn(engine::SceneObject& o);

// A picture's sprite name in `folder`; one without art of its own falls back to its family's.
std::string FamilySprite(const std::string& folder, const std::string& name);
// A catalogue picture ("perk_speed") as an office sprite name.
std::string OfficeSprite(const std::string& name);

}  // namespace quill::ui
