// Building and running the dialog between this device's game and an older cloud copy.
#include "scene/widgets/cloud_choice.h"

#include <string>

#include "core/culture.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;

// A date another device wrote in its own culture is shown as it was written.
std::string SavedText(const std::string& saved) {
    if (saved.empty()) return "-";
    const auto at = ParseDateTime(saved);
    return at ? FormatDateTime(*at) : saved;
}

void Show(const CloudChoiceWindow::Figures& figures, const GameProgress& game) {
    figures[0]->SetText(FormatN0(game.day));
    figures[1]->SetText(FormatN0(game.level));
    figures[2]->SetText(ui::Money(game.money));
    figures[3]->SetText(SavedText(game.saved));
}

// One game's column: its heading and its four figures.
CloudChoiceWindow::Figures Column(SceneObject& card, const std::string& name,
                                  const std::string& heading_key, float x) {
    SceneObject& column = ui::Card(card, name, ui::TopLeft({x, 250}, {520, 330}));
    ui::KeyLabel(column, "Heading", heading_key, 36, ui::TopLeft({24, 16}, {472, 50}), ui::kInk,
                 engine::HAlign::Center)
        .bold = true;
    const char* const rows[4][2] = {{"Day", "CLOUD_CHOICE_DAY"},
                                    {"Level", "CLOUD_CHOICE_LEVEL"},
                                    {"Money", "CLOUD_CHOICE_MONEY"},
                                    {"Saved", "CLOUD_CHOICE_SAVED"}};
    CloudChoiceWindow::Figures figures{};
    for (int i = 0; i < 4; ++i) {
        figures[static_cast<std::size_t>(i)] = &ui::CaptionFigure(
            column, rows[i][0], rows[i][1], {28.0f, 86.0f + 60.0f * static_cast<float>(i)},
            {464.0f, 50.0f}, 30, 32);
    }
    return figures;
}

}  // namespace

void CloudChoiceWindow::Update() {
    const GameManager* gm = GameManager::Instance();
    const auto* choice = gm && gm->PendingCloudChoice() ? &*gm->PendingCloudChoice() : nullptr;
    if (!choice) {
        if (window_.active_self()) window_.SetActive(false);
        return;
    }
    if (window_.active_self()) return;
    Show(local_, choice->local);
    Show(cloud_, choice->cloud);
    window_.SetActive(true);
}

SceneObject& CreateCloudChoiceOverlay(engine::SceneManager& scenes) {
    SceneObject& root = scenes.PersistentScene().CreateObject("CloudChoice");
    root.rect = RectTransform::Stretch();
    SceneObject& card = ui::KeyModal(root, ui::Layer::Dialogs, "CloudChoiceWindow",
                                     Vec2{1200.0f, 780.0f}, "CLOUD_CHOICE_TITLE");
    SceneObject& window = *card.parent();
    ui::KeyLabel(card, "Text", "CLOUD_CHOICE_TEXT", 34, ui::Across(100, 130, 80), ui::kMuted,
                 engine::HAlign::Center);
    const auto local = Column(card, "Local", "CLOUD_CHOICE_LOCAL", 60);
    const auto cloud = Column(card, "Cloud", "CLOUD_CHOICE_CLOUD", 620);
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
