// The buy button of a city business: usable until the business is owned.
#include "scene/office/city/city_business.h"

#include "core/game_manager.h"
#include "scene/widgets/ui_kit.h"

namespace quill {

bool BusinessUpdater::Owned() const {
    return GameManager::Instance()->IsBusinessOwned(current_business);
}

void BusinessUpdater::Start() {
    _btn = object().GetComponent<engine::Button>();
    _txt = object().GetComponentInChildren<engine::Text>();
    latest_state = Owned();
    Apply();
}

void BusinessUpdater::Update() {
    // Polled: the flag is set by the map without an event of its own.
    const bool owned = Owned();
    if (owned == latest_state) return;
    latest_state = owned;
    Apply();
}

void BusinessUpdater::Apply() {
    if (_btn) _btn->SetInteractable(!latest_state);
    if (_txt) _txt->SetText(ui::Loc(latest_state ? "BUSINESS_BUY1" : "BUSINESS_BUY0"));
}

}  // namespace quill
