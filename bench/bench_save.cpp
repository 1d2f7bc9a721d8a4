// Cost of a save (serialize, encode, write) and of the start-up load, on a late-game model.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/game_manager.h"
#include "core/manager_access.h"
#include "late_game.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

struct BenchGame {
    fs::path dir = fs::temp_directory_path() / "quill_bench_save";
    LocalizationManager locale;
    std::unique_ptr<GameManager> gm;
    BenchGame() {
        engine::ResetPlatformForTests();
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SetDataFolder(dir);
        GameManagerSetup setup;
        setup.assets = QUILL_BENCH_ASSETS;
        gm = std::make_unique<GameManager>(setup);
        testing::MakeLateGame(*gm);
        gm->SaveGame();
    }
    ~BenchGame() {
        gm.reset();
        fs::remove_all(dir);
    }
};

void BM_SaveGame(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) game.gm->SaveGame();
    state.counters["file_bytes"] =
        static_cast<double>(fs::file_size(GameManager::GameDataPath()));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_StartUpLoad(benchmark::State& state) {
    BenchGame game;
    game.gm.reset();
    for (auto _ : state) {
        GameManagerSetup setup;
        setup.assets = QUILL_BENCH_ASSETS;
        GameManager gm(setup);
        benchmark::DoNotOptimize(ManagerAccess::game_data(gm).player_info.level);
    }
}
BENCHMARK(BM_StartUpLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quill
