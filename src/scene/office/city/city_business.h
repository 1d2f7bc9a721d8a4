// The buy button of a city business: usable until the business is owned.
#pragma once

#include "engine/scene.h"
#include "engine/widgets.h"

namespace quill {

class BusinessUpdater final : public engine::Component {
  public:
    explicit BusinessUpdater(int business) : current_business(business) {}
    int current_business;  // 0 bar, 1 store, 2 consulting
    bool latest_state = false;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool Owned() const;
    void Apply();
    engine::Button* _btn = nullptr;
    engine::Text* _txt = nullptr;
};

}  // namespace quill
