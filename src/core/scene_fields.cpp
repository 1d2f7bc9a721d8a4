// What scenes decide: the map flag, the new offers' badge, the privacy notice, the tutorial's
// page, the menu's settings, a new character and a job the time away finished.
#include <algorithm>
#include <array>

#include "core/culture.h"
#include "core/game_manager.h"

namespace quill {

namespace {

// Small entry points through which scenes change the game state and the settings. The setters
// change memory only, so the caller has to follow them with SaveGame or SaveSettings for the
// change to reach the disk. CreatePlayer is the exception: it fills in a new character, applies
// the class perks through ApplyClassProfile and then saves.
constexpr double kStartMoney = 25000;
constexpr double kStartDiamonds = 250;

// The perks a class gives the new player.
struct ClassProfile {
    // The rows of kClassProfiles are filled by position, so reordering these fields without the
    // rows would silently swap perks.
    int speed, development, design, art, marketing, management, apps, games;
};
constexpr std::array<ClassProfile, GameManager::kPlayerClasses> kClassProfiles{{
    {3, 5, 1, 1, 1, 1, 3, 2},
    {2, 1, 5, 5, 1, 1, 2, 3},
    {5, 1, 1, 1, 3, 5, 2, 1},
}};

}  // namespace

void GameManager::SetOnMap(bool on_map) {
    game_data.player_info.is_on_map = on_map;
}

void GameManager::SetHasNewContracts(bool has_new) {
    game_data.work_info.has_new_contracts = has_new;
}

void GameManager::SetPrivacyShown() {
    game_data.game_state.privacy_shown = true;
}

void GameManager::SetTutorialStep(int step) {
    game_data.player_info.tutorial_step = step;
}

void GameManager::SetMusic(bool on) {
    game_settings.music = on;
}
void GameManager::SetSounds(bool on) {
    game_settings.sounds = on;
}
void GameManager::SetLanguageId(int id) {
    game_settings.current_language_id = id;
}
void GameManager::SetQualityMode(int mode) {
    game_settings.quality_mode = mode;
}
void GameManager::SetNumberNotation(int notation) {
    if (notation == static_cast<int>(Notation::Grouped) ||
        notation == static_cast<int>(Notation::Short))
        game_settings.number_notation = notation;
}
void GameManager::SetFullscreen(bool on) {
    game_settings.fullscreen = on;
}
namespace {
constexpr int kUiScaleMin = 100;
constexpr int kUiScaleMax = 200;
constexpr int kUiScaleStep = 25;
// The canvas's height in the layout's pixels: the size a 100 % panel was drawn for.
constexpr int kCanvasLines = 1080;

bool IsUiScale(int percent) {
    return percent >= kUiScaleMin && percent <= kUiScaleMax && percent % kUiScaleStep == 0;
}
}  // namespace

void GameManager::SetUiScale(int percent) {
    if (IsUiScale(percent)) game_settings.ui_scale = percent;
}
int GameManager::UiScale() const {
    // A settings file edited by hand to another size reads as the default.
    return IsUiScale(game_settings.ui_scale) ? game_settings.ui_scale : kUiScaleMin;
}
int GameManager::NextUiScale(int percent) {
    const int next = percent + kUiScaleStep;
    return next > kUiScaleMax || next < kUiScaleMin ? kUiScaleMin : next;
}
int GameManager::DefaultUiScale(int width, int height) {
    // The canvas keeps its 16:9 picture, so the narrower side of the window decides.
    const int lines = std::min(height, width * 9 / 16);
    if (lines <= 0) return kUiScaleMin;
    const int wanted = (kUiScaleMin * kCanvasLines + lines - 1) / lines;
    const int stepped = (wanted + kUiScaleStep - 1) / kUiScaleStep * kUiScaleStep;
    return std::clamp(stepped, kUiScaleMin, kUiScaleMax);
}
void GameManager::SetNeedPalette(int palette) {
    if (palette == 0 || palette == 1) game_settings.need_palette = palette;
}
void GameManager::SetWindowPlacement(int x, int y, int width, int height) {
    game_settings.window_x = x;
    game_settings.window_y = y;
    game_settings.window_width = width;
    game_settings.window_height = height;
}

// `classn` is a row index from 0 to 2; outside that range nothing changes. Class 1, for example,
// sets speed 2, development 1, design 5 and art 5. The values replace the current perks and are
// not added to them.
void GameManager::ApplyClassProfile(int classn) {
    if (classn < 0 || classn >= static_cast<int>(kClassProfiles.size())) return;
    const ClassProfile& c = kClassProfiles[static_cast<std::size_t>(classn)];
    BasePlayer& p = game_data.player_info;
    p.speed = c.speed;
    p.development = c.development;
    p.design = c.design;
    p.art = c.art;
    p.marketing = c.marketing;
    p.management = c.management;
    p.apps = c.apps;
    p.games = c.games;
}

void GameManager::_SetUpNewPlayer(const std::string& name, int avatar, int classn) {
    BasePlayer& p = game_data.player_info;
    p.player_created = true;
    // A control character in a name would be saved and cut the name wherever it is drawn.
    p.name.clear();
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) p.name += c;
    }
    p.avatar = avatar;
    p.diamonds = kStartDiamonds;
    p.money = kStartMoney;
    game_data.game_state.has_kitty = true;
    game_data.game_state.has_posters = true;
    ApplyClassProfile(classn);
}

void GameManager::CreatePlayer(const std::string& name, int avatar, int classn) {
    _SetUpNewPlayer(name, avatar, classn);
    LogCharacterSelectedEvent(std::to_string(avatar));
    // A sold studio's next career keeps the class's perks.
    if (classn >= 0 && classn < kPlayerClasses) game_data.legacy.player_class = classn;
    // The tutorial fields keep the new game's defaults, so the office opens on its first page.
    SaveGame();
}

// Raises the points of a started job to its maximum without completing it here. With no job
// started the points are left alone.
void GameManager::FillRunningJob() {
    WorkState& work = game_data.work_info;
    if (work.work_started) work.current_points = work.max_points;
}

void GameManager::_BindSceneFieldsOperations(OperationTable& t) {
    t.Bind("SetOnMap", &GameManager::SetOnMap);
    t.Bind("SetHasNewContracts", &GameManager::SetHasNewContracts);
    // The index check is for argument 1, counting from 0: the avatar, which must lie within
    // PlayerAvatars. The class needs none here because ApplyClassProfile checks its own range.
    t.Bind(
        "CreatePlayer", &GameManager::CreatePlayer,
        OperationTable::IndexIn(
            1, [](const GameManager& gm) { return gm.Database().PlayerAvatars.size(); }, "avatar"));
}

}  // namespace quill
