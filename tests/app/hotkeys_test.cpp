// Hotkeys in the office where a tap would not count: a text field with the focus, a key held
// down.
#include <gtest/gtest.h>

#include "app/session.h"
#include "core/manager_access.h"
#include "engine/engine.h"
#include "engine/widgets.h"
#include "office_fixture.h"
#include "scene/widgets/ui_kit.h"

namespace quill {
namespace {

// Starts the office with the tutorial off and tries one key three ways: with a text field focused,
// as a key that goes down and stays down, and as a full press. Whether the contract browser shows
// tells which of them counted.
class OfficeHotkeys : public testing::OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_hotkeys_");
        model().player_info.tutorial_launched = false;
        Open();
    }
    static constexpr auto kC = static_cast<engine::Key>('c');
};

TEST_F(OfficeHotkeys, AFocusedTextFieldOrAHeldKeyPressesNothing) {
    engine::SceneObject& canvas = *app().Find("Canvas");
    engine::SceneObject& o = ui::OnLayer(canvas, ui::Layer::Hud, "TestField");
    o.rect = ui::TopLeft({40, 400}, {300, 80});
    auto& field = o.AddComponent<engine::InputField>();
    Frames(1);

    app().engine().Focus(&field);
    app().PressKey(kC);
    EXPECT_FALSE(Shown("Canvas/ContractBrowser"));

    // The focus is dropped first, so that only the held key is under test here.
    app().engine().Focus(nullptr);
    app().engine().input().InjectKey(kC, engine::kModNone, true);
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/ContractBrowser"));

    app().PressKey(kC);
    // Without this press the checks above would also pass with no hotkey bound at all.
    EXPECT_TRUE(Shown("Canvas/ContractBrowser"));
}

}  // namespace
}  // namespace quill
