// MenuLogic's character-creation half: avatar, class and name, and the new player they write.
#include <string>

#include "core/game_manager.h"
#include "engine/widgets.h"
#include "frontend/menu_logic.h"

namespace quill {

namespace {

// Names come from the team's name list, which the string tables already carry.
constexpr int kSuggestedNames = 51;

int AvatarCount() {
    return static_cast<int>(GameManager::Instance()->Database().PlayerAvatars.size());
}

}  // namespace

void MenuLogic::ShowAvatar() {
    const auto& avatars = GameManager::Instance()->Database().PlayerAvatars;
    // An empty avatar list fails the size test even at index 0, so the portrait and counter keep
    // what they had.
    if (current_avatar < 0 || static_cast<std::size_t>(current_avatar) >= avatars.size()) return;
    if (PlayerSprite)
        PlayerSprite->sprite = "avatars/" + avatars[static_cast<std::size_t>(current_avatar)];
    if (avatarCounter)
        avatarCounter->SetText(std::to_string(current_avatar + 1) + " / " +
                               std::to_string(avatars.size()));
}

void MenuLogic::toggleCreator() {
    current_avatar = 0;
    ShowAvatar();
}

void MenuLogic::nextAvatar() {
    // Wraps past the end: with 5 avatars, index 4 gives 4 + 1 >= 5 and goes back to 0, while
    // prevAvatar takes 0 to 4.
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
    // Only remembered here; the choice reaches the player data when saveCharacter passes it on
    // with the avatar and the name.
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
    const int pick = GameManager::Instance()->RandomDraws().Range(0, kSuggestedNames);
    const std::string key = "TEAM_NAME_" + std::to_string(pick);
    // Without a locale the field shows the key itself, such as TEAM_NAME_7. The Start button
    // follows on a later Update, which runs validateCreation.
    nameField->SetText(GameManager::Locale() ? GameManager::Locale()->GetText(key) : key);
    PlaySound(Sfx::Tap);
}

void MenuLogic::saveCharacter() {
    GameManager& gm = *GameManager::Instance();
    if (nameUI) nameUI->SetActive(false);
    // The player is created before the fade starts, as StartGoToGame only queues the scene change.
    // With no name field wired, the name already in the model is passed on.
    gm.CreatePlayer(nameField ? nameField->text() : gm.Model().player_info.name, current_avatar,
                    current_special);
    StartGoToGame();
    PlaySound(Sfx::Tap);
}

}  // namespace quill
