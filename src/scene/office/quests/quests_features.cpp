// The rules of the office's quest buttons, bonus bot and special events, run from their frame
// loops.
#include "scene/office/quests/quests_features.h"

#include "core/game_manager.h"
#include "core/tutorial_step.h"
#include "engine/animator.h"
#include "engine/input.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using ui::Show;
using ui::ShowAndPlay;

namespace {

// Bars add up float steps: 67 taps of 0.015 land a hair under 1.
bool Full(const engine::Image* bar) {
    // A missing bar never counts as full, so it cannot end a minigame. The margin puts the
    // threshold at 0.9999.
    return bar && bar->fill_amount() >= 1.0f - 1e-4f;
}

// The fill amount is itself the score: it is read back and raised, with no separate counter to
// keep in step.
void AddFill(engine::Image* bar, float amount) {
    if (bar) bar->SetFillAmount(bar->fill_amount() + amount);
}

void SetFill(engine::Image* bar, float amount) {
    if (bar) bar->SetFillAmount(amount);
}

void SetText(engine::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// A bar's filled image: its "Fill" child's when it has one, else its own.
engine::Image* FilledImage(engine::SceneObject& bar) {
    // The result is null if the chosen object has no Image; SetFill accepts that.
    if (auto* fill = bar.FindChild("Fill")) return fill->GetComponent<engine::Image>();
    return bar.GetComponent<engine::Image>();
}

// The casts keep the fraction, so 3 of 4 gives 0.75 where integer division would give 0. A goal of
// zero or less gives a full bar, which also avoids dividing by zero.
float Ratio(int counter, int counter_max) {
    return counter_max > 0 ? static_cast<float>(counter) / static_cast<float>(counter_max) : 1.0f;
}

}  // namespace

// True until the tutorial reaches its FirstQuest step. Quest buttons and special events both wait
// on it.
bool TutorialHoldsExtras() {
    const auto& p = GM().Model().player_info;
    return TutorialBefore(p, TutorialStep::FirstQuest);
}

// ---------------------------------------------------------------- quests

std::array<std::string, 3> QuestButtons::AwardTexts(double money, double exp, double rockets) {
    // The order is money, experience, rockets. Both callers pair the result by index with arrays
    // of their own, so a change of order has to be made in all three places.
    return {"+" + FormatFigure(money) + "$", "+" + FormatFigure(exp) + "XP",
            "+" + FormatFigure(rockets)};
}

void QuestButtons::Start() {
    if (GameManager::Locale()) {
        locale_sub_ = GameManager::Locale()->OnLocaleChanged.Subscribe([this] {
            // ShowQuestsPanel also opens the window, so without this check a change of language
            // would pop up a window the player had closed.
            if (QuestPanelUI && QuestPanelUI->active_self()) ShowQuestsPanel();
        });
    }
}

void QuestButtons::_CheckQuestsStatus() {
    if (TutorialHoldsExtras()) return;
    const GameManager& gm = GM();
    const int index = gm.Model().quest_state.current_quest;
    // This has to come before the index is used: a chain not yet started has a negative index,
    // which the cast below would turn into a huge one.
    if (!gm.IsQuestOffered()) {
        // Past the chain's last offered quest the dock shows it is done; before it starts, nothing.
        const bool done = index >= 0;
        Show(ActiveQuestBtn, false);
        Show(CompleteQuestBtn, false);
        Show(QuestsDoneBtn, done);
        return;
    }
    Show(QuestsDoneBtn, false);
    const QuestItem& q = gm.Database().QuestsDB[static_cast<std::size_t>(index)];
    const int counter = gm.Model().quest_state.cuest_counter;
    // A counter beyond the goal counts as reached too, so 5 of 4 shows the chest just as 4 of 4
    // does.
    if (counter >= q.counter_max) {
        Show(ActiveQuestBtn, false);
        Show(CompleteQuestBtn, true);
        return;
    }
    Show(ActiveQuestBtn, true);
    Show(CompleteQuestBtn, false);
    if (!ActiveQuestBtn) return;
    if (auto* progress = ActiveQuestBtn->FindChild("Progress"))
        SetFill(FilledImage(*progress), Ratio(counter, q.counter_max));
}

// Rewrites the whole window from the current state on every call, so it serves both for opening
// and for redrawing after a change of language.
void QuestButtons::ShowQuestsPanel() {
    Show(QuestPanelUI, true);
    const GameManager& gm = GM();
    const int index = gm.Model().quest_state.current_quest;
    const bool offered = gm.IsQuestOffered();
    Show(CQDone, !offered);
    if (!offered) {
        Show(AwardMoneyObj, false);
        Show(AwardExpObj, false);
        Show(AwardRocketObj, false);
        SetText(CQHead, ui::Loc(index < 0 ? "QUESTS_NOT_STARTED" : "QUESTS_ALL_DONE"));
        SetText(CQValue, "");
        // With no quest on offer the bar stands for the whole chain: empty before it starts, full
        // once it is over.
        SetFill(CQBar, index < 0 ? 0.0f : 1.0f);
        if (CQCollect) CQCollect->SetInteractable(false);
        return;
    }
    const QuestItem& q = gm.Database().QuestsDB[static_cast<std::size_t>(index)];
    const auto texts = AwardTexts(q.add_money, q.add_exp, q.add_rockets);
    engine::SceneObject* rows[3] = {AwardMoneyObj, AwardExpObj, AwardRocketObj};
    // An award of zero hides its row instead of showing "+0".
    const bool shown[3] = {q.add_money > 0, q.add_exp > 0, q.add_rockets > 0};
    for (std::size_t i = 0; i < 3; ++i) {
        Show(rows[i], shown[i]);
        if (rows[i]) SetText(rows[i]->GetComponentInChildren<engine::Text>(), texts[i]);
    }
    const int counter = gm.Model().quest_state.cuest_counter;
    // The quest's type completes the text key, so each type in the database needs a QUESTI_ text.
    SetText(CQHead, ui::Loc("QUESTI_" + q.type));
    SetText(CQValue, FormatFigure(counter) + " / " + FormatFigure(q.counter_max));
    SetFill(CQBar, Ratio(counter, q.counter_max));
    if (CQCollect) CQCollect->SetInteractable(counter >= q.counter_max);
}

void QuestButtons::CompleteQuest() {
    GameManager& gm = GM();
    const int index = gm.Model().quest_state.current_quest;
    // Only a quest the office offers, and only once its goal is reached.
    if (!gm.IsQuestOffered()) return;
    // The item is copied before collecting, so the notice still describes this quest even if the
    // state has moved on to the next.
    const QuestItem q = gm.Database().QuestsDB[static_cast<std::size_t>(index)];
    const double money_before = gm.Model().player_info.money;
    // When collecting is refused, the window stays open and no notice or sound follows.
    if (gm.CollectQuestReward() != Purchase::Done) return;
    // The notice tells what was paid, the cat's doubling included, as the contract's end does.
    const double paid = gm.Model().player_info.money - money_before;
    std::string award;
    const auto texts = AwardTexts(paid, q.add_exp, q.add_rockets);
    // Money is judged by what was actually paid, the others by the quest's own figures. With 200
    // paid, no experience and 2 rockets, the notice has two parts and one gap between them.
    const bool given[3] = {paid > 0, q.add_exp > 0, q.add_rockets > 0};
    for (std::size_t i = 0; i < 3; ++i) {
        if (!given[i]) continue;
        if (!award.empty()) award += "   ";
        award += texts[i];
    }
    SetText(CompleteQuestAward, award);
    Show(QuestPanelUI, false);
    ShowAndPlay(CompleteQuestUI);
    office_.Play(Sfx::Quest);
}

// ---------------------------------------------------------------- bonus bot

void BonusBot::Update() {
    // Generating comes first, so a bot that appears in this frame can already be tapped in it.
    _GenerateBot();
    _DetectBotClick();
}

void BonusBot::_GenerateBot() {
    if (BotTime > 0) {
        BotTime -= DeltaTime();
        return;
    }
    GameManager& gm = GM();
    // A draw other than 0 leaves the figure as it is, so a bot that is already flying stays until
    // it is tapped.
    if (gm.RandomDraws().Range(0, 5) == 0) ShowAndPlay(BotSprite);
    // The next wait is drawn whether or not a bot came: between 25 and 120 seconds.
    BotTime = gm.RandomDraws().Range(25.0f, 120.0f);
}

void BonusBot::_DetectBotClick() {
    const engine::Input& in = input();
    engine::Vec2 at;
    // Only the start of a touch counts, so a finger held down or dragged onto the bot does not
    // collect it. The mouse is asked only when no touch has just begun.
    if (in.touch_count() > 0 && in.GetTouch(0).phase == engine::TouchPhase::Began) {
        at = in.GetTouch(0).position;
    } else if (in.GetMouseButtonDown(0)) {
        at = in.mouse_position();
    } else {
        return;
    }
    // The room is drawn on the canvas, so the bot's box is its rectangle there; hidden, it has
    // none.
    if (BotSprite && BotSprite->ActiveInHierarchy() && BotSprite->ScreenRect().Contains(at))
        _ShowBotAward();
}

void BonusBot::_ShowBotAward() {
    // Hidden before anything is paid: the test in _DetectBotClick needs an active figure, so one
    // bot pays only once.
    Show(BotSprite, false);
    const double n = GM().CollectBotBonus();
    office_.Play(Sfx::Coin);
    ShowAndPlay(BonusPanel);
    SetText(BonusAward, "+ " + FormatFigure(n) + "$");
}

// ---------------------------------------------------------------- special events

void SpecialEvents::Update() {
    // Both timers run down inside the two calls below, so they stand still during the tutorial
    // instead of piling up an event for its end.
    if (TutorialHoldsExtras()) return;
    _GenerateSpecialEvents();
    _UpdateSpecialEventsGame();
}

void SpecialEvents::_GenerateSpecialEvents() {
    if (SE_Time > 0) {
        SE_Time -= DeltaTime();
        return;
    }
    GameManager& gm = GM();
    if (gm.RandomDraws().Range(0, 5) == 0) {
        // Only a 0 brings the virus; every other draw brings the attack.
        if (gm.RandomDraws().Range(0, 3) != 0) {
            Show(AttackPanel, true);
            // Fills survive from the last game, so both sides are emptied before the flag starts a
            // new one. A bar left full would end it on the next step.
            SetFill(AttackBar, 0.0f);
            SetFill(MyBar2, 0.0f);
            is_attack_time = true;
        } else {
            Show(VirusPanel, true);
            SetFill(VirusBar, 0.0f);
            SetFill(MyBar, 0.0f);
            is_virus_time = true;
        }
    }
    // Set even when no event came. The rival gains 0.05 to 0.1 about once a second, so it fills in
    // roughly 10 to 20 seconds and a game is over well before the next draw.
    SE_Time = 120.0f;
}

// Moves the rival one step a second. The timer runs on with no event open, so the first step of a
// new game may come less than a second after its window.
void SpecialEvents::_UpdateSpecialEventsGame() {
    if (_timeToUpdate > 0) {
        _timeToUpdate -= DeltaTime();
        return;
    }
    GameManager& gm = GM();
    if (is_virus_time) {
        AddFill(VirusBar, gm.RandomDraws().Range(0.05f, 0.1f));
        if (Full(VirusBar)) Lose(true);
    } else if (is_attack_time) {
        AddFill(AttackBar, gm.RandomDraws().Range(0.05f, 0.1f));
        if (Full(AttackBar)) Lose(false);
    }
    _timeToUpdate = 1.0f;
}

// Each tap adds a fixed amount to the player's bar in the running event. With neither flag set, a
// late tap does nothing.
void SpecialEvents::ProcessMinigame() {
    if (is_attack_time) {
        AddFill(MyBar2, kPlayerTap);
        if (Full(MyBar2)) Win(false);
    } else if (is_virus_time) {
        AddFill(MyBar, kPlayerTap);
        if (Full(MyBar)) Win(true);
    }
}

void SpecialEvents::Lose(bool virus) {
    // The argument picks the event, true for the virus. Window and flag go together: a flag left
    // set would let the rival go on filling behind a closed window.
    Show(virus ? VirusPanel : AttackPanel, false);
    (virus ? is_virus_time : is_attack_time) = false;
    ShowAndPlay(EventLose);
    // The first argument is true for an attack, hence the negation; the second says whether the
    // player won.
    GM().EndSpecialEvent(!virus, false);
}

// Mirrors Lose with the other notice and result. Clearing the flag also stops the rival, so a game
// that is won cannot be lost afterwards.
void SpecialEvents::Win(bool virus) {
    (virus ? is_virus_time : is_attack_time) = false;
    Show(virus ? VirusPanel : AttackPanel, false);
    ShowAndPlay(EventWin);
    GM().EndSpecialEvent(!virus, true);
}

}  // namespace quill::office
