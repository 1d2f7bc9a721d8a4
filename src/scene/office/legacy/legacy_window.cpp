// The legacy window and its dock button: the sale in two steps, and the bonuses' tree.
#include "scene/office/legacy/legacy_window.h"

#include <cmath>

#include "scene/widgets/dock.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/name_field.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using ui::TopLeft;

namespace {

// Builds the legacy window, its dock button and the sale's confirmation, and runs them against the
// game model. The builders create the widgets once and store pointers to the changing ones in
// LegacyWindow, whose Refresh writes their texts. A sale goes from SellButton through AskToSell,
// which fills the confirmation, to Sell, which closes both dialogs and reloads the scene once the
// model reports success. Bonus rows, keys and shop entries share one index, so their orders must
// agree.
constexpr Vec2 kCard{1640.0f, 940.0f};
constexpr Vec2 kConfirmCard{1160.0f, 700.0f};
constexpr int kNameLimit = 20;
const char* const kGameScene = "GameScene";

// What one level of a bonus adds, as its description's figure: a share in percent, a sum of
// money, else the figure itself.
std::string StepText(std::size_t bonus, double step) {
    // The row index is cast straight to the enum, so kLegacyBonusKeys must keep the order of
    // LegacyBonus.
    const auto kind = static_cast<GameManager::LegacyBonus>(bonus);
    if (kind == GameManager::LegacyBonus::Capital) return ui::Money(step);
    const bool share =
        kind == GameManager::LegacyBonus::Money || kind == GameManager::LegacyBonus::Exp ||
        kind == GameManager::LegacyBonus::Courses || kind == GameManager::LegacyBonus::Office;
    // Rounding removes floating-point residue: a step of 0.29 times 100 comes out just under 29
    // and must still read 29.
    return FormatFigure(std::round(share ? step * 100.0 : step));
}

// Shows the dock button while the sale is near or a studio was sold before.
class LegacyButtonShown final : public engine::Component {
  public:
    explicit LegacyButtonShown(SceneObject& button) : button_(button) {}

  protected:
    void Update() override {
        // Checked every frame, as the offer depends on the model's state; the null test covers
        // frames without a GameManager.
        if (auto* gm = GameManager::Instance()) button_.SetActive(gm->IsLegacyOffered());
    }

  private:
    SceneObject& button_;
};

engine::Text& Muted(SceneObject& parent, const std::string& name, RectTransform rect, int size) {
    auto& t = ui::Label(parent, name, "", size, rect, ui::kMuted);
    ui::Fit(t, 16);
    return t;
}

void BuildSaleCard(SceneObject& card, LegacyWindow& w) {
    SceneObject& sale = ui::Card(card, "Sale", TopLeft({40, 170}, {740, 730}));
    ui::KeyLabel(sale, "Head", "LEGACY_SALE_HEAD", 34, ui::Across(20, 56, 30)).bold = true;
    w.Status = &ui::Label(sale, "Status", "", 30, ui::Across(84, 96, 30), ui::kInk);
    ui::Fit(*w.Status, 18);
    // Starts empty like Status; Refresh fills both, because their figures change during play.
    w.Formula = &Muted(sale, "Formula", ui::Across(186, 96, 30), 24);
    ui::KeyLabel(sale, "KeptHead", "LEGACY_KEPT_HEAD", 28, ui::Across(296, 44, 30), ui::kTeal)
        .bold = true;
    ui::Fit(ui::KeyLabel(sale, "Kept", "LEGACY_KEPT", 24, ui::Across(340, 104, 30), ui::kMuted),
            16);
    ui::KeyLabel(sale, "LostHead", "LEGACY_LOST_HEAD", 28, ui::Across(456, 44, 30), ui::kCoral)
        .bold = true;
    ui::Fit(ui::KeyLabel(sale, "Lost", "LEGACY_LOST", 24, ui::Across(500, 104, 30), ui::kMuted),
            16);
    w.SellButton = &ui::KeyButton(sale, "SellButton", "LEGACY_SELL", ui::TopCentre(624, {560, 84}),
                                  "button", 34);
    // Relies on KeyButton giving the button a child named Label that carries a Text.
    ui::Fit(*w.SellButton->object().FindChild("Label")->GetComponent<engine::Text>(), 18);
    w.SellButton->OnClick([&w] { w.AskToSell(); });
}

void BuildBonusCard(SceneObject& card, LegacyWindow& w) {
    SceneObject& tree = ui::Card(card, "Bonuses", TopLeft({810, 170}, {790, 730}));
    ui::KeyLabel(tree, "Head", "LEGACY_BONUSES_HEAD", 34, ui::Across(20, 56, 30)).bold = true;
    for (std::size_t i = 0; i < kLegacyBonusKeys.size(); ++i) {
        const std::string key(kLegacyBonusKeys[i]);
        SceneObject& row = tree.CreateChild("Bonus_" + key);
        // Rows are 78 high at a pitch of 81. The eighth starts at 80 + 81 x 7 = 647 and ends at
        // 725, just inside the card's 730; a ninth would not fit.
        row.rect = TopLeft({20, 80 + 81.0f * static_cast<float>(i)}, {750, 78});
        auto& name = ui::KeyLabel(row, "Name", "LEGACY_BONUS_HEAD_" + key, 28,
                                  TopLeft({10, 2}, {400, 38}), ui::kInk);
        name.bold = true;
        ui::Fit(name, 18);
        // A key without a shop entry gets a step of 0. The description is written only here, so
        // Refresh does not pick up a later change of step.
        const double step =
            GM().Shop().Legacy.bonuses.size() > i ? GM().Shop().Legacy.bonuses[i].step : 0.0;
        auto& desc =
            ui::Label(row, "Desc", ui::LocFill("LEGACY_BONUS_DESC_" + key, {StepText(i, step)}), 22,
                      TopLeft({10, 40}, {560, 36}), ui::kMuted);
        ui::Fit(desc, 14);
        LegacyWindow::BonusRow& r = w.Bonuses[i];
        r.level = &ui::Label(row, "Level", "", 24, TopLeft({410, 2}, {160, 38}), ui::kTeal,
                             HAlign::Right);
        ui::Fit(*r.level, 16);
        r.buy = &ui::MakeButton(row, "BuyButton", "", TopLeft({590, 8}, {160, 62}), "button", 28);
        // The button's own label serves as the price text, which is why it is created empty.
        r.price = r.buy->object().FindChild("Label")->GetComponent<engine::Text>();
        ui::Fit(*r.price, 16);
        // The index is captured by value, since the loop variable is gone by the time of a click.
        r.buy->OnClick([&w, i] { w.Buy(i); });
    }
}

void BuildConfirm(SceneObject& canvas, LegacyWindow& w) {
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Dialogs, "LegacyConfirm", kConfirmCard,
                                     "LEGACY_CONFIRM_TITLE");
    // KeyModal returns the inner card; its parent is the whole dialog, and that is what must be
    // shown and hidden.
    w.Confirm = card.parent();
    w.ConfirmText = &ui::Label(card, "Text", "", 28, ui::Across(96, 150, 60), ui::kInk);
    ui::Fit(*w.ConfirmText, 18);
    ui::KeyLabel(card, "NameCaption", "LEGACY_NEW_NAME", 26, TopLeft({60, 268}, {640, 44}),
                 ui::kMuted);
    SceneObject& field_object = card.CreateChild("NameField");
    field_object.rect = TopLeft({60, 316}, {640, 100});
    field_object.AddComponent<engine::Image>("ui/field").slice = 24.0f;
    w.NameField = &ui::MakeNameField(
        field_object, {.limit = kNameLimit, .font_size = 40, .padding = 26.0f, .hint_size = 22},
        card, TopLeft({60, 420}, {640, 76}));

    SceneObject& face = card.CreateChild("Avatar");
    // The 320 width holds button, gap, picture, gap and button: 76 + 14 + 140 + 14 + 76.
    face.rect = TopLeft({780, 260}, {320, 180});
    w.Avatar = &ui::Icon(face, "Picture", "", TopLeft({90, 0}, {140, 140}));
    ui::MakeButton(face, "Previous", "<", TopLeft({0, 40}, {76, 76}), "button_secondary", 36)
        .OnClick([&w] { w.TurnAvatar(-1); });
    ui::MakeButton(face, "Next", ">", TopLeft({244, 40}, {76, 76}), "button_secondary", 36)
        .OnClick([&w] { w.TurnAvatar(1); });

    // Cancelling only hides the dialog. Edits to the name or face are dropped, because AskToSell
    // fills both again from the player.
    ui::EscapeWith(ui::KeyButton(card, "CancelButton", "LEGACY_CANCEL",
                                 RectTransform::At({0.0f, 1.0f}, {60.0f, -50.0f}, {480.0f, 100.0f}),
                                 "button_secondary"))
        .OnClick([&w] { ui::Show(w.Confirm, false); });
    w.ConfirmSell =
        &ui::KeyButton(card, "SellButton", "LEGACY_CONFIRM_SELL",
                       RectTransform::At({1.0f, 1.0f}, {-60.0f, -50.0f}, {480.0f, 100.0f}));
    ui::Fit(*w.ConfirmSell->object().FindChild("Label")->GetComponent<engine::Text>(), 18);
    w.ConfirmSell->OnClick([&w] { w.Sell(); });
}

}  // namespace

void LegacyWindow::Open() {
    ui::Show(Window, true);
    Refresh();
}

// Compares the points with those last drawn, so the texts are not rebuilt every frame. The sell
// button is set each time because a sale can become possible without the points changing.
void LegacyWindow::Update() {
    // The points change with a sale or a purchase; the rest follows the model each frame.
    if (GM().Model().legacy.points != shown_points_) Refresh();
    if (SellButton) SellButton->SetInteractable(GM().CanSellStudio());
}

void LegacyWindow::Refresh() {
    const GameManager& gm = GM();
    const LegacyState& legacy = gm.Model().legacy;
    // Recorded here so that Update does not call Refresh again on the next frame.
    shown_points_ = legacy.points;
    if (Points)
        Points->SetText(ui::LocFill("LEGACY_POINTS",
                                    {FormatFigure(legacy.points), FormatFigure(legacy.careers)}));
    const LegacyEntry& rule = gm.Shop().Legacy;
    if (Status) {
        // The room's key counts one above office_need: a need of 2 names TEAM_UI_ROOM_3.
        Status->SetText(
            gm.CanSellStudio()
                ? ui::LocFill("LEGACY_STATUS_READY", {FormatFigure(gm.GetLegacyPointsForSale())})
                : ui::LocFill("LEGACY_STATUS_LOCKED",
                              {FormatFigure(rule.level_need),
                               ui::Loc("TEAM_UI_ROOM_" + std::to_string(rule.office_need + 1))}));
    }
    if (Formula)
        Formula->SetText(ui::LocFill(
            "LEGACY_FORMULA", {ui::Money(rule.points_unit), ui::Money(gm.CareerEarnings())}));
    if (SellButton) SellButton->SetInteractable(gm.CanSellStudio());
    for (std::size_t i = 0; i < Bonuses.size(); ++i) {
        const BonusRow& r = Bonuses[i];
        const std::string key(kLegacyBonusKeys[i]);
        const int level = gm.GetLegacyLevel(key);
        const int price = gm.GetLegacyPrice(key);
        // A bonus without a shop entry gets 0, which selects the level text without a maximum.
        const int last = i < rule.bonuses.size() ? rule.bonuses[i].max_level : 0;
        if (r.level)
            r.level->SetText(
                last > 0 ? ui::LocFill("LEGACY_LEVEL_OF", {FormatFigure(level), FormatFigure(last)})
                         : ui::LocFill("LEGACY_LEVEL", {FormatFigure(level)}));
        // A price of 0 or less stands for a bonus that can't be bought further.
        if (r.price)
            r.price->SetText(price > 0 ? ui::LocFill("LEGACY_PRICE", {FormatFigure(price)})
                                       : ui::Loc("LEGACY_MAX"));
        // Both tests are needed: at price 0 any balance would pass the second one alone. With
        // price 3, 2 points leave the button off and 3 turn it on.
        if (r.buy) r.buy->SetInteractable(price > 0 && legacy.points >= price);
    }
}

// Redraws whether or not the purchase went through, so the row shows what the model now holds. An
// index past the keys is ignored.
void LegacyWindow::Buy(std::size_t bonus) {
    if (bonus >= kLegacyBonusKeys.size()) return;
    GM().BuyLegacy(std::string(kLegacyBonusKeys[bonus]));
    Refresh();
}

void LegacyWindow::AskToSell() {
    const GameManager& gm = GM();
    // Asked again at the click, since the button's state dates from the last Update or Refresh.
    if (!gm.CanSellStudio()) return;
    const BasePlayer& p = gm.Model().player_info;
    if (ConfirmText)
        ConfirmText->SetText(
            ui::LocFill("LEGACY_CONFIRM_TEXT", {FormatFigure(p.level), ui::Money(p.money),
                                                FormatFigure(gm.GetLegacyPointsForSale())}));
    if (NameField) NameField->SetText(p.name);
    avatar_ = p.avatar;
    // A turn by 0 changes no valid choice; it brings a stored number into the list's range and
    // draws the picture.
    TurnAvatar(0);
    ui::Show(Confirm, true);
}

void LegacyWindow::TurnAvatar(int by) {
    const auto& avatars = GM().Database().PlayerAvatars;
    if (avatars.empty()) return;
    const int n = static_cast<int>(avatars.size());
    // Wraps both ways. With five avatars, -1 from 0 gives (-1 + 5) % 5 = 4, and +1 from 4 gives 0.
    // The early return for an empty list prevents a division by zero.
    avatar_ = ((avatar_ + by) % n + n) % n;
    if (Avatar) Avatar->sprite = "avatars/" + avatars[static_cast<std::size_t>(avatar_)];
}

void LegacyWindow::Sell() {
    // An emptied field keeps the name the career had.
    const std::string name = NameField ? NameField->text() : std::string();
    // Any result but Done leaves both dialogs open with the entered name and face intact.
    if (GM().SellStudioAs(name, avatar_) != Purchase::Done) return;
    ui::Show(Confirm, false);
    ui::Show(Window, false);
    // The office is built again around the new career.
    GM().LoadGameLevel(kGameScene);
}

void BuildLegacy(SceneObject& canvas, const OfficeContext&) {
    SceneObject& button = ui::DockButton(canvas, "LegacyButton", ui::DockSlot::Legacy);
    ui::Panel(button, "button_secondary", 30.0f);
    ui::Icon(button, "Icon", "office/legacy", RectTransform::Stretch(14.0f));
    // The watcher sits on the canvas, not on the button it switches, so hiding the button does not
    // deactivate the watcher too.
    canvas.AddComponent<LegacyButtonShown>(button);
    // Sets the right state at once instead of leaving it to the watcher's first Update.
    button.SetActive(GM().IsLegacyOffered());

    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Windows, "LegacyPanel", kCard, "LEGACY_TITLE");
    SceneObject& window = *card.parent();
    // The component lives on the window's own object, and the click handlers hold it by reference,
    // so it must exist for as long as the buttons can be clicked.
    auto& w = window.AddComponent<LegacyWindow>();
    w.Window = &window;
    ui::CloseButton(card, window);
    w.Points = &ui::Label(card, "Points", "", 32, ui::Across(96, 56, 60), ui::kTeal);
    w.Points->bold = true;
    ui::Fit(*w.Points, 18);
    BuildSaleCard(card, w);
    BuildBonusCard(card, w);
    BuildConfirm(canvas, w);

    button.AddComponent<engine::Button>().OnClick([&w] { w.Open(); });
}

}  // namespace quill::office
