// One engine frame of a 500-object scene against the same picture drawn by bare SDL calls,
// and the cost of changing a label's text.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/headless_app.h"
#include "engine/renderer.h"
#include "engine/widgets.h"
#include "platform/platform.h"

namespace {

using namespace quill::engine;

// Lays out 400 sprites and 100 labels on one canvas and times them four ways. The engine
// benchmarks share EngineFixture, which loads the scene and draws it once, so their loops start
// from a warm frame; one steps and draws, one changes a label first, one steps without drawing.
// The bare SDL benchmark has no scene and takes its positions and strings from Cell and LabelText,
// the helpers BuildScene uses. A change to the layout in BuildScene must be repeated there, or the
// two pictures stop being comparable.
constexpr int kImages = 400;
constexpr int kLabels = 100;

// Cells run left to right, 25 to a row, 75 apart across and 50 down, from an offset of 20. Cell
// 399 is column 24, row 15, so it sits at 1820, 770.
RectTransform Cell(int i, Vec2 size) {
    const int col = i % 25, row = i / 25;
    return RectTransform::At(
        {0.0f, 0.0f},
        {20.0f + 75.0f * static_cast<float>(col), 20.0f + 50.0f * static_cast<float>(row)}, size);
}

std::string LabelText(int i) {
    return "Label " + std::to_string(i);
}

void BuildScene(Scene& s) {
    SceneObject& canvas = s.CreateObject("Canvas");
    canvas.rect = RectTransform::Stretch();
    for (int i = 0; i < kImages; ++i) {
        SceneObject& o = canvas.CreateChild("Image" + std::to_string(i));
        o.rect = Cell(i, {64.0f, 40.0f});
        o.AddComponent<Image>("ui/badge");
    }
    for (int i = 0; i < kLabels; ++i) {
        SceneObject& o = canvas.CreateChild("Label" + std::to_string(i));
        // Every fourth cell, so 100 labels spread over the rows of the 400 images: label 99 takes
        // cell 396.
        o.rect = Cell(i * 4, {140.0f, 40.0f});
        auto& t = o.AddComponent<Text>(LabelText(i), 28);
        t.wrap = false;
    }
}

struct EngineFixture {
    EngineFixture() {
        DiagnosticLog::SetEcho(false);
        SetAssetRoot(QUILL_BENCH_ASSETS);
        app.scenes().Register("Bench", BuildScene);
        app.LoadScene("Bench");
        app.Step(1.0f / 60.0f);
        app.Render();  // textures and glyphs cached before timing
    }
    HeadlessApp app;
};

void BM_EngineFrame(benchmark::State& state) {
    EngineFixture f;
    for (auto _ : state) {
        f.app.Step(1.0f / 60.0f);
        f.app.Render();
    }
    // The extra one is the canvas itself: 501 objects.
    state.counters["objects"] = kImages + kLabels + 1;
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

// The floor: the same textures at the same places, drawn with nothing of ours in between.
void BM_BareSdlFrame(benchmark::State& state) {
    SetAssetRoot(QUILL_BENCH_ASSETS);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_RenderSetLogicalSize(r, 1920, 1080);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    TTF_Init();
    SDL_Surface* sprite_surface = IMG_Load(SpritePath("ui/badge").c_str());
    SDL_Texture* sprite = SDL_CreateTextureFromSurface(r, sprite_surface);
    SDL_FreeSurface(sprite_surface);
    SDL_SetTextureScaleMode(sprite, SDL_ScaleModeLinear);
    TTF_Font* font = TTF_OpenFont(AssetPath(kRegularFont).c_str(), 28);
    std::vector<SDL_Texture*> labels;
    std::vector<SDL_FRect> label_rects;
    for (int i = 0; i < kLabels; ++i) {
        // White glyphs, since the colour mod below multiplies them: 255 becomes exactly 0x3b, 0x2a
        // and 0x20.
        SDL_Surface* glyphs =
            TTF_RenderUTF8_Blended(font, LabelText(i).c_str(), SDL_Color{255, 255, 255, 255});
        labels.push_back(SDL_CreateTextureFromSurface(r, glyphs));
        const RectF cell = Cell(i * 4, {140.0f, 40.0f}).Resolve({0, 0, 1920, 1080});
        // Centred in the cell: text 100 wide in a cell of 140 starts 20 in.
        label_rects.push_back({cell.x + (cell.w - static_cast<float>(glyphs->w)) / 2,
                               cell.y + (cell.h - static_cast<float>(glyphs->h)) / 2,
                               static_cast<float>(glyphs->w), static_cast<float>(glyphs->h)});
        SDL_SetTextureColorMod(labels.back(), 0x3b, 0x2a, 0x20);
        SDL_FreeSurface(glyphs);
    }
    std::vector<SDL_FRect> image_rects;
    for (int i = 0; i < kImages; ++i) {
        const RectF cell = Cell(i, {64.0f, 40.0f}).Resolve({0, 0, 1920, 1080});
        image_rects.push_back({cell.x, cell.y, cell.w, cell.h});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0x2b, 0x25, 0x22, 255);
        SDL_RenderClear(r);
        for (const auto& rect : image_rects) SDL_RenderCopyF(r, sprite, nullptr, &rect);
        for (int i = 0; i < kLabels; ++i)
            SDL_RenderCopyF(r, labels[static_cast<std::size_t>(i)], nullptr,
                            &label_rects[static_cast<std::size_t>(i)]);
        // Finishes any drawing still queued, so its cost falls inside the iteration.
        SDL_RenderPresent(r);
    }
    // Textures go before their renderer, the font before TTF_Quit, and the surface last because
    // the software renderer draws into it.
    for (SDL_Texture* t : labels) SDL_DestroyTexture(t);
    SDL_DestroyTexture(sprite);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond);

// A label whose text changes every frame: layout and rasterising of that one label.
void BM_TextChangeFrame(benchmark::State& state) {
    EngineFixture f;
    Text* label = f.app.Find("Canvas/Label0")->GetComponent<Text>();
    int n = 0;
    for (auto _ : state) {
        std::string text(1, '$');
        // A new string each iteration, $25000, $25001 and so on, so no frame shows the text of the
        // one before; the length stays at six characters for 75,000 iterations.
        text += std::to_string(25000 + n++);
        label->SetText(std::move(text));
        f.app.Step(1.0f / 60.0f);
        f.app.Render();
    }
}
BENCHMARK(BM_TextChangeFrame)->Unit(benchmark::kMillisecond);

// The update half alone: hooks, sequences and animators of the same scene, no drawing.
void BM_EngineUpdateOnly(benchmark::State& state) {
    EngineFixture f;
    // The gap between this and BM_EngineFrame is the cost of Render.
    for (auto _ : state) f.app.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EngineUpdateOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
