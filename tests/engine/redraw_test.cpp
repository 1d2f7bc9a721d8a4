// What makes a frame worth drawing: a changed picture, running animations and sequences,
// the window's state, and the main camera as cameras come and go.
#include <gtest/gtest.h>

#include <span>

#include "engine/animator.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "engine/widgets.h"
#include "engine_fixture.h"
#include "picture_compare.h"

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
        {"filled",
         [&] {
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

using quill::testing::Differing;
using quill::testing::DifferingBeyond;
using quill::testing::Pixels;

// Panels over panels, text, a fill bar and a faded layer: what the office is made of.
void BuildCards(Scene& s) {
    s.background = Color::Rgb(0xf2dcc0);
    SceneObject& canvas = s.CreateObject("Canvas");
    canvas.rect = RectTransform::Stretch();
    for (int i = 0; i < 6; ++i) {
        SceneObject& card = canvas.CreateChild("Card" + std::to_string(i));
        card.rect = RectTransform::At(
            {0.0f, 0.0f},
            {80.0f + 150.0f * static_cast<float>(i), 60.0f + 70.0f * static_cast<float>(i)},
            {420.0f, 300.0f});
        auto& panel = card.AddComponent<Image>(i % 2 ? "ui/panel" : "ui/field");
        panel.slice = 24.0f;
        panel.shadow = true;
        SceneObject& title = card.CreateChild("Title");
        title.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 40.0f}, {380.0f, 60.0f});
        title.AddComponent<Text>("Card <b>" + std::to_string(i) + "</b>", 40);
        SceneObject& bar = card.CreateChild("Bar");
        bar.rect = RectTransform::At({0.5f, 1.0f}, {0.0f, -50.0f}, {300.0f, 30.0f});
        auto& fill = bar.AddComponent<Image>("ui/bar_fill");
        fill.fill_method = FillMethod::Horizontal;
        fill.SetFillAmount(0.3f + 0.1f * static_cast<float>(i));
    }
    SceneObject& dim = canvas.CreateChild("Dim");
    dim.rect = RectTransform::At({0.0f, 0.0f}, {700.0f, 500.0f}, {500.0f, 300.0f});
    dim.AddComponent<Image>("", Color::Rgb(0x2b1d16, 0.4f));
}

std::vector<std::uint32_t> Whole(HeadlessApp& app) {
    app.renderer()->Invalidate();
    EXPECT_TRUE(app.RenderIfChanged());
    return Pixels(app);
}

// A window as the office opens one: a dimmer over the whole canvas and a card on it that pops
// in and fades in. Hidden until shown.
Animator& AddWindow(HeadlessApp& app) {
    SceneObject& window = app.Find("Canvas")->CreateChild("Window");
    window.rect = RectTransform::Stretch();
    window.AddComponent<Image>("", Color::Rgb(0x2b1d16, 0.55f));
    SceneObject& card = window.CreateChild("Card");
    card.rect = RectTransform::Centered({1100.0f, 640.0f});
    auto& panel = card.AddComponent<Image>("ui/panel");
    panel.slice = 24.0f;
    panel.shadow = true;
    SceneObject& title = card.CreateChild("Title");
    title.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 60.0f}, {900.0f, 80.0f});
    title.AddComponent<Text>("Courses <b>for you</b>", 48);
    auto& anim = card.AddComponent<Animator>();
    anim.AddState("Show", AnimationClip(0.3f).Pop(0.85f, 0.0f, 0.3f).Fade(0.0f, 1.0f, 0.0f, 0.15f));
    window.SetActive(false);
    return anim;
}

// The window opens in a frame where the room changes too: what lies under the pop starts from
// the room on the target, drawn again where it changed, with the dimmer over all of it. Each
// opening frame, and one further into the pop, looks as drawn whole.
// (Scaled to a smaller window, a card moved is left out: an image clipped to a changed part samples
// its edge apart there, with or without a window.)
void CheckWindowOpenings(HeadlessApp& app, bool kept_canvas, bool move_a_card = true) {
    Renderer& r = *app.renderer();
    r.SetKeptCanvas(kept_canvas);
    Animator& anim = AddWindow(app);
    SceneObject& window = *app.Find("Canvas/Window");
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"nothing else", [] {}},
        {"a label under the card",
         [&] { app.Find("Canvas/Card4/Title")->GetComponent<Text>()->SetText("Changed"); }},
        {"a bar beside it",
         [&] { app.Find("Canvas/Card0/Bar")->GetComponent<Image>()->SetFillAmount(0.95f); }},
        {"a card moved", [&] { app.Find("Canvas/Card1")->rect.position.x += 37.0f; }},
    };
    for (const Case& c : std::span(cases, move_a_card ? std::size(cases) : std::size(cases) - 1)) {
        SCOPED_TRACE(c.what);
        window.SetActive(false);
        app.RunFrames(1, 60);
        app.RenderIfChanged();
        const auto seeded = r.stats().underlays_seeded;
        c.change();
        window.SetActive(true);
        anim.Play("Show");
        app.RunFrames(1, 60);
        ASSERT_TRUE(app.RenderIfChanged());
        EXPECT_EQ(r.stats().underlays_seeded, seeded + 1);
        const auto opening = Pixels(app);
        // Further in, from the underlay kept since; the fingerprint walk goes on as before.
        for (int i = 0; i < 5; ++i) {
            app.RunFrames(1, 60);
            app.RenderIfChanged();
        }
        const auto later = Pixels(app);
        const auto later_whole = Whole(app);
        EXPECT_LE(Differing(later, later_whole, 8), 200);
        EXPECT_EQ(Differing(later, later_whole, 24), 0);
        // The opening frame again, drawn whole.
        window.SetActive(false);
        app.RunFrames(1, 60);
        window.SetActive(true);
        anim.Play("Show");
        app.RunFrames(1, 60);
        const auto whole = Whole(app);
        EXPECT_LE(Differing(opening, whole, 8), 200);
        EXPECT_EQ(Differing(opening, whole, 24), 0);
    }
}

class PictureTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Build(BuildCards);
        Frame(3);
    }
    std::vector<std::uint32_t> Whole() { return engine::Whole(app); }
};

// On a target that keeps its pixels, and through a kept canvas as on a GPU's back buffer.
class PartialPictureTest : public PictureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PartialPictureTest, DrawingOnlyWhereItChangedLeavesTheSamePictureAsDrawingItWhole) {
    ASSERT_TRUE(app.Render());
    app.renderer()->SetKeptCanvas(GetParam());
    ASSERT_TRUE(app.RenderIfChanged());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a label under a dimmed layer",
         [&] { app.Find("Canvas/Card4/Title")->GetComponent<Text>()->SetText("Changed"); }},
        {"a bar filled",
         [&] { app.Find("Canvas/Card2/Bar")->GetComponent<Image>()->SetFillAmount(0.9f); }},
        {"a card moved over its neighbour",
         [&] { app.Find("Canvas/Card1")->rect.position.x += 37.0f; }},
        {"a card brought to the front", [&] { app.Find("Canvas/Card0")->SetAsLastSibling(); }},
        {"a card hidden", [&] { app.Find("Canvas/Card3")->SetActive(false); }},
        {"the dim layer faded", [&] { app.Find("Canvas/Dim")->alpha = 0.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        Frame();
        const auto partial_before = app.renderer()->stats().frames_partial;
        ASSERT_TRUE(app.RenderIfChanged());
        EXPECT_EQ(app.renderer()->stats().frames_partial, partial_before + 1);
        const auto partial = Pixels(app);
        // A scaled image clipped to the changed part samples its edge a little apart: anti-aliasing
        // along a few edges, nothing missing or left over.
        const auto whole = Whole();
        EXPECT_LE(Differing(partial, whole, 8), 200);
        EXPECT_EQ(Differing(partial, whole, 24), 0);
    }
    // The canvas is copied out unscaled: the very picture drawn straight to the target.
    const auto through = Whole();
    app.renderer()->SetKeptCanvas(!GetParam());
    EXPECT_EQ(Differing(through, Whole(), 0), 0);
}

// The room under a popping card is kept as one texture; what changes in it meanwhile (a label
// half under the card, a bar beside it) must still show, as in a frame drawn whole.
TEST_P(PartialPictureTest, AWindowPoppingOverAChangingRoomLooksAsDrawnWhole) {
    ASSERT_TRUE(app.Render());
    Renderer& r = *app.renderer();
    r.SetKeptCanvas(GetParam());
    SceneObject& card = *app.Find("Canvas/Card5");
    auto& anim = card.AddComponent<Animator>();
    anim.AddState("Show", AnimationClip(0.3f).Pop(0.85f, 0.0f, 0.3f).Fade(0.0f, 1.0f, 0.0f, 0.15f));
    anim.Play("Show");
    Text& under = *app.Find("Canvas/Card4/Title")->GetComponent<Text>();
    Image& beside = *app.Find("Canvas/Card0/Bar")->GetComponent<Image>();
    Whole();  // keeps what lies under the card
    const auto kept = r.stats().underlays_kept;
    int frame = 0;
    while (anim.Animating()) {
        SCOPED_TRACE(frame);
        Frame();
        under.SetText("Frame <b>" + std::to_string(frame) + "</b>");
        if (frame % 3 == 0) beside.SetFillAmount(0.05f * static_cast<float>(frame % 20));
        ++frame;
        ASSERT_TRUE(app.RenderIfChanged());
        const auto drawn = Pixels(app);
        const auto whole = Whole();
        EXPECT_LE(Differing(drawn, whole, 8), 200);
        EXPECT_EQ(Differing(drawn, whole, 24), 0);
    }
    EXPECT_GE(r.stats().underlays_kept, kept + 5);
}

TEST_P(PartialPictureTest, AWindowOpeningStartsFromTheRoomOnTheTargetAndLooksAsDrawnWhole) {
    ASSERT_TRUE(app.Render());
    CheckWindowOpenings(app, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Targets, PartialPictureTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& target) {
                             return target.param ? "KeptCanvas" : "KeptPixels";
                         });

TEST_F(PictureTest, PanelsDrawnFromTheirCacheLookLikePanelsDrawnInPieces) {
    ASSERT_TRUE(app.Render());
    app.renderer()->SetPanelCache(false);
    const auto pieces = Whole();
    app.renderer()->SetPanelCache(true);
    Whole();  // the first sight of a size only notes it
    const auto cached = Whole();
    EXPECT_GE(app.renderer()->stats().panels_cached, 6u);
    // The same picture but for anti-aliasing along the pieces' seams.
    EXPECT_LE(Differing(pieces, cached, 24), static_cast<int>(pieces.size() / 1000));
    EXPECT_EQ(Differing(pieces, cached, 96), 0);
}

TEST_F(PictureTest, APoppingCardIsDrawnOnceAsItRestsAndLooksLikeItsPartsScaled) {
    ASSERT_TRUE(app.Render());
    SceneObject& card = *app.Find("Canvas/Card5");
    // Half see-through where it leaves the card: it must blend onto the room, not onto black.
    SceneObject& tag = card.CreateChild("Tag");
    tag.rect = RectTransform::At({1.0f, 0.5f}, {80.0f, 0.0f}, {160.0f, 120.0f});
    tag.AddComponent<Image>("", Color::Rgb(0xf4c05e, 0.5f));
    auto& anim = card.AddComponent<Animator>();
    anim.AddState("Show", AnimationClip(0.3f).Pop(0.85f, 0.0f, 0.3f).Fade(0.0f, 1.0f, 0.0f, 0.15f));
    anim.Play("Show");
    Renderer& r = *app.renderer();
    int compared = 0;
    while (anim.Animating()) {
        Frame();
        // Once faded in, only the resampling of edges and letters tells the two apart. While it
        // fades, the card fades as one picture, so its parts no longer show through each other.
        if (card.alpha < 1.0f) continue;
        r.SetLayerCache(true);
        const auto cached = Whole();
        r.SetLayerCache(false);
        const auto parts = Whole();
        ++compared;
        SCOPED_TRACE(card.scale.x);
        EXPECT_LE(Differing(cached, parts, 32), static_cast<int>(parts.size() / 200));
        // A label scaled on its own keeps its place rounded; scaled with the card it moves and
        // grows with it: some edges up to 3 pixels apart at the pop's largest. (The tag blended
        // onto black, or the card misplaced, shows in thousands of pixels.)
        EXPECT_LE(DifferingBeyond(3, cached, parts, app.render_width(), 48), 500);
    }
    EXPECT_GE(compared, 5);
    // Played again with the cache alone: one texture for the whole animation, though every
    // frame had another scale.
    r.SetLayerCache(true);
    const auto layers = r.stats().layers_drawn;
    anim.Play("Show");
    while (anim.Animating()) {
        Frame();
        app.RenderIfChanged();
    }
    EXPECT_EQ(r.stats().layers_drawn, layers + 1);
    // At rest the card is drawn part by part again: the very picture as before.
    r.SetLayerCache(true);
    const auto rest = Whole();
    r.SetLayerCache(false);
    EXPECT_EQ(Differing(rest, Whole(), 0), 0);
}

// A window smaller than the canvas shows it letterboxed: the room is read from where it shows.
TEST(LetterboxedPictureTest, AWindowOpeningStartsFromTheRoomWhereTheCanvasShows) {
    ResetPlatformForTests();
    quill::engine::testing::UseShippedAssets();
    HeadlessApp app(1280, 800);
    app.scenes().Register("Test", BuildCards);
    ASSERT_TRUE(app.LoadScene("Test"));
    app.RunFrames(3, 60);
    ASSERT_TRUE(app.Render());
    CheckWindowOpenings(app, false, false);
}

// The software renderer scales a popping card into its scratch itself and blends it unscaled:
// SDL's own scaled copy gives the very pixels once the card is opaque, and while it fades only
// the blend's rounding tells them apart.
TEST_F(PictureTest, APoppingCardScaledOnTheCpuLooksAsScaledBySdl) {
    ASSERT_TRUE(app.Render());
    Renderer& r = *app.renderer();
    Animator& anim = AddWindow(app);
    app.Find("Canvas/Window")->SetActive(true);
    anim.Play("Show");
    const SceneObject& card = *app.Find("Canvas/Window/Card");
    int faded = 0, opaque = 0;
    while (anim.Animating()) {
        Frame();
        SCOPED_TRACE(card.scale.x);
        r.SetLayerStretch(false);
        const auto by_sdl = Whole();
        r.SetLayerStretch(true);
        const auto ours = Whole();
        if (card.alpha < 1.0f) {
            ++faded;
            EXPECT_GT(Differing(ours, by_sdl, 0), 0);  // the fade is blended the other way
            EXPECT_EQ(Differing(ours, by_sdl, 2), 0);
        } else {
            ++opaque;
            EXPECT_EQ(Differing(ours, by_sdl, 0), 0);
        }
    }
    EXPECT_GE(faded, 5);
    EXPECT_GE(opaque, 5);
}

// A shadow under an opaque panel is drawn only around it: the very pixels of the whole shadow
// under the panel, onto the room and onto a popping window's own picture alike.
TEST_F(PictureTest, AShadowDrawnOnlyAroundItsOpaquePanelLeavesTheSamePicture) {
    ASSERT_TRUE(app.Render());
    Renderer& r = *app.renderer();
    Animator& anim = AddWindow(app);
    const auto compare = [&](const char* what) {
        SCOPED_TRACE(what);
        r.SetShadowRims(false);
        Whole();  // the first sight of a size only notes it
        const auto whole_shadows = Whole();
        r.SetShadowRims(true);
        const auto cut = r.stats().shadows_cut;
        const auto rims = Whole();
        EXPECT_GT(r.stats().shadows_cut, cut);
        EXPECT_EQ(Differing(rims, whole_shadows, 0), 0);
    };
    compare("cards at rest");
    app.Find("Canvas/Card2")->GetComponent<Image>()->color = Color::Rgb(0x9ad0c2);
    compare("a card tinted");
    app.Find("Canvas/Card3")->alpha = 0.5f;
    compare("a card half see-through, its shadow whole");
    app.Find("Canvas/Window")->SetActive(true);
    anim.Play("Show");
    Frame(30);
    compare("a window open");
    anim.Play("Show");
    Frame(12);
    ASSERT_TRUE(anim.Animating());
    compare("the window popping in");
}

TEST_F(EngineTest, WhatAnOpaqueFillOverTheWholeCanvasHidesIsNeitherDrawnNorLoaded) {
    SceneObject* card = nullptr;
    Build([&](Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.rect = RectTransform::Stretch();
        SceneObject& menu = canvas.CreateChild("Menu");
        menu.rect = RectTransform::At({0.0f, 0.0f}, {100.0f, 100.0f}, {400.0f, 300.0f});
        menu.AddComponent<Image>("ui/badge");
        menu.AddComponent<Text>("Beneath", 40);
        card = &canvas.CreateChild("Card");
        card->rect = RectTransform::Stretch();
        card->AddComponent<Image>("", Color::Rgb(0x5c3d2e));
        SceneObject& title = card->CreateChild("Title");
        title.rect = RectTransform::Centered({600.0f, 120.0f});
        title.AddComponent<Text>("On top", 60);
    });
    Frame();
    ASSERT_TRUE(app.RenderIfChanged());
    const Renderer::Stats& stats = app.renderer()->stats();
    EXPECT_EQ(stats.sprites_loaded, 0u);
    EXPECT_EQ(stats.text_rasterized, 1u);  // the card's own title only
    const Color shown = app.PixelAt(150, 150);
    EXPECT_EQ(ToByte(shown.r) << 16 | ToByte(shown.g) << 8 | ToByte(shown.b), 0x5c3d2e);
    // Not quite opaque, the card shows what is beneath: now it is loaded and drawn.
    card->alpha = 0.9f;
    Frame();
    app.renderer()->Invalidate();
    ASSERT_TRUE(app.RenderIfChanged());
    EXPECT_EQ(stats.sprites_loaded, 1u);
    EXPECT_EQ(stats.text_rasterized, 2u);
    app.renderer()->Invalidate();  // the badge's size seen twice: from its cache from now on
    ASSERT_TRUE(app.RenderIfChanged());
    const auto faded = Pixels(app);
    app.renderer()->SetCoverSkip(false);
    app.renderer()->Invalidate();
    ASSERT_TRUE(app.RenderIfChanged());
    EXPECT_EQ(Differing(faded, Pixels(app), 0), 0);
}

TEST_F(EngineTest, WindowStateChangesAreRaisedOnceEach) {
    std::vector<std::string> seen;
    auto a =
        app.engine().on_window_shown.Add([&](bool on) { seen.push_back(on ? "shown" : "hidden"); });
    auto b =
        app.engine().on_window_focused.Add([&](bool on) { seen.push_back(on ? "focus" : "blur"); });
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
