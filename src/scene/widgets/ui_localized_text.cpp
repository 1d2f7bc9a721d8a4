// LocalizationUIText: sets its label from the string tables and follows every language switch.
#include "scene/widgets/ui_localized_text.h"

#include "core/game_manager.h"
#include "engine/widgets.h"
#include "text/localization_manager.h"

namespace quill {

LocalizationManager* LocalizationUIText::Tables() {
    // The game manager's copy of the tables' address is good only while a manager lives;
    // without one (widget tests) the registered tables serve.
    return GameManager::Instance() && GameManager::Locale() ? GameManager::Locale()
                                                            : LocalizationManager::Instance();
}

void LocalizationUIText::Refresh() {
    auto* label = object().GetComponent<engine::Text>();
    if (!label) return;
    const LocalizationManager* tables = Tables();
    label->SetText(tables ? tables->GetText(key) : std::string(LocalizationManager::kUndefined));
}

void LocalizationUIText::Start() {
    Refresh();
    if (LocalizationManager* tables = Tables())
        on_locale_changed_ = tables->OnLocaleChanged.Subscribe([this] { Refresh(); });
}

void LocalizationUIText::OnDestroy() {
    on_locale_changed_.Reset();
}

}  // namespace quill
