// What makes a frame worth drawing: a changed picture, running animations and sequences,
// the window's state, and the main camera as cameras come and go.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "engine/widgets.h"
#include "engine_fixture.h"

namespace quill::engine {
namespace {

using testing::EngineTest;

class RedrawTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Build([&](Scene& s) {
            SceneObject& canvas = s.CreateObject("Canvas");
            canvas.rect = RectTransform::Stretch();
            box = &canvas.CreateChild("Box");
            box->rect = RectTransform::At({0.0f, 0.0f}, {100.0f, 100.0f}, {200.0f, 100.0f});
            image = &box->AddComponent<Image>("", Color::Rgb(0xd04030));
            SceneObject& l = canvas.CreateChild("Label");
            l.rect = RectTransform::At({0.0f, 0.0f}, {100.0f, 400.0f}, {600.0f, 80.0f});
            label = &l.AddComponent<Text>("1,000", 40);
            badge = &canvas.CreateChild("Badge");
            badge->rect = RectTransform::At({0.0f, 0.0f}, {900.0f, 100.0f}, {120.0f, 120.0f});
            badge->AddComponent<Image>("ui/badge");
            animator = &badge->AddComponent<Animator>();
            animator->AddState("Still", AnimationClip(1.0f));
            animator->AddState("Pop", AnimationClip(0.35f).Pop());
        });
        Frame();
        ASSERT_TRUE(app.RenderIfChanged());
    }
    // Whether the next frame draws.
    bool NextFrameDraws() {
        Frame();
        return app.RenderIfChanged();
    }

    SceneObject* box = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    SceneObject* badge = nullptr;
    Animator* animator = nullptr;
};

TEST_F(RedrawTest, OnlyAChangedPictureIsDrawnAgain) {
    EXPECT_FALSE(NextFrameDraws());
    EXPECT_FALSE(NextFrameDraws());
    const auto drawn = app.renderer()->stats().frames_drawn;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"moved", [&] { box->rect.position.x += 1.0f; }},
        {"hidden", [&] { box->SetActive(false); }},
        {"shown", [&] { box->SetActive(true); }},
        {"recoloured", [&] { image->color = Color::Rgb(0x30c060); }},
        {"faded", [&] { box->alpha = 0.5f; }},
        {"filled", [&] {
             image->fill_method = FillMethod::Horizontal;
             image->SetFillAmount(0.5f);
         }},
        {"new text", [&] { label->SetText("1,001"); }},
        {"new sprite", [&] { image->sprite = "ui/badge"; }},
        {"target lost its pixels", [&] { app.renderer()->Invalidate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_TRUE(NextFrameDraws());
        EXPECT_FALSE(NextFrameDraws());
    }
    // A change below what a pixel can show draws nothing.
    box->alpha = 0.5f + 1e-4f;
    EXPECT_FALSE(NextFrameDraws());
    EXPECT_EQ(app.renderer()->stats().frames_drawn, drawn + std::size(cases));
}

TEST_F(RedrawTest, AnimationsDrawUntilTheyEndAndSequencesSayWhenTheyWake) {
    EXPECT_FALSE(app.engine().Animating());
    animator->Play("Pop");
    EXPECT_TRUE(app.engine().Animating());
    int drawn = 0;
    for (int i = 0; i < 30; ++i) drawn += NextFrameDraws() ? 1 : 0;
    EXPECT_GE(drawn, 15);  // a pop of 0.35 s is a moving picture for most of its frames
    EXPECT_FALSE(app.engine().Animating());
    EXPECT_FALSE(NextFrameDraws());
    // A hidden animator no longer counts.
    animator->Play("Pop");
    badge->SetActive(false);
    EXPECT_FALSE(app.engine().Animating());

    EXPECT_GE(app.engine().NextTimerIn(), SequenceRunner::kNoWake);
    image->StartSequence(Sequence().Wait(2.0f).Call([] {}));
    Frame(30);
    EXPECT_NEAR(app.engine().NextTimerIn(), 1.5f, 1e-3f);
    image->StartSequence(Sequence().WaitUntil([] { return false; }));
    EXPECT_EQ(app.engine().NextTimerIn(), 0.0f);
    image->StopAllSequences();
    EXPECT_GE(app.engine().NextTimerIn(), SequenceRunner::kNoWake);
}

TEST_F(EngineTest, WindowStateChangesAreRaisedOnceEach) {
    std::vector<std::string> seen;
    auto a = app.engine().on_window_shown.Add([&](bool on) { seen.push_back(on ? "shown" : "hidden"); });
    auto b = app.engine().on_window_focused.Add([&](bool on) { seen.push_back(on ? "focus" : "blur"); });
    EXPECT_TRUE(app.engine().window_shown());
    EXPECT_TRUE(app.engine().window_focused());
    app.engine().SetWindowFocused(false);
    app.engine().SetWindowFocused(false);
    app.engine().SetWindowShown(false);
    app.engine().SetWindowShown(true);
    app.engine().SetWindowFocused(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "hidden", "shown", "focus"}));
}

TEST_F(EngineTest, TheMainCameraFollowsCamerasAsTheyComeAndGo) {
    Camera* first = nullptr;
    Camera* marked = nullptr;
    Build([&](Scene& s) {
        SceneObject& world = s.CreateObject("World");
        world.SetWorldSpace(true);
        first = &world.CreateChild("First").AddComponent<Camera>();
        first->main = false;
        marked = &world.CreateChild("Marked").AddComponent<Camera>();
    });
    EXPECT_EQ(app.engine().MainCamera(), marked);
    marked->object().SetActive(false);
    EXPECT_EQ(app.engine().MainCamera(), first);
    first->SetEnabled(false);
    EXPECT_EQ(app.engine().MainCamera(), nullptr);
    marked->object().SetActive(true);
    EXPECT_EQ(app.engine().MainCamera(), marked);
    marked->object().Destroy();
    Frame();
    EXPECT_EQ(app.engine().MainCamera(), nullptr);
}

}  // namespace
}  // namespace quill::engine
