// MenuLogic's character-creation half: avatar, class and name, and the new player they write.
#include <string>

#include "core/game_manager.h"
#include "engine/widgets.h"
#include "frontend/menu_logic.h"

namespace quill {

namespace {

constexpr double kStartDiamonds = 250;
constexpr double kStartMoney = 25000;
// Names come from the team's name list, which the string tables already carry.
constexpr int kSuggestedNames = 51;

int AvatarCount() { return static_cast<int>(GameManager::Instance()->game_database.PlayerAvatars.size()); }

}  // namespace

void ApplyClassProfile(GameManager& gm, int classn) {
    if (classn < 0 || classn >= static_cast<int>(kClassProfiles.size())) return;
    const ClassProfile& c = kClassProfiles[static_cast<std::size_t>(classn)];
    BasePlayer& p = gm.game_data.player_info;
    p.speed = c.speed;
    p.development = c.development;
    p.design = c.design;
    p.art = c.art;
    p.marketing = c.marketing;
    p.management = c.management;
    p.apps = c.apps;
    p.games = c.games;
}

void MenuLogic::ShowAvatar() {
    const auto& avatars = GameManager::Instance()->game_database.PlayerAvatars;
    if (current_avatar < 0 || static_cast<std::size_t>(current_avatar) >= avatars.size()) return;
    if (PlayerSprite) PlayerSprite->sprite = "avatars/" + avatars[static_cast<std::size_t>(current_avatar)];
    if (avatarCounter)
        avatarCounter->SetText(std::to_string(current_avatar + 1) + " / " + std::to_string(avatars.size()));
}

void MenuLogic::toggleCreator() {
    current_avatar = 0;
    ShowAvatar();
}

void MenuLogic::nextAvatar() {
    current_avatar = current_avatar + 1 >= AvatarCount() ? 0 : current_avatar + 1;
    ShowAvatar();
    PlaySound(Sfx::Tap);
}

void MenuLogic::prevAvatar() {
    current_avatar = current_avatar <= 0 ? AvatarCount() - 1 : current_avatar - 1;
    ShowAvatar();
    PlaySound(Sfx::Tap);
}

void MenuLogic::goNextFromAvatar() {
    if (classUI) classUI->SetActive(true);
    PlaySound(Sfx::Tap);
}

void MenuLogic::ConfirmClass(int classn) {
    current_special = classn;
    if (classUI) classUI->SetActive(false);
    if (nameUI) nameUI->SetActive(true);
    PlaySound(Sfx::Tap);
}

void MenuLogic::validateCreation() {
    // Not trimmed: a name of spaces is still a name.
    if (nameButton && nameField) nameButton->SetInteractable(!nameField->text().empty());
}

void MenuLogic::SuggestName() {
    if (!nameField) return;
    const int pick = GameManager::Instance()->random.Range(0, kSuggestedNames);
    const std::string key = "TEAM_NAME_" + std::to_string(pick);
    nameField->SetText(GameManager::locale ? GameManager::locale->GetText(key) : key);
    PlaySound(Sfx::Tap);
}

void MenuLogic::saveCharacter() {
    GameManager& gm = *GameManager::Instance();
    if (nameUI) nameUI->SetActive(false);
    BasePlayer& p = gm.game_data.player_info;
    p.player_created = true;
    p.name = nameField ? nameField->text() : p.name;
    p.avatar = current_avatar;
    gm.LogCharacterSelectedEvent(std::to_string(current_avatar));
    p.diamonds = kStartDiamonds;
    p.money = kStartMoney;
    gm.game_data.game_state.has_kitty = true;
    gm.game_data.game_state.has_posters = true;
    ApplyClassProfile(gm, current_special);
    // The tutorial fields keep the new game's defaults, so the office opens on its first page.
    gm.SaveGame();
    StartGoToGame();
    PlaySound(Sfx::Tap);
}

}  // namespace quill
