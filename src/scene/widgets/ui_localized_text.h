// LocalizationUIText: a label whose whole text is one string-table key, kept in the current
// language.
#pragma once

#include <string>

#include "engine/scene.h"
#include "text/localization_manager.h"

namespace quill {

namespace engine {
class Text;
}

// Sits beside a Text on the same object. The key may be left empty: the label then shows
// "Undefined", as any missing key does.
class LocalizationUIText final : public engine::Component {
  public:
    LocalizationUIText() = default;
    explicit LocalizationUIText(std::string text_key) : key(std::move(text_key)) {}

    std::string key;

    // Sets the label to the key's text in the current language.
    void Refresh();

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    static LocalizationManager* Tables();

    LocaleSubscription on_locale_changed_;
};

}  // namespace quill
