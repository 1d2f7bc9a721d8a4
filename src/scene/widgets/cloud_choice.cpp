// Building and running the dialog between this device's game and an older cloud copy.
#include "scene/widgets/cloud_choice.h"

#include <string>

#include "scene/widgets/game_summary.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

}  // namespace

// Polls the manager and opens the dialog while a cloud choice is pending, filling both cards'
// figures just before the window shows. The buttons only pass the answer to the manager and close
// nothing themselves; the window goes in a later Update, once no choice is pending.
// CreateCloudChoiceOverlay puts this component on the root, not on the window it hides, so the
// polling does not depend on the window being shown.
void CloudChoiceWindow::Update() {
    const GameManager* gm = GameManager::Instance();
    // Null stands for a missing manager as well as for no waiting choice, and both hide the
    // window.
    const auto* choice = gm && gm->PendingCloudChoice() ? &*gm->PendingCloudChoice() : nullptr;
    if (!choice) {
        if (window_.active_self()) window_.SetActive(false);
        return;
    }
    if (window_.active_self()) return;
    ui::ShowGame(local_, choice->local);
    ui::ShowGame(cloud_, choice->cloud);
    window_.SetActive(true);
}

SceneObject& CreateCloudChoiceOverlay(engine::SceneManager& scenes) {
    SceneObject& root = scenes.PersistentScene().CreateObject("CloudChoice");
    root.rect = RectTransform::Stretch();
    SceneObject& card = ui::KeyModal(root, ui::Layer::Dialogs, "CloudChoiceWindow",
                                     Vec2{1200.0f, 780.0f}, "CLOUD_CHOICE_TITLE");
    // KeyModal returns the card; its parent is the object to show and hide.
    SceneObject& window = *card.parent();
    ui::KeyLabel(card, "Text", "CLOUD_CHOICE_TEXT", 34, ui::Across(100, 130, 80), ui::kMuted,
                 engine::HAlign::Center);
    const auto local = ui::GameSummaryCard(card, "Local", "CLOUD_CHOICE_LOCAL", {60, 250});
    const auto cloud = ui::GameSummaryCard(card, "Cloud", "CLOUD_CHOICE_CLOUD", {620, 250});
    ui::KeyButton(card, "KeepButton", "CLOUD_KEEP_LOCAL",
                  RectTransform::At({0.0f, 1.0f}, {60.0f, -40.0f}, {520.0f, 110.0f}))
        .OnClick([] {
            if (auto* gm = GameManager::Instance()) gm->KeepLocalGame();
        });
    ui::KeyButton(card, "CloudButton", "CLOUD_USE_CLOUD",
                  RectTransform::At({1.0f, 1.0f}, {-60.0f, -40.0f}, {520.0f, 110.0f}),
                  "button_secondary")
        .OnClick([] {
            if (auto* gm = GameManager::Instance()) gm->UseCloudCopy();
        });
    root.AddComponent<CloudChoiceWindow>(window, local, cloud);
    scenes.KeepAcrossScenes(root);
    return root;
}

}  // namespace quill
