// Building and running the achievements and leaderboards window and the sponsored-break modal.
#include "scene/widgets/services_windows.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"
#include "text/localization_manager.h"

namespace quill {

namespace {

using engine::Color;
using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

using ui::kCream;
using ui::kDim;
using ui::kInk;
using ui::kMuted;
using ui::kSand;
using ui::kTeal;
using ui::Loc;

// Starts with no text, unlike `ui::Label`, which takes one: the windows are built once and their
// words are set when they are shown.
engine::Text& Label(SceneObject& parent, const std::string& name, int size, RectTransform rect,
                    Color color = kInk, HAlign align = HAlign::Left) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = rect;
    auto& text = o.AddComponent<engine::Text>("", size);
    text.color = color;
    text.align = align;
    return text;
}

// `caption`, when given, receives the button's label, which is empty until the caller writes to
// it.
engine::Button& MakeButton(SceneObject& parent, const std::string& name, RectTransform rect,
                           engine::Text** caption) {
    SceneObject& o = parent.CreateChild(name);
    o.rect = rect;
    o.AddComponent<engine::Image>("ui/button").slice = 30.0f;
    auto& button = o.AddComponent<engine::Button>();
    auto& label = Label(o, "Label", 36, RectTransform::Stretch(), kCream, HAlign::Center);
    label.bold = true;
    if (caption) *caption = &label;
    return button;
}

// Returns the fill, not the back, because the fill is what changes. To hide the whole bar, go
// through the fill's parent, as ShowPage does.
engine::Image& Bar(SceneObject& parent, const std::string& name, RectTransform rect) {
    SceneObject& back = parent.CreateChild(name);
    back.rect = rect;
    back.AddComponent<engine::Image>("ui/bar_back").slice = 9.0f;
    SceneObject& fill = back.CreateChild("Fill");
    fill.rect = RectTransform::Stretch(3.0f);
    auto& image = fill.AddComponent<engine::Image>("ui/bar_fill");
    image.slice = 8.0f;
    image.fill_method = engine::FillMethod::Horizontal;
    return image;
}

// A dimmer over the whole canvas that swallows taps, with a card in its middle; hidden.
SceneObject& Modal(SceneObject& parent, const std::string& name, Vec2 size, engine::Text** title) {
    // The dimmer is what gets shown and hidden, but the card is returned, since callers build on
    // it. They reach the dimmer with `card.parent()`, so the card must stay its direct child.
    SceneObject& dimmer = ui::OnLayer(parent, ui::Layer::Dialogs, name);
    dimmer.rect = RectTransform::Stretch();
    dimmer.AddComponent<engine::Image>("", kDim);
    dimmer.AddComponent<ui::Covers>();
    SceneObject& card = dimmer.CreateChild("Card");
    card.rect = RectTransform::Centered(size);
    auto& panel = card.AddComponent<engine::Image>("ui/panel");
    panel.slice = 40.0f;
    panel.shadow = true;
    SceneObject& head = card.CreateChild("Header");
    head.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, -34.0f}, {760.0f, 92.0f});
    head.AddComponent<engine::Image>("ui/panel_header").slice = 40.0f;
    auto& heading = Label(head, "Title", 44, RectTransform::Stretch(), kCream, HAlign::Center);
    heading.bold = true;
    *title = &heading;
    dimmer.SetActive(false);
    return card;
}

}  // namespace

// Both windows are built even when a service is null, so the other methods can use the widget
// pointers unchecked. A window without its service is not opened.
void ServicesWindows::Awake() {
    BuildList(object());
    BuildBreak(object());
}

void ServicesWindows::BuildList(SceneObject& root) {
    SceneObject& card = Modal(root, "ServicesWindow", {1240.0f, 1000.0f}, &list_title_);
    list_window_ = card.parent();

    list_empty_ = &Label(card, "Empty", 36, RectTransform::Centered({900.0f, 200.0f}), kMuted,
                         HAlign::Center);
    // A fixed set of rows, refilled by ShowPage for each page and either list. With a step of 112
    // and a height of 100, row 5 spans 670 to 770.
    for (int i = 0; i < kRowsPerPage; ++i) {
        Row row;
        SceneObject& o = card.CreateChild("Row" + std::to_string(i));
        o.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 110.0f + 112.0f * static_cast<float>(i)},
                                   {1120.0f, 100.0f});
        o.AddComponent<engine::Image>("", kSand);
        row.object = &o;
        row.name =
            &Label(o, "Name", 36, RectTransform::At({0.0f, 0.0f}, {24.0f, 8.0f}, {740.0f, 48.0f}));
        row.name->bold = true;
        row.detail =
            &Label(o, "Detail", 28,
                   RectTransform::At({0.0f, 0.0f}, {24.0f, 56.0f}, {740.0f, 38.0f}), kMuted);
        row.status = &Label(o, "Status", 30,
                            RectTransform::At({1.0f, 0.0f}, {-24.0f, 12.0f}, {320.0f, 44.0f}), kInk,
                            HAlign::Right);
        row.bar =
            &Bar(o, "Progress", RectTransform::At({1.0f, 0.0f}, {-24.0f, 62.0f}, {320.0f, 24.0f}));
        rows_.push_back(row);
    }

    page_label_ =
        &Label(card, "Page", 30, RectTransform::At({0.5f, 1.0f}, {0.0f, -134.0f}, {300.0f, 40.0f}),
               kMuted, HAlign::Center);
    // One variable serves three buttons, and each MakeButton call overwrites it, so a caption must
    // be written or stored before the next call. Only the close button's is kept, as its words
    // depend on the language.
    engine::Text* caption = nullptr;
    prev_ = &MakeButton(
        card, "Prev", RectTransform::At({0.0f, 1.0f}, {60.0f, -36.0f}, {200.0f, 84.0f}), &caption);
    caption->SetText("<");
    // May ask for page -1, and the next button for one past the end; ShowPage brings both back
    // into range.
    prev_->OnClick([this] { ShowPage(page_ - 1); });
    next_ = &MakeButton(
        card, "Next", RectTransform::At({1.0f, 1.0f}, {-60.0f, -36.0f}, {200.0f, 84.0f}), &caption);
    caption->SetText(">");
    next_->OnClick([this] { ShowPage(page_ + 1); });
    auto& close = MakeButton(
        card, "Close", RectTransform::At({0.5f, 1.0f}, {0.0f, -36.0f}, {320.0f, 84.0f}), &caption);
    close_caption_ = caption;
    ui::EscapeWith(close).OnClick([this] { CloseList(); });
}

void ServicesWindows::BuildBreak(SceneObject& root) {
    SceneObject& card = Modal(root, "SponsoredBreak", {1000.0f, 600.0f}, &break_title_);
    break_window_ = card.parent();
    break_text_ =
        &Label(card, "Text", 34, RectTransform::At({0.5f, 0.0f}, {0.0f, 100.0f}, {860.0f, 130.0f}),
               kInk, HAlign::Center);
    countdown_ = &Label(card, "Countdown", 96,
                        RectTransform::At({0.5f, 0.0f}, {0.0f, 240.0f}, {400.0f, 120.0f}), kTeal,
                        HAlign::Center);
    countdown_->bold = true;
    break_bar_ =
        &Bar(card, "Progress", RectTransform::At({0.5f, 0.0f}, {0.0f, 380.0f}, {760.0f, 30.0f}));
    engine::Text* caption = nullptr;
    auto& close = MakeButton(
        card, "Close", RectTransform::At({0.5f, 1.0f}, {0.0f, -40.0f}, {320.0f, 84.0f}), &caption);
    break_close_caption_ = caption;
    // The window is not hidden directly: RefreshBreak asks the service again and hides it only if
    // no break is active any more.
    ui::EscapeWith(close).OnClick([this] {
        if (video_) video_->Close();
        RefreshBreak();
    });
}

void ServicesWindows::Update() {
    // Asked every frame; None means that nothing was requested. A request made while the list is
    // open loads it again from its first page.
    if (game_) {
        const auto screen = game_->TakeRequestedScreen();
        if (screen != services::ServicesScreen::None) OpenList(screen);
    }
    // On a break's first update the window is still hidden, so no time is counted and RefreshBreak
    // opens it; counting starts with the next update. RefreshBreak comes after Advance so that the
    // figures include this frame.
    if (video_) {
        // The countdown runs on the frames the player sees the break.
        if (video_->active_break() && break_window_->active_self()) video_->Advance(DeltaTime());
        RefreshBreak();
    }
}

// Reads the chosen list once, so the rows show the figures as they were on opening. Both lists are
// cleared first, which leaves at most one filled; PageCount and ShowPage depend on that. When the
// player is not signed in both stay empty, and the "off" text appears.
void ServicesWindows::OpenList(services::ServicesScreen screen) {
    shown_ = screen;
    const bool signed_in = game_ && game_->IsAuthenticated();
    achievements_.clear();
    leaderboards_.clear();
    if (signed_in && screen == services::ServicesScreen::Achievements)
        achievements_ = game_->ListAchievements();
    if (signed_in && screen == services::ServicesScreen::Leaderboards)
        leaderboards_ = game_->ListLeaderboards();
    list_title_->SetText(
        Loc(screen == services::ServicesScreen::Achievements ? "ACHIEVEMENTS" : "LEADERBOARDS"));
    close_caption_->SetText(Loc("SPONSORED_CLOSE"));
    list_window_->SetActive(true);
    ShowPage(0);
}

void ServicesWindows::CloseList() {
    shown_ = services::ServicesScreen::None;
    list_window_->SetActive(false);
}

// One of the lists is empty, so the larger size is the size of the list shown. The division rounds
// up: 13 entries give (13 + 5) / 6 = 3 pages. An empty list still counts as one page, which keeps
// the clamp in ShowPage valid.
int ServicesWindows::PageCount() const {
    const std::size_t n = std::max(achievements_.size(), leaderboards_.size());
    return std::max(1, static_cast<int>((n + kRowsPerPage - 1) / kRowsPerPage));
}

// Writes every row anew, since a row may have last held another page or the other list. The lists
// must be filled before the call.
void ServicesWindows::ShowPage(int page) {
    page_ = std::clamp(page, 0, PageCount() - 1);
    const bool empty = achievements_.empty() && leaderboards_.empty();
    list_empty_->object().SetActive(empty);
    list_empty_->SetText(Loc("SERVICES_OFF"));
    for (int i = 0; i < kRowsPerPage; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        // Position in the whole list: on page 1 the third row shows entry 1 * 6 + 2 = 8. Rows past
        // the end are hidden below.
        const std::size_t index = static_cast<std::size_t>(page_ * kRowsPerPage + i);
        // Leaderboard rows have no second line: their texts sit in the middle.
        const bool two_lines = index < achievements_.size();
        row.name->object().rect =
            RectTransform::At({0.0f, 0.0f}, {24.0f, two_lines ? 8.0f : 26.0f}, {740.0f, 48.0f});
        row.status->object().rect =
            RectTransform::At({1.0f, 0.0f}, {-24.0f, two_lines ? 12.0f : 28.0f}, {320.0f, 44.0f});
        if (index < achievements_.size()) {
            const auto& a = achievements_[index];
            row.name->SetText(Loc(a.name_key));
            row.detail->SetText(Loc(a.description_key));
            // The parent is the bar's back, so back and fill go together. The bar is shown only
            // for a goal counted in steps and not yet reached.
            row.bar->object().parent()->SetActive(a.goal > 0 && !a.unlocked);
            // Tested before the goal, so a finished achievement shows the word and not its steps.
            if (a.unlocked) {
                row.status->SetText(Loc("ACHIEVEMENT_UNLOCKED"));
                row.status->color = kTeal;
            } else if (a.goal > 0) {
                row.status->SetText(Loc("ACHIEVEMENT_PROGRESS") + std::to_string(a.steps) + "/" +
                                    std::to_string(a.goal));
                row.status->color = kInk;
                // The test above keeps the goal over zero, so the division holds; 3 steps of 12
                // fill a quarter.
                row.bar->SetFillAmount(static_cast<float>(a.steps) / static_cast<float>(a.goal));
            } else {
                row.status->SetText(Loc("ACHIEVEMENT_LOCKED"));
                row.status->color = kMuted;
            }
            row.object->SetActive(true);
        } else if (index < leaderboards_.size()) {
            const auto& l = leaderboards_[index];
            row.name->SetText(Loc(l.name_key));
            row.detail->SetText("");
            row.bar->object().parent()->SetActive(false);
            // A board without a best score shows a dash, not a zero that could pass for a result.
            row.status->SetText(
                Loc("LEADERBOARD_BEST") +
                (l.best ? FormatFigure(static_cast<double>(*l.best)) : std::string("-")));
            row.status->color = kInk;
            row.object->SetActive(true);
        } else {
            row.object->SetActive(false);
        }
    }
    const int pages = PageCount();
    page_label_->SetText(pages > 1 ? std::to_string(page_ + 1) + " / " + std::to_string(pages)
                                   : "");
    prev_->object().SetActive(pages > 1);
    next_->object().SetActive(pages > 1);
    // With three pages, `page_` runs from 0 to 2: the first disables "Prev", and at the last 2 + 1
    // < 3 fails and disables "Next".
    prev_->SetInteractable(page_ > 0);
    next_->SetInteractable(page_ + 1 < pages);
}

void ServicesWindows::RefreshBreak() {
    // Shows and hides the break window from the service's state alone, so it can be called at any
    // time and as often as needed.
    if (!video_ || !video_->active_break()) {
        break_window_->SetActive(false);
        return;
    }
    const services::SponsoredBreak& open = *video_->active_break();
    if (!break_window_->active_self()) {
        // Texts are read on every showing, so a language change in between is followed.
        break_title_->SetText(Loc("SPONSORED_BREAK"));
        break_text_->SetText(Loc("SPONSORED_TEXT"));
        break_close_caption_->SetText(Loc("SPONSORED_CLOSE"));
        break_window_->SetActive(true);
    }
    // Rounded up, so 2.1 seconds left reads 3 and zero appears only when the time has run out. The
    // bar fills as time passes: 3 of 12 seconds left give 0.75. A break without a duration gets a
    // full bar instead of a division by zero.
    countdown_->SetText(std::to_string(static_cast<int>(std::ceil(open.remaining))));
    break_bar_->SetFillAmount(open.duration > 0 ? 1.0f - open.remaining / open.duration : 1.0f);
}

// The casts give null for any other kind of service, and the component checks both pointers before
// use. It keeps them raw, so the services must outlive the overlay, which itself stays through
// scene changes.
SceneObject& CreateServicesOverlay(engine::SceneManager& scenes, services::Services& services) {
    SceneObject& root = scenes.PersistentScene().CreateObject("ServicesOverlay");
    root.rect = RectTransform::Stretch();
    // Drawn over every scene, so its windows take Escape first.
    root.AddComponent<ui::EscapeRule>();
    root.AddComponent<ServicesWindows>(
        dynamic_cast<services::DesktopGameServices*>(services.game_services.get()),
        dynamic_cast<services::DesktopVideoAds*>(services.video_ads.get()));
    scenes.KeepAcrossScenes(root);
    return root;
}

}  // namespace quill
