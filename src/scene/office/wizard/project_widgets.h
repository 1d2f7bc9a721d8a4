// The project wizard's research and theme cards, the card grid, and the project and fan figures.
#pragma once

#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/widgets.h"
#include "scene/office/project_logos.h"
#include "scene/widgets/figures.h"

namespace quill::office {

class ProjectWizard;

// An opened research item offered for the project being designed.
class ProjectResearchItem final : public engine::Component {
  public:
    int category = 0;  // 0 platform, 1 genre, 2 technology, 3 add-on
    int item = 0;
    engine::Text* Headline = nullptr;
    engine::Text* Desc = nullptr;
    engine::Text* PointsUI = nullptr;
    engine::Text* PriceUI = nullptr;  // what choosing it adds to the development price
    engine::Image* Icon = nullptr;
    engine::SceneObject* Choose = nullptr;
    engine::SceneObject* Locked = nullptr;  // shown instead on a preview of what research adds
    ProjectWizard* GI_Instance = nullptr;

    void UpdateItem();
    void ChooseResearch();
    // Offered in the wizard: opened, and made for the kind of project being designed.
    static bool Offered(int category, int item, int project_type);
    // Shown locked, as what research would add, while the offered ones do not fill two rows
    // (none offered: the step shows only what research would bring).
    static bool Previewed(int category, int item, int project_type);
    static constexpr int kRow = 4;  // the cards of a row of the step's grid

  protected:
    void OnEnable() override { UpdateItem(); }
};

// A project theme offered in the wizard.
class ThemeItemUI final : public engine::Component {
  public:
    int item = 0;
    engine::Text* Headline = nullptr;
    engine::Image* Icon = nullptr;
    ProjectWizard* GI_Instance = nullptr;

    void UpdateItem();
    void Choose();

  protected:
    void OnEnable() override { UpdateItem(); }
};

// The figures of the current project, redrawn every fourth frame.
class ProjectUpdator final : public engine::Component {
  public:
    engine::Image* ProjectLogo = nullptr;
    engine::Text* ProjectName = nullptr;
    engine::Text* ProjectPrice = nullptr;
    engine::Text* ProjectRevenue = nullptr;
    engine::Text* ProjectInstalls = nullptr;
    int _timeToUpdate = 3;

    void UpdateProject();

  protected:
    void Start() override { UpdateProject(); }
    void OnEnable() override { UpdateProject(); }
    void Update() override;
};

// The player's fan count on its own label, redrawn every third frame.
class FansUpdatorUI final : public engine::Component {
  public:
    int _timeToUpdate = 2;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Text* label_ = nullptr;
    FigureWatch watch_;
};

}  // namespace quill::office
