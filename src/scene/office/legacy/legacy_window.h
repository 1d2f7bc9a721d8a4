// The legacy window: what selling the studio would bring, keep and lose, the lasting bonuses
// the points buy, and the sale's second confirmation, which names the loss.
#pragma once

#include <array>
#include <string>

#include "core/game_manager.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/office/office_context.h"

namespace quill::office {

class LegacyWindow final : public engine::Component {
  public:
    struct BonusRow {
        engine::Text* level = nullptr;
        engine::Button* buy = nullptr;
        engine::Text* price = nullptr;
    };

    engine::SceneObject* Window = nullptr;
    engine::SceneObject* Confirm = nullptr;
    engine::Text* Points = nullptr;
    engine::Text* Status = nullptr;
    engine::Text* Formula = nullptr;
    engine::Button* SellButton = nullptr;
    std::array<BonusRow, kLegacyBonusKeys.size()> Bonuses{};
    engine::Text* ConfirmText = nullptr;
    engine::InputField* NameField = nullptr;
    engine::Image* Avatar = nullptr;
    engine::Button* ConfirmSell = nullptr;

    void Open();
    void Refresh();
    void Buy(std::size_t bonus);
    // The second step: the loss named, the new career's name and face offered.
    void AskToSell();
    void TurnAvatar(int by);
    void Sell();

  protected:
    void Update() override;

  private:
    int avatar_ = 0;
    int shown_points_ = -1;
};

// The dock button, shown from near the threshold on, and the window with its confirmation.
void BuildLegacy(engine::SceneObject& canvas, const OfficeContext& office);

}  // namespace quill::office
