// The quest buttons on the dock, the quest window, the bonus bot and the special-event windows.
#include "core/awards.h"
#include "engine/animator.h"
#include "scene/office/quests/quests_features.h"
#include "scene/widgets/dock.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using ui::CloseButton;
using ui::Icon;
using ui::Label;
using ui::Loc;
using ui::TopLeft;

namespace {

// A dock button: a round-cornered tile with a picture, hidden until the quests refresh it.
SceneObject& QuestDockButton(SceneObject& canvas, const std::string& name,
                             const std::string& sprite, const std::string& icon) {
    // All three quest buttons take the same dock slot. That works because _CheckQuestsStatus never
    // leaves two of them showing.
    SceneObject& o = ui::DockButton(canvas, name, ui::DockSlot::Quests);
    ui::Panel(o, sprite, 30.0f);
    o.AddComponent<engine::Button>();
    Icon(o, "Icon", icon, TopLeft({16, 10}, {72, 72}));
    // While the tutorial holds the quests back, _CheckQuestsStatus returns before touching the
    // buttons, so this is the state the player sees until then.
    o.SetActive(false);
    return o;
}

// A notice of what was won, which hides itself; it lets taps through.
SceneObject& Toast(SceneObject& canvas, const std::string& name, const std::string& title_key,
                   const std::string& icon, float seconds) {
    // Only the title is fixed here. Callers find the amount's text by the child name "Award", so
    // that name must match their lookups.
    return ui::FigureToast(canvas, name, title_key, icon, seconds, 44, "Award", 38);
}

// A labelled bar of a minigame, tinted for its side.
engine::Image& SideBar(SceneObject& card, const std::string& name, const std::string& caption,
                       float y, engine::Color tint) {
    // Returns the fill image rather than the whole bar: SpecialEvents keeps the score in its fill
    // amount, and the tint must colour only the filled part.
    Label(card, name + "Label", caption, 32, TopLeft({70, y}, {220, 56})).bold = true;
    engine::Image& fill = ui::Bar(card, name, TopLeft({300, y}, {640, 56}));
    fill.color = tint;
    return fill;
}

// Creates the views and stores them in the QuestButtons component, which shows, hides and fills
// them later. The click handlers hold that component by reference, so it has to outlive the
// buttons.
void BuildQuestViews(SceneObject& canvas, QuestButtons& q) {
    SceneObject& active =
        QuestDockButton(canvas, "QuestButton", "button_secondary", "quests/scroll");
    active.GetComponent<engine::Button>()->OnClick([&q] { q.ShowQuestsPanel(); });
    // _CheckQuestsStatus looks this bar up by its name. Under another name the bar would simply
    // stop moving, with no error.
    ui::Bar(active, "Progress", TopLeft({10, 80}, {84, 16}));
    q.ActiveQuestBtn = &active;

    SceneObject& complete =
        QuestDockButton(canvas, "CompleteQuestButton", "button", "quests/chest");
    // The chest collects at once, without opening the window. CompleteQuest makes its own checks,
    // so the handler needs none.
    complete.GetComponent<engine::Button>()->OnClick([&q] { q.CompleteQuest(); });
    // This button has no progress bar under its picture, so the icon can fill the tile up to a
    // margin of 12.
    complete.FindChild("Icon")->rect = RectTransform::Stretch(12.0f);
    // Pops in when the goal is reached; a lasting pulse would leave seams in the tile's slices.
    ui::PopIn(complete);
    q.CompleteQuestBtn = &complete;

    SceneObject& done =
        QuestDockButton(canvas, "QuestsDoneButton", "button_secondary", "quests/trophy");
    done.GetComponent<engine::Button>()->OnClick([&q] { q.ShowQuestsPanel(); });
    done.FindChild("Icon")->rect = RectTransform::Stretch(14.0f);
    q.QuestsDoneBtn = &done;

    SceneObject& card =
        ui::Modal(canvas, ui::Layer::Windows, "QuestPanel", {980.0f, 660.0f}, Loc("QUESTS_TITLE"));
    SceneObject& panel = *card.parent();
    // The parent of the card is kept, so that showing or hiding the window takes everything around
    // the card with it.
    q.QuestPanelUI = &panel;
    CloseButton(card, panel);
    Icon(card, "Icon", "quests/scroll", TopLeft({60, 100}, {130, 130}));
    q.CQHead = &Label(card, "Head", "", 42, TopLeft({220, 100}, {700, 70}));
    q.CQHead->bold = true;
    // One line that shrinks: a second line would run into the bar.
    q.CQHead->wrap = false;
    ui::Fit(*q.CQHead, 24);
    // The bar ends at 780 and the figure beside it runs from 790 to 950, within the 980 wide card.
    q.CQBar = &ui::Bar(card, "Bar", TopLeft({220, 180}, {560, 50}));
    q.CQValue =
        &Label(card, "Value", "", 32, TopLeft({790, 176}, {160, 56}), ui::kMuted, HAlign::Center);
    q.CQValue->bold = true;

    SceneObject& rewards = card.CreateChild("Rewards");
    rewards.rect = ui::Across(260, 190, 60);
    rewards.AddComponent<engine::Image>("ui/field", ui::kSand).slice = 24.0f;
    Label(rewards, "Caption", Loc("QUESTS_REWARD"), 30, TopLeft({30, 8}, {400, 50}), ui::kInk);
    // Hands back the object around icon and figure, not the text, so that an award the quest lacks
    // disappears whole. ShowQuestsPanel reaches the text again through the object's children. Rows
    // are 270 wide and 280 apart, so the third, at 590, ends at 860.
    auto row = [&rewards](const std::string& name, const std::string& icon, float x) {
        auto& value = ui::IconFigure(rewards, name, icon, TopLeft({x, 56}, {270, 90}), 72, 10, 38);
        value.bold = true;
        return value.object().parent();
    };
    q.AwardMoneyObj = row("AwardMoney", "office/coin", 30);
    // The cat multiplies the money of a quest as it does a contract's: the tag says so.
    ui::MoneyGainBadge(rewards, "GainBadge", TopLeft({112, 146}, {110, 38}));
    q.AwardExpObj = row("AwardExp", "office/star", 310);
    q.AwardRocketObj = row("AwardRockets", "office/rocket", 590);

    SceneObject& cq_done = card.CreateChild("AllDone");
    // Takes the same place as the rewards strip. ShowQuestsPanel hides the three award rows
    // whenever it shows the trophy, so the two never overlap.
    cq_done.rect = ui::Across(260, 190, 60);
    Icon(cq_done, "Icon", "quests/trophy", RectTransform::Centered({170.0f, 170.0f}));
    cq_done.SetActive(false);
    q.CQDone = &cq_done;

    auto& collect =
        ui::MakeButton(card, "CollectButton", Loc("QUESTS_COLLECT"),
                       RectTransform::At({0.5f, 1.0f}, {0.0f, -40.0f}, {380.0f, 110.0f}));
    // Takes the same path as the chest on the dock. ShowQuestsPanel makes the button pressable
    // only once the counter reaches the goal.
    collect.OnClick([&q] { q.CompleteQuest(); });
    q.CQCollect = &collect;

    SceneObject& notice =
        Toast(canvas, "QuestCompleteNotice", "QUESTS_COMPLETED", "quests/chest", 3.0f);
    q.CompleteQuestUI = &notice;
    // The text is looked up once and kept, since CompleteQuest writes a new award into it each
    // time.
    q.CompleteQuestAward = notice.FindChild("Award")->GetComponent<engine::Text>();
}

// The figure gets no Button: BonusBot compares each press with the figure's rectangle on screen by
// itself.
void BuildBot(SceneObject& canvas, BonusBot& bot) {
    SceneObject& figure = ui::OnLayer(canvas, ui::Layer::Dock, "BonusBot");
    figure.rect = TopLeft({1400, 170}, {160, 160});
    // It flies over the room, not among the panels around it: with the UI grown, low in the
    // room, where no grown panel reaches.
    figure.grows_as_one = false;
    ui::WhenGrown(figure, TopLeft({1240, 660}, {140, 140}));
    figure.AddComponent<engine::Image>("quests/bot").preserve_aspect = true;
    // Two halves of one second each rise by 14 and sink back. The clip ends where it began, so the
    // loop shows no jump.
    figure.AddComponent<engine::Animator>().AddState(
        "Hover", engine::AnimationClip(2.0f, true)
                     .Slide({0.0f, 0.0f}, {0.0f, -14.0f}, 0.0f, 1.0f, {}, engine::Ease::InOutQuad)
                     .Slide({0.0f, -14.0f}, {0.0f, 0.0f}, 1.0f, 1.0f, {}, engine::Ease::InOutQuad));
    // Stays hidden until a draw in _GenerateBot brings it out.
    figure.SetActive(false);
    bot.BotSprite = &figure;

    SceneObject& notice = Toast(canvas, "BonusNotice", "BOT_BONUS", "quests/bot", 2.5f);
    bot.BonusPanel = &notice;
    bot.BonusAward = notice.FindChild("Award")->GetComponent<engine::Text>();
}

// Builds both minigame windows through one helper, then the notices for winning and losing. The
// helper returns the panel and passes the two bars out through its reference parameters, so each
// window fills its own pair of SpecialEvents fields.
void BuildEvents(SceneObject& canvas, SpecialEvents& se) {
    auto window = [&canvas, &se](const std::string& name, const std::string& kind,
                                 const std::string& icon, const std::string& rival,
                                 engine::Image*& rival_bar, engine::Image*& my_bar) {
        // The kind is the middle of the text keys: "VIRUS" gives SEVENT_VIRUS_TITLE here and
        // SEVENT_VIRUS_TEXT below. A new kind needs both keys.
        SceneObject& card = ui::Modal(canvas, ui::Layer::Windows, name, {1040.0f, 700.0f},
                                      Loc("SEVENT_" + kind + "_TITLE"));
        Icon(card, "Icon", icon, TopLeft({60, 100}, {170, 170}));
        Label(card, "Text", Loc("SEVENT_" + kind + "_TEXT"), 32, TopLeft({260, 100}, {720, 170}),
              ui::kMuted);
        rival_bar = &SideBar(card, "RivalBar", rival, 300, ui::kCoral);
        my_bar = &SideBar(card, "MyBar", Loc("SEVENT_YOU"), 390, ui::kTeal);
        auto& tap = ui::MakeButton(
            card, "TapButton", Loc("SEVENT_TAP"),
            RectTransform::At({0.5f, 1.0f}, {0.0f, -40.0f}, {460.0f, 150.0f}), "button", 52);
        // Both windows call the same method, which tells from the running event whose bar to
        // raise.
        tap.OnClick([&se] { se.ProcessMinigame(); });
        // It pops up by itself, maybe under a tap meant for a button beneath.
        card.parent()->AddComponent<engine::InputGuard>();
        return card.parent();
    };
    // The pairing matters: MyBar belongs to the virus and MyBar2 to the attack, and
    // ProcessMinigame relies on it.
    se.VirusPanel =
        window("VirusPanel", "VIRUS", "quests/virus", Loc("SEVENT_VIRUS"), se.VirusBar, se.MyBar);
    se.AttackPanel = window("AttackPanel", "ATTACK", "quests/hacker", Loc("SEVENT_HACKER"),
                            se.AttackBar, se.MyBar2);

    SceneObject& win = Toast(canvas, "EventWinNotice", "SEVENT_WON", "office/star", 3.0f);
    // The amounts are constants, so the text is written once here, and Win only has to show the
    // notice.
    win.FindChild("Award")->GetComponent<engine::Text>()->SetText(
        "+" + FormatFigure(awards::kEventMoney) + "$   +" + FormatFigure(awards::kEventWonExp) +
        "XP");
    se.EventWin = &win;
    SceneObject& lose = Toast(canvas, "EventLoseNotice", "SEVENT_LOST", "quests/virus", 3.0f);
    auto* lose_award = lose.FindChild("Award")->GetComponent<engine::Text>();
    // Losing costs money but still earns some experience, hence a minus and a plus in one line.
    lose_award->SetText("-" + FormatFigure(awards::kEventMoney) + "$   +" +
                        FormatFigure(awards::kEventLostExp) + "XP");
    lose_award->color = ui::kCoral;
    se.EventLose = &lose;
}

}  // namespace

void BuildQuests(SceneObject& canvas, const OfficeContext& office) {
    // The three components live on an object of their own rather than on the views they switch on
    // and off, so hiding a button or window does not disable the component that must bring it
    // back.
    SceneObject& host = ui::OnLayer(canvas, ui::Layer::Room, "QuestsFeatures");
    host.rect = RectTransform::Stretch();
    auto& quests = host.AddComponent<QuestButtons>(office);
    auto& bot = host.AddComponent<BonusBot>(office);
    auto& events = host.AddComponent<SpecialEvents>();
    // The components are all added before any view is built, because each of these calls writes
    // into one of them.
    BuildBot(canvas, bot);
    BuildQuestViews(canvas, quests);
    BuildEvents(canvas, events);
}

}  // namespace quill::office
