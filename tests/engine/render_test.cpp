// The offscreen renderer: pixels at chosen points of a small scene, fills, bold text,
// and the text cache.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets.h"
#include "engine/renderer.h"
#include "engine/widgets.h"
#include "engine_fixture.h"
#include "picture_compare.h"

namespace quill::engine {
namespace {

using testing::EngineTest;

// Alpha is left out: two colours match when red, green and blue each differ by no more than the
// tolerance, where 0.02 is about 5 steps of 255.
bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// Background and red share the blue byte 0x30, so only the other two tell them apart: 0x10 against
// 0xd0 and 0x20 against 0x40.
const Color kBackground = Color::Rgb(0x102030);
const Color kRed = Color::Rgb(0xd04030);
const Color kGreen = Color::Rgb(0x30c060);

// Counts pixels of a region that differ from the background: how much ink a label left.
int Ink(const HeadlessApp& app, RectF r) {
    int n = 0;
    // The right and bottom edges are left out: {50, 100, 900, 100} visits x 50 to 949 and y 100 to
    // 199. The wider tolerance of 0.1 keeps the faintest anti-aliased edges out of the count.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
            if (!Near(app.PixelAt(x, y), kBackground, 0.1f)) ++n;
    return n;
}

// Colour components reach SDL as the nearest byte, clamped; just under a half rounds down.
TEST(ToByteTest, RoundsToTheNearestByteAndClamps) {
    // Times 255, 0.5 gives 127.5 and becomes 128, while 0.0019607842 gives just under 0.5 and must
    // stay 0. Adding one half in float and cutting off the fraction can round that sum up to 1.0
    // and give byte 1.
    const std::pair<float, int> cases[] = {
        {0.0f, 0},  {1.0f, 255}, {0.5f, 128},        {0.2f, 51},
        {-0.3f, 0}, {1.7f, 255}, {0.0019607842f, 0}, {0.0019608f, 1},
    };
    for (const auto& [v, byte] : cases) EXPECT_EQ(ToByte(v), byte) << v;
}

TEST_F(EngineTest, OffscreenRenderPutsRectanglesFillsAndLayersWhereTheSceneSays) {
    Build([&](Scene& s) {
        s.background = kBackground;
        SceneObject& canvas = s.CreateObject("Canvas");
        canvas.rect = RectTransform::Stretch();
        SceneObject& red = canvas.CreateChild("Red");
        red.rect = RectTransform::At({0.0f, 0.0f}, {100.0f, 100.0f}, {200.0f, 100.0f});
        red.AddComponent<Image>("", kRed);
        // Drawn after its parent: on top of it.
        SceneObject& green = red.CreateChild("Green");
        // Anchored to the parent's bottom right corner, green covers x 250 to 300 and y 150 to
        // 200: the probe at (290, 190) hits it, the one at (240, 160) passes 10 pixels to its
        // left.
        green.rect = RectTransform::At({1.0f, 1.0f}, {0.0f, 0.0f}, {50.0f, 50.0f});
        green.AddComponent<Image>("", kGreen);
        SceneObject& bar = canvas.CreateChild("Bar");
        bar.rect = RectTransform::At({0.0f, 0.0f}, {400.0f, 100.0f}, {400.0f, 40.0f});
        auto& fill = bar.AddComponent<Image>("", kGreen);
        fill.fill_method = FillMethod::Horizontal;
        // A quarter of 400 is 100, so the fill ends at x 500, between the probes at 420 and 520.
        fill.SetFillAmount(0.25f);
        SceneObject& pie = canvas.CreateChild("Pie");
        pie.rect = RectTransform::At({0.0f, 0.0f}, {1000.0f, 100.0f}, {200.0f, 200.0f});
        auto& radial = pie.AddComponent<Image>("", kRed);
        radial.fill_method = FillMethod::Radial360;
        // The pie's centre is (1100, 200), so its two probes lie in opposite quarters, each 50
        // pixels from the centre both ways.
        radial.SetFillAmount(0.25f);
        SceneObject& faded = canvas.CreateChild("Faded");
        faded.rect = RectTransform::At({0.0f, 0.0f}, {100.0f, 400.0f}, {100.0f, 100.0f});
        // The image keeps its opaque red; the object's own alpha is what must hide it.
        faded.alpha = 0.0f;
        faded.AddComponent<Image>("", kRed);
    });
    ASSERT_TRUE(app.Render());
    struct Probe {
        int x, y;
        Color expected;
        const char* what;
    };
    const Probe probes[] = {
        {110, 110, kRed, "red box"},
        {290, 190, kGreen, "child in the corner, over its parent"},
        {240, 160, kRed, "parent beside the child"},
        {50, 50, kBackground, "outside"},
        {420, 120, kGreen, "filled quarter of the bar"},
        {520, 120, kBackground, "empty rest of the bar"},
        {1150, 150, kRed, "radial quarter: top right"},
        {1050, 250, kBackground, "radial quarter: bottom left stays empty"},
        {150, 450, kBackground, "alpha 0 draws nothing"},
    };
    for (const auto& p : probes) EXPECT_TRUE(Near(app.PixelAt(p.x, p.y), p.expected)) << p.what;

    // Showing and hiding changes the next picture.
    app.Find("Canvas/Red")->SetActive(false);
    app.Render();
    EXPECT_TRUE(Near(app.PixelAt(110, 110), kBackground));
    // Green itself is still set active; it disappears because its parent is hidden.
    EXPECT_TRUE(Near(app.PixelAt(290, 190), kBackground));
}

TEST_F(EngineTest, SmallerPictureScalesTheWholeCanvas) {
    HeadlessApp half(960, 540);
    half.scenes().Register("T", [](Scene& s) {
        s.background = kBackground;
        SceneObject& o = s.CreateObject("Box");
        o.rect = RectTransform::At({0.0f, 0.0f}, {400.0f, 200.0f}, {200.0f, 200.0f});
        o.AddComponent<Image>("", kRed);
    });
    half.LoadScene("T");
    ASSERT_TRUE(half.Render());
    // At half size the box spans x 200 to 300 and y 100 to 200. Drawn unscaled it would start at
    // (400, 200) and miss this probe.
    EXPECT_TRUE(Near(half.PixelAt(250, 150), kRed));
    EXPECT_TRUE(Near(half.PixelAt(150, 150), kBackground));
}

TEST_F(EngineTest, StretchedPanelsShowNoSeamsAtAWindowsScale) {
    // A 1280x800 screen's window shows the canvas at 0.625: the nine pieces of a panel end
    // between output pixels. An opaque panel looks the same over any background; where it
    // does not, what is under it shows through between two pieces.
    HeadlessApp small(1200, 675);
    const RectF panels[] = {{220.0f, 480.0f, 600.0f, 130.0f},
                            {220.0f, 640.0f, 600.0f, 115.0f},
                            {178.0f, 400.0f, 560.0f, 130.0f},
                            {301.3f, 611.7f, 417.0f, 93.0f},
                            {1001.0f, 203.0f, 333.0f, 333.0f}};
    Scene* scene = nullptr;
    small.scenes().Register("T", [&](Scene& s) {
        scene = &s;
        for (const RectF& r : panels) {
            SceneObject& o = s.CreateObject("Panel");
            o.rect = RectTransform::At({0.0f, 0.0f}, {r.x, r.y}, {r.w, r.h});
            o.AddComponent<Image>("ui/button").slice = 30.0f;
        }
    });
    // A panel is kept from its first sight: the first picture is drawn in pieces too.
    ASSERT_TRUE(small.Render());
    small.renderer()->SetPanelCache(false);
    small.LoadScene("T");
    const float k = 1200.0f / 1920.0f;
    // What the middle row and column of each panel show over a background.
    const auto lines = [&](Color background) {
        scene->background = background;
        for (int frame = 0; frame < 3; ++frame) small.RenderIfChanged();
        std::vector<std::pair<std::string, Color>> seen;
        for (const RectF& r : panels) {
            const int left = static_cast<int>(std::ceil(r.x * k)) + 1;
            const int right = static_cast<int>((r.x + r.w) * k) - 2;
            const int top = static_cast<int>(std::ceil(r.y * k)) + 1;
            const int bottom = static_cast<int>((r.y + r.h) * k) - 2;
            const int mx = (left + right) / 2, my = (top + bottom) / 2;
            for (int y = top; y <= bottom; ++y)
                seen.emplace_back("row " + std::to_string(y) + ", column " + std::to_string(mx),
                                  small.PixelAt(mx, y));
            for (int x = left; x <= right; ++x)
                seen.emplace_back("row " + std::to_string(my) + ", column " + std::to_string(x),
                                  small.PixelAt(x, my));
        }
        return seen;
    };
    ASSERT_TRUE(small.Render());
    // Drawn in pieces (as while it moves) and from the picture kept of each resting panel.
    for (const bool cached : {false, true}) {
        small.renderer()->SetPanelCache(cached);
        const auto over_dark = lines(kBackground);
        const auto over_light = lines(Color::Rgb(0xf0f0e0));
        EXPECT_EQ(small.renderer()->stats().panels_cached > 0, cached);
        ASSERT_EQ(over_dark.size(), over_light.size());
        for (std::size_t i = 0; i < over_dark.size(); ++i)
            EXPECT_TRUE(Near(over_dark[i].second, over_light[i].second))
                << "a seam at " << over_dark[i].first << (cached ? ", kept" : ", in pieces");
    }
}

TEST_F(EngineTest, BoldTagsRenderHeavierAndEachTextIsRasterisedOncePerChange) {
    Text* plain = nullptr;
    Text* tagged = nullptr;
    Build([&](Scene& s) {
        s.background = kBackground;
        // Both labels share size, colour, left edge and words, so a difference in ink can only
        // come from the tags.
        auto label = [&](const char* name, float y, const char* text) -> Text& {
            SceneObject& o = s.CreateObject(name);
            o.rect = RectTransform::At({0.0f, 0.0f}, {50.0f, y}, {1800.0f, 100.0f});
            auto& t = o.AddComponent<Text>(text, 48);
            t.align = HAlign::Left;
            t.color = Color::Rgb(0xffffff);
            return t;
        };
        plain = &label("Plain", 100.0f, "Invest in Pixel Forge");
        tagged = &label("Tagged", 300.0f, "Invest in <b>Pixel Forge</b>");
    });
    ASSERT_TRUE(app.Render());
    const int plain_ink = Ink(app, {50.0f, 100.0f, 900.0f, 100.0f});
    const int bold_ink = Ink(app, {50.0f, 300.0f, 900.0f, 100.0f});
    // Without this floor, two nearly empty labels could pass the ratio below.
    EXPECT_GT(plain_ink, 500);
    EXPECT_GT(bold_ink, plain_ink * 11 / 10);  // the bold run covers visibly more
    // The tags themselves are not drawn: the bold line is not wider than the text.
    EXPECT_EQ(Ink(app, {700.0f, 300.0f, 500.0f, 100.0f}), 0);

    const auto rasterised = app.renderer()->stats().text_rasterized;
    // One for each label: the tagged line counts once though it mixes two weights.
    EXPECT_EQ(rasterised, 2u);
    plain->color = Color::Rgb(0xff0000);  // a new colour is a tint, not new glyphs
    app.Render();
    app.Render();
    EXPECT_EQ(app.renderer()->stats().text_rasterized, rasterised);
    plain->SetText("Invest in Pixel Forge!");
    // The first render rasterises the new text, the second must find it cached, and the unchanged
    // tagged label adds nothing.
    app.Render();
    app.Render();
    EXPECT_EQ(app.renderer()->stats().text_rasterized, rasterised + 1);
}

TEST_F(EngineTest, SpritesLoadOnceFromSvgAndScreenshotsAreWritten) {
    Build([&](Scene& s) {
        for (int i = 0; i < 3; ++i) {
            SceneObject& o = s.CreateObject("Panel" + std::to_string(i));
            o.rect = RectTransform::At(
                {0.0f, 0.0f}, {100.0f + 300.0f * static_cast<float>(i), 100.0f}, {256.0f, 256.0f});
            o.AddComponent<Image>("ui/panel").slice = 40.0f;
        }
    });
    // The process id keeps test processes that run side by side from writing the same file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("quill_shot_" + std::to_string(::getpid()) + ".png");
    // The test makes no Render call, so Screenshot itself has to draw the scene that the checks
    // below read.
    ASSERT_TRUE(app.Screenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    std::filesystem::remove(path);
    // Three panels name the same sprite, and one load must serve them all.
    EXPECT_EQ(app.renderer()->stats().sprites_loaded, 1u);
    // The middle of a nine-sliced panel is its cream face, the corner outside its curve is clear.
    EXPECT_TRUE(Near(app.PixelAt(228, 228), Color::Rgb(0xfff3e0)));
    EXPECT_FALSE(Near(app.PixelAt(101, 101), Color::Rgb(0xfff3e0)));
}

// A backdrop shown smaller than drawn is rasterised at the size shown and never also at its own:
// one copy of it is made, and it looks as the full-size picture scaled down.
TEST_F(EngineTest, ALargePictureShownSmallerIsRasterisedOnlyAtTheSizeShown) {
    Build([&](Scene& s) {
        SceneObject& o = s.CreateObject("Backdrop");
        // Not quite its shape: the rasteriser keeps the aspect, so the few pixels over are cut.
        o.rect = RectTransform::At({0.0f, 0.0f}, {200.0f, 100.0f}, {1283.0f, 721.0f});
        o.AddComponent<Image>("menu/backdrop");
    });
    ASSERT_TRUE(app.Render());
    Renderer& r = *app.renderer();
    const auto shown = quill::testing::Pixels(app);
    EXPECT_EQ(r.stats().sprites_loaded, 0u);
    EXPECT_EQ(r.stats().panels_cached, 1u);
    r.SetPanelCache(false);
    ASSERT_TRUE(app.Render());
    EXPECT_EQ(r.stats().sprites_loaded, 1u);
    const auto scaled = quill::testing::Pixels(app);
    // Resampled against rasterised afresh: along edges and thin lines a pixel apart, no more
    // (the picture moved by a few pixels differs in tens of thousands).
    const int width = app.render_width();
    const int few = static_cast<int>(shown.size() / 1000);
    EXPECT_LE(quill::testing::DifferingBeyond(1, shown, scaled, width, 48), few);
    EXPECT_LE(quill::testing::DifferingBeyond(1, scaled, shown, width, 48), few);
    // Up to its last row and column, as the rasteriser's few pixels over are cut, not left clear.
    for (const auto& [x, y] : {std::pair{1482, 400}, std::pair{800, 820}, std::pair{1482, 820}}) {
        SCOPED_TRACE(x * 10000 + y);
        const std::size_t at = static_cast<std::size_t>(y * width + x);
        EXPECT_TRUE(quill::testing::Near(shown[at], scaled[at], 48));
    }
}

// A smaller picture shown smaller than its own size is rasterised at its own size only to be
// scaled into its shown copies: once for all the copies a frame makes of it, and not kept beside
// them. What draws it scaled every frame keeps it, until nothing has for a while.
TEST_F(EngineTest, APictureShownSmallerIsKeptOnlyInItsShownCopies) {
    HeadlessApp half(960, 540);
    ASSERT_TRUE(half.Render());
    Renderer& r = *half.renderer();
    half.scenes().Register("T", [](Scene& s) {
        s.background = kBackground;
        for (int i = 0; i < 3; ++i) {
            SceneObject& o = s.CreateObject("Desk" + std::to_string(i));
            o.rect = RectTransform::At(
                {0.0f, 0.0f}, {40.0f + 600.0f * static_cast<float>(i), 60.0f}, {463.0f, 267.0f});
            o.AddComponent<Image>("office/desk");
        }
        SceneObject& button = s.CreateObject("Button");
        button.rect = RectTransform::At({0.0f, 0.0f}, {100.0f, 500.0f}, {295.0f, 84.0f});
        button.AddComponent<Image>("ui/button").slice = 30.0f;
    });
    half.LoadScene("T");
    ASSERT_TRUE(half.Render());
    EXPECT_EQ(r.stats().sprites_loaded, 2u);
    EXPECT_EQ(r.stats().panels_cached, 4u);
    EXPECT_EQ(r.stats().sprites_kept, 0u);
    const auto kept = quill::testing::Pixels(half);
    ASSERT_TRUE(half.Render());
    EXPECT_EQ(r.stats().sprites_loaded, 2u);
    // The same picture as drawn scaled from the sprite, but for the blending of the pieces.
    r.SetPanelCache(false);
    ASSERT_TRUE(half.Render());
    const auto scaled = quill::testing::Pixels(half);
    EXPECT_LE(quill::testing::Differing(kept, scaled, 24), static_cast<int>(kept.size() / 1000));
    EXPECT_EQ(quill::testing::Differing(kept, scaled, 96), 0);
    EXPECT_EQ(r.stats().sprites_kept, 2u);
    r.SetPanelCache(true);
    for (int frame = 0; frame < 10; ++frame) ASSERT_TRUE(half.Render());
    EXPECT_EQ(r.stats().sprites_kept, 2u);
    for (int frame = 0; frame < 300; ++frame) ASSERT_TRUE(half.Render());
    EXPECT_EQ(r.stats().sprites_kept, 0u);
    EXPECT_EQ(r.stats().sprites_loaded, 4u);
    EXPECT_EQ(quill::testing::Differing(kept, quill::testing::Pixels(half), 0), 0);
}

// Where a sprite goes is worked out from the size its file gives itself, before it is rasterised:
// every shipped picture must rasterise at that size.
TEST_F(EngineTest, EverySpriteRasterisesAtTheSizeItsFileGives) {
    ASSERT_TRUE(app.Render());
    Renderer& r = *app.renderer();
    const auto root = AssetRoot() / "sprites";
    int checked = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        if (file.path().extension() != ".svg") continue;
        const std::string name =
            std::filesystem::relative(file.path(), root).replace_extension().generic_string();
        SCOPED_TRACE(name);
        int w = 0, h = 0, rw = 0, rh = 0;
        ASSERT_TRUE(SvgFileSize(file.path().string(), w, h));
        ASSERT_NE(r.Sprite(name, &rw, &rh), nullptr);
        EXPECT_EQ(rw, w);
        EXPECT_EQ(rh, h);
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// Only a plain length in pixels is read from the file; any other is the rasteriser's to convert.
TEST_F(EngineTest, AnSvgSizeIsReadOnlyInPixels) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("quill_svg_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* tag;
        bool read;
        int w, h;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="420" height="330">)", true, 420, 330},
        {R"(<svg width="63.5px" height="20px" viewBox="0 0 64 20">)", true, 64, 20},
        {R"(<svg width="10mm" height="10mm">)", false, 0, 0},
        {R"(<svg width="50%" height="100">)", false, 0, 0},
        {R"(<svg viewBox="0 0 64 64">)", false, 0, 0},
        {"<g width=\"10\" height=\"10\">", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto path = dir / "picture.svg";
        std::ofstream(path) << "<?xml version=\"1.0\"?>\n" << c.tag << "</svg>\n";
        int w = 0, h = 0;
        EXPECT_EQ(SvgFileSize(path.string(), w, h), c.read);
        if (c.read) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quill::engine

namespace quill::engine {
namespace {

TEST_F(EngineTest, QualityLevelsChangeWhatIsDrawn) {
    Build([&](Scene& s) {
        s.background = kBackground;
        SceneObject& o = s.CreateObject("Card");
        o.rect = RectTransform::At({0.0f, 0.0f}, {200.0f, 200.0f}, {300.0f, 200.0f});
        auto& image = o.AddComponent<Image>("", kRed);
        image.shadow = true;
    });
    // The drop shadow shows below the card only at the highest level.
    Device::SetQualityLevel(2);
    app.Render();
    // The card ends at y 400, so this probe sits 3 pixels below it.
    EXPECT_FALSE(Near(app.PixelAt(350, 403), kBackground));
    Device::SetQualityLevel(0);
    app.Render();
    EXPECT_TRUE(Near(app.PixelAt(350, 403), kBackground));
    // The card itself must survive the lower level; only its shadow goes.
    EXPECT_TRUE(Near(app.PixelAt(350, 300), kRed));
}

}  // namespace
}  // namespace quill::engine
