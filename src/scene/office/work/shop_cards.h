// Shop cards of the office: education courses, research items and fridge food.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/offer.h"
#include "engine/audio.h"
#include "engine/scene.h"
#include "engine/widgets.h"
#include "model/catalogue.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/purchase_feedback.h"
#include "scene/widgets/tab_strip.h"

namespace quill {

namespace office {
class WorkPanels;
}  // namespace office

// Children looked up by name on a card: "LockPanel" (with a label), "Headline", "Desc",
// "Price", "BuyButton".
struct CardParts {
    engine::SceneObject* lock = nullptr;
    engine::Text* lock_text = nullptr;
    engine::Text* headline = nullptr;
    engine::Text* desc = nullptr;
    engine::Text* price = nullptr;
    engine::Button* buy = nullptr;
    void Find(engine::SceneObject& card);
    // Shows the core's answer for the card: the lock with the level it opens at, a bought
    // offer's "already purchased", and no buying while it is bought or a job runs.
    void Show(const Offer& offer);
};

// One course of the education shop.
class EduItem final : public engine::Component {
  public:
    int EduIndex = 0;
    std::string PerkItem;
    std::string PerkIcon;
    int PerkAdds = 0;
    int ScoresNeed = 0;
    double Price = 0;
    int LevelNeed = 1;
    ui::PurchaseFeedback Feedback;

    void PurchaseItem();
    void _CheckAvailable();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    CardParts parts_;
    bool started_ = false;
};

// One research item of the research shop.
class ResearchItem final : public engine::Component {
  public:
    int category = 0;
    int item = 0;
    bool choosable = false;
    engine::Text* Headline = nullptr;
    engine::Text* Desc = nullptr;
    engine::Text* PointsUI = nullptr;
    engine::Text* PriceUI = nullptr;
    engine::Image* Icon = nullptr;
    engine::Button* OpenButton = nullptr;
    office::WorkPanels* panels = nullptr;  // buys it

    void UpdateItem();
    void BuyResearch();

  protected:
    void OnEnable() override { UpdateItem(); }
};

// The research window's category tabs.
class ResearchUIModal final : public engine::Component {
  public:
    ui::TabStrip* Strip = nullptr;
    std::vector<engine::SceneObject*> TabControls;
    int _current_tab = 0;

    void SwitchTab(int tab);
    void UpdateTabs();

  protected:
    void OnEnable() override;
};

// The research-point balance, polled.
class ResearchPointsValue final : public engine::Component {
  protected:
    void Update() override;

  private:
    FigureWatch watch_;
};

// One food card of the fridge.
class FridgeItem final : public engine::Component {
  public:
    int Index = 0;  // the card's entry in the shop data's fridge
    int RequiredLevel = 1;
    double MoneyNeed = 0;
    int FoodAdds = 0;
    int MoodAdds = 0;
    std::string HeadlineText;
    std::string DescText;
    ui::PurchaseFeedback Feedback;  // with the "bon appetit" flash
    // What a purchase at the tutorial's fridge step hands on.
    std::function<void()> TutorialNext;
    bool is_initialized = false;

    void PurchaseItem();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void CheckAvailable();
    CardParts parts_;
};

// One PC part of the upgrade window: a monitor or a box from the catalogue.
class PCItem final : public engine::Component {
  public:
    bool IsMonitor = true;
    int DetailIndex = 0;
    ui::PurchaseFeedback Feedback;  // with the "installed" flash
    bool is_initialized = false;

    void PurchaseItem();

  protected:
    void Start() override;
    void OnEnable() override;

  private:
    void CheckAvailable();
    const PCDetail* Item() const;
    CardParts parts_;
    Subscription details_;
};

// The PC upgrade window: monitors, boxes and the tuning tab.
class PCUIModal final : public engine::Component {
  public:
    ui::TabStrip* Strip = nullptr;
    std::vector<engine::SceneObject*> TabControls;  // 2 tuning, 3 the notice shown instead of it
    engine::Text* TuneLevel = nullptr;
    engine::Text* TuneChance = nullptr;
    engine::Text* TunePrice = nullptr;
    // What the tuning works on: the parts installed and what they give together.
    engine::Image* MonitorIcon = nullptr;
    engine::Text* MonitorName = nullptr;
    engine::Image* BoxIcon = nullptr;
    engine::Text* BoxName = nullptr;
    engine::Text* PowerTotal = nullptr;
    engine::Text* GraphicsTotal = nullptr;
    office::WorkPanels* panels = nullptr;  // tunes the PC
    int _current_tab = 0;

    void SwitchTab(int tab);
    void TunePC();
    static std::string ChanceText(int chance);

  protected:
    void OnEnable() override;

  private:
    void UpdateTabs();
};

}  // namespace quill
