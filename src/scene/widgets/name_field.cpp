/*
 * Puts an input field and its text child on the holder and a hint label under another parent. A
 * small component on the holder listens to the field: a refused character fills the hint, and a
 * changed value blanks it.
 */
#include "scene/widgets/name_field.h"

#include "scene/widgets/ui_kit.h"

namespace quill::ui {

namespace {

class RefusedHint final : public engine::Component {
  public:
    engine::InputField* field = nullptr;
    engine::Text* hint = nullptr;

  protected:
    // MakeNameField sets both pointers after AddComponent has returned, so they are read here and
    // not in a constructor. With either one null nothing is subscribed, and the hint stays as it
    // was.
    void Start() override {
        if (!field || !hint) return;
        // The character itself is not repeated: it is what cannot be drawn.
        refused_ = field->on_refused.Add(
            [this](const std::string&) { hint->SetText(Loc("CREATE_NAME_REFUSED")); });
        changed_ = field->on_value_changed.Add([this](const std::string&) { hint->SetText(""); });
    }

  private:
    engine::Subscription refused_, changed_;
};

}  // namespace

engine::InputField& MakeNameField(engine::SceneObject& holder, const NameFieldStyle& style,
                                  engine::SceneObject& hint_parent,
                                  const engine::RectTransform& hint_rect) {
    auto& field = holder.AddComponent<engine::InputField>();
    field.character_limit = style.limit;
    field.drawable_only = true;
    engine::SceneObject& shown = holder.CreateChild("Text");
    shown.rect = engine::RectTransform::Stretch(style.padding);
    auto& text = shown.AddComponent<engine::Text>("", style.font_size);
    text.align = engine::HAlign::Left;
    text.wrap = false;
    field.label = &text;
    auto& hint = holder.AddComponent<RefusedHint>();
    hint.field = &field;
    hint.hint = &Label(hint_parent, "NameHint", "", style.hint_size, hint_rect, kMuted);
    Fit(*hint.hint, 16);
    return field;
}

}  // namespace quill::ui
