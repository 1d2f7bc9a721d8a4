// The saved-game window of the settings: export, import, and the list of backups to restore,
// each replacement confirmed with both games' figures side by side.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/widgets/game_summary.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

class SavePanel final : public engine::Component {
  public:
    struct Row {
        engine::SceneObject* object = nullptr;
        std::array<engine::Text*, 4> cells{};  // date, day, level, money
    };
    // ----- wired by the builder
    engine::SceneObject* window = nullptr;
    engine::Text* notice = nullptr;
    engine::InputField* path_field = nullptr;
    std::vector<Row> rows;
    ui::Pager* pager = nullptr;
    engine::SceneObject* empty = nullptr;
    engine::SceneObject* confirm = nullptr;
    engine::Text* confirm_text = nullptr;
    engine::Text* offered_heading = nullptr;
    ui::GameFigures current{};
    ui::GameFigures offered{};
    // After a confirmed replacement: what shows the game (the menu's play label) follows.
    std::function<void()> on_replaced;

    void Open();
    // To the clipboard and the export file in the data folder.
    void Export();
    // From the typed path, or from the clipboard when none is typed.
    void Import();
    void OfferRestore(std::size_t row);
    void Confirm();
    void Cancel();

  private:
    void ShowNotice(const std::string& text);
    void FillBackups();
    void ShowConfirm(bool restore);

    std::vector<std::filesystem::path> listed_;  // the file behind each row
};

// Builds "SavePanel" on the dialogs layer of `canvas`, hidden, and returns its component.
SavePanel& BuildSavePanel(engine::SceneObject& canvas);

}  // namespace quill
