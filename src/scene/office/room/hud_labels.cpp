// HUD value labels: money and rockets, level and experience, needs, perks, day and time,
// the PC; the general state's button and the HUD's own pictures.
#include "scene/office/room/hud_labels.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/need_band.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

// Listens only to the event of its own currency, chosen by is_money. The handler captures this, so
// the subscription is held as a member beside the state it uses.
void CurrencyUI::Start() {
    _text = object().GetComponent<engine::Text>();
    sub_ = is_money ? GM().OnMoneyChanged.add([this] { Refresh(); })
                    : GM().OnDiamondsChanged.add([this] { Refresh(); });
    // The event reports later changes only, so the first figure has to be drawn here.
    Refresh();
}

void CurrencyUI::Refresh() {
    if (!_text) return;
    // The rockets on the HUD are the game manager's diamonds.
    const double value = is_money ? GM().GetMoney() : GM().GetDiamonds();
    const std::string sign = is_money ? "$" : "";
    SetFigure(*_text, value, sign);
}

void LevelUI::Start() {
    _text = object().GetComponent<engine::Text>();
    sub_ = GM().OnLevelChanged.add([this] { Refresh(); });
    Refresh();
}

void LevelUI::Refresh() {
    if (_text) _text->SetText(std::to_string(GM().Model().player_info.level));
}

void ExpValue::Start() {
    _text = object().GetComponent<engine::Text>();
    sub_ = GM().OnExpChanged.add([this] { Refresh(); });
    Refresh();
}

void ExpValue::Refresh() {
    if (!_text) return;
    _text->SetText(FormatFigure(GM().GetExpTowardNextLevel()) + " / " +
                   FormatFigure(GM().GetExpForNextLevel()) + ui::Loc("OFFICE_XP"));
}

void ExpBar::Start() {
    sub_ = GM().OnExpChanged.add([this] { Refresh(); });
    Refresh();
}

// OnEnable calls this as well as Start and the event, so it looks the image up each time instead
// of relying on Start, and returns while there is no game manager. With 50 of 200 experience the
// fill is 0.25; a need of zero leaves the bar empty rather than dividing by it.
void ExpBar::Refresh() {
    auto* image = object().GetComponent<engine::Image>();
    if (!image || !GameManager::Instance()) return;
    const double need = GM().GetExpForNextLevel();
    image->SetFillAmount(need > 0 ? static_cast<float>(GM().GetExpTowardNextLevel() / need) : 0.0f);
}

// The band of the value is used directly as the last index, so the colours in each row must stay
// in the order of NeedBand. Any palette other than 1 falls back to palette 0.
engine::Color StateValue::ColourFor(int value, int palette, bool on_dark) {
    const auto state = static_cast<std::size_t>(BandOf(value));
    // [palette][field][state]; each reads at 4.5:1 or more on its field, the light ones on the
    // HUD's rings and on the bar around them alike.
    static const std::uint32_t kColours[2][2][3] = {
        {{0xa61c15, 0x9a4d00, 0x137a43}, {0xffb3a8, 0xffb95e, 0x6ee6a0}},
        {{0xb34700, 0x8a6100, 0x0063a0}, {0xffb98a, 0xf0e442, 0x8fd0f5}}};
    return engine::Color::Rgb(kColours[palette == 1 ? 1 : 0][on_dark ? 1 : 0][state]);
}

std::string StateValue::TextFor(int value) {
    return (BandOf(value) == NeedBand::Low ? "!" : "") + std::to_string(value);
}

void StateValue::Start() {
    _text = object().GetComponent<engine::Text>();
    sub_ = GM().OnPlayerStateChanged.add([this] { Refresh(); });
    Refresh();
}

// Public, so it may be called before Start has found the label; it then does nothing, and Start
// draws the value later.
void StateValue::Refresh() {
    if (!_text) return;
    const int value = GM().GetPlayerState(state);
    _text->SetText(TextFor(value));
    _text->color = ColourFor(value, GM().Settings().need_palette, on_dark);
}

void PerkValue::Start() {
    _text = object().GetComponent<engine::Text>();
    sub_ = GM().OnPlayerPerkChanged.add([this] { Refresh(); });
    Refresh();
}

void PerkValue::Refresh() {
    if (_text) _text->SetText(FormatFigure(GM().GetPlayerPerk(perk)));
}

void StateButton::Start() {
    sub_ = GM().OnPlayerStateChanged.add([this] { Refresh(); });
    Refresh();
}

// The general state is an index into the indicators: the matching one is shown and the others
// hidden. A state outside 0 to 2 hides them all, and empty slots are skipped.
void StateButton::Refresh() {
    const int state = GM().GetGeneralPlayerState();
    for (std::size_t i = 0; i < StateIndicators.size(); ++i) {
        if (StateIndicators[i]) StateIndicators[i]->SetActive(static_cast<int>(i) == state);
    }
}

void StateButton::toggleStatePanel() {
    if (TapSound) TapSound->Play();
    if (StatePanel) StatePanel->TogglePanel();
}

void PCValue::Start() {
    _text = object().GetComponent<engine::Text>();
    details_ = GM().OnPCDetailsChanged.add([this] { Refresh(); });
    tune_ = GM().OnPCTuneChanged.add([this] { Refresh(); });
    Refresh();
}

// Either factor can change alone, which is why Start subscribes to both events. A part of 300
// shows 300 at tune 0 and 900 at tune 2.
void PCValue::Refresh() {
    if (!_text) return;
    const double value =
        static_cast<double>(GM().GetPCState(is_power)) * (GM().Model().room_state.pc_tune + 1);
    _text->SetText(FormatFigure(value));
}

void DayNightValue::Start() {
    _text = object().GetComponent<engine::Text>();
    sub_ = GM().OnDayChanged.add([this] { Refresh(); });
    Refresh();
}

void DayNightValue::Refresh() {
    // "Day 0" / "День 0": a prefix of its own, since the bare noun after the number reads wrong.
    if (_text)
        _text->SetText(ui::Loc("HUD_DAY") + std::to_string(GM().Model().player_info.day_number));
}

std::string DayTimeValue::ClockText(float seconds_into_day) {
    // One second is six in-game minutes: 75 seconds give 450 minutes, shown as 07:30. The clamp
    // keeps a full 240 seconds at 23:59 instead of 24:00, and a negative time at 00:00.
    const int minutes =
        std::clamp(static_cast<int>(seconds_into_day / 240.0f * 24.0f * 60.0f), 0, 24 * 60 - 1);
    const int h = minutes / 60;
    const int m = minutes % 60;
    std::string text;
    text += static_cast<char>('0' + h / 10);
    text += static_cast<char>('0' + h % 10);
    text += ':';
    text += static_cast<char>('0' + m / 10);
    text += static_cast<char>('0' + m % 10);
    return text;
}

void DayTimeValue::Start() {
    _text = object().GetComponent<engine::Text>();
}

void DayTimeValue::Update() {
    if (!_text) return;
    // Polled every frame, but the work below runs once per step.
    const float t = GM().Model().player_info.time;
    // The label changes every ten in-game minutes, so the text is not rebuilt each frame.
    const int minute = static_cast<int>(t / 240.0f * 144.0f);
    // Despite its name, this counts ten-minute steps, 144 a day. The text uses the exact time of
    // the first frame in a step, so a game resumed at 07:34 shows that until 07:40.
    if (minute == shown_minute_) return;
    shown_minute_ = minute;
    _text->SetText(ClockText(t));
    if (sun) {
        // Day runs from 60 up to but not including 200 seconds, 06:00 to 20:00. The float comes
        // first in each product, so 6 / 24 is never an integer division.
        const bool day = t >= 240.0f * 6 / 24 && t < 240.0f * 20 / 24;
        sun->sprite = day ? "office/sun" : "office/moon";
    }
}

// An index outside the list leaves the present picture in place. Update does not call this, so a
// change of avatar needs its own call.
void HudViews::ShowAvatar() {
    const int a = GM().Model().player_info.avatar;
    if (avatar && a >= 0 && a < static_cast<int>(avatars.size()))
        avatar->sprite = avatars[static_cast<std::size_t>(a)];
}

void HudViews::Update() {
    const auto& p = GM().Model().player_info;
    // An energizer time of 1 or more holds all five arrows steady.
    const bool e = p.energizer_time < 1;
    // The order must match the one BuildHud fills trends in: happy, eat, sleep, heal,
    // communication. Asleep with no energizer, chat or play, the arrows for sleep and heal are
    // steady and the other three point down.
    const bool falling[5] = {!p.is_chating && !p.is_playing && e, e, !p.is_sleep && e,
                             !p.is_sleep && e, !p.is_chating && e};
    for (std::size_t i = 0; i < trends.size(); ++i) {
        if (trends[i]) trends[i]->sprite = trend_sprites[falling[i] ? 1 : 0];
    }
}

}  // namespace quill
