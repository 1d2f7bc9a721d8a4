// The office canvas's layers: every window and dialog, once shown, is what a tap under it reaches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office_fixture.h"
#include "scene/widgets/ui_kit.h"

namespace quill {
namespace {

using engine::SceneObject;
using ui::Layer;

class OfficeLayersTest : public testing::OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_layers_");
        auto& p = model().player_info;
        p.tutorial_launched = false;
        p.tutorial_step = 17;
        p.level = 30;
        Open();
        canvas_ = app().Find("Canvas");
        ASSERT_NE(canvas_, nullptr);
    }

    std::vector<SceneObject*> OnLayer(Layer layer) const {
        std::vector<SceneObject*> out;
        for (std::size_t i = 0; i < canvas_->ChildCount(); ++i) {
            if (canvas_->Child(i).layer() == static_cast<int>(layer))
                out.push_back(&canvas_->Child(i));
        }
        return out;
    }

    // The name of the top-level panel that owns what a tap at `at` reaches; "" for nothing.
    std::string OwnerAt(engine::Vec2 at) const {
        SceneObject* hit = session_->engine().UiHitTest(at);
        while (hit && hit->parent() != canvas_) hit = hit->parent();
        return hit ? hit->name() : "";
    }

    SceneObject* canvas_ = nullptr;
};

TEST_F(OfficeLayersTest, EveryWindowAndEveryDialogOverItTakesTheTapsAtItsCentreAndOverTheDock) {
    const auto windows = OnLayer(Layer::Windows);
    const auto dialogs = OnLayer(Layer::Dialogs);
    const auto dock = OnLayer(Layer::Dock);
    // Each feature adds a window and dialogs; a missing layer would leave these empty.
    ASSERT_GE(windows.size(), 10u);
    ASSERT_GE(dialogs.size(), 15u);
    ASSERT_GE(dock.size(), 5u);
    // A panel over the whole canvas that waits to be opened is a window or a dialog.
    for (std::size_t i = 0; i < canvas_->ChildCount(); ++i) {
        const SceneObject& o = canvas_->Child(i);
        if (o.active_self() || !(o.ScreenRect() == canvas_->ScreenRect())) continue;
        EXPECT_TRUE(o.layer() == static_cast<int>(Layer::Windows) ||
                    o.layer() == static_cast<int>(Layer::Dialogs))
            << o.name() << " is on layer " << o.layer();
    }
    // Everything under the windows is shown, so that any of it drawn too late would win a tap.
    for (SceneObject* o : OnLayer(Layer::Hud)) o->SetActive(true);
    for (SceneObject* o : dock) o->SetActive(true);

    for (SceneObject* w : windows) {
        ASSERT_FALSE(w->active_self()) << w->name() << " is open before it is opened";
        w->SetActive(true);
        EXPECT_EQ(OwnerAt(w->ScreenRect().Center()), w->name());
        for (SceneObject* d : dock) {
            const engine::Vec2 at = d->ScreenRect().Center();
            if (w->ScreenRect().Contains(at)) {
                EXPECT_EQ(OwnerAt(at), w->name()) << "over " << d->name();
            }
        }
        for (SceneObject* d : dialogs) {
            d->SetActive(true);
            EXPECT_EQ(OwnerAt(d->ScreenRect().Center()), d->name()) << "over " << w->name();
            d->SetActive(false);
        }
        w->SetActive(false);
    }
}

}  // namespace
}  // namespace quill
