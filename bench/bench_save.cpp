// Cost of a save (serialize, encode, write) of a new and of a late game, on the disk and in a
// memory folder, of the file protocol alone under it, and of the start-up load of the late game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/game_manager.h"
#include "core/manager_access.h"
#include "core/save_storage.h"
#include "late_game.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

enum Game { kNewGame = 0, kLateGame = 1 };
enum Folder { kDisk = 0, kMemory = 1 };

fs::path BenchFolder(Folder where) {
    const fs::path base = where == kMemory ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / "quill_bench_save";
}

struct BenchGame {
    fs::path dir;
    LocalizationManager locale;
    std::unique_ptr<GameManager> gm;
    BenchGame(Game game, Folder where) : dir(BenchFolder(where)) {
        engine::ResetPlatformForTests();
        engine::DiagnosticLog::SetEcho(false);
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SetDataFolder(dir);
        GameManagerSetup setup;
        setup.assets = QUILL_BENCH_ASSETS;
        gm = std::make_unique<GameManager>(setup);
        if (game == kLateGame) testing::MakeLateGame(*gm);
        gm->SaveGame();
    }
    ~BenchGame() {
        gm.reset();
        fs::remove_all(dir);
    }
};

// Arguments: the game (0 new, 1 late) and the folder (0 disk, 1 memory).
void BM_SaveGame(benchmark::State& state) {
    const auto where = static_cast<Folder>(state.range(1));
    if (where == kMemory && !fs::is_directory("/dev/shm")) {
        state.SkipWithError("no memory folder on this machine");
        return;
    }
    BenchGame game(static_cast<Game>(state.range(0)), where);
    for (auto _ : state) game.gm->SaveGame();
    state.counters["file_bytes"] = static_cast<double>(fs::file_size(GameManager::GameDataPath()));
}
BENCHMARK(BM_SaveGame)
    ->ArgNames({"late", "memory"})
    ->Args({kNewGame, kDisk})
    ->Args({kLateGame, kDisk})
    ->Args({kNewGame, kMemory})
    ->Args({kLateGame, kMemory})
    ->Unit(benchmark::kMicrosecond);

// The file protocol alone (the backup's link, the temporary file, the write, the flushes, the
// renames) for the late game's file: the floor under its save. Argument: the folder.
void BM_DurableWrite(benchmark::State& state) {
    const auto where = static_cast<Folder>(state.range(0));
    if (where == kMemory && !fs::is_directory("/dev/shm")) {
        state.SkipWithError("no memory folder on this machine");
        return;
    }
    BenchGame game(kLateGame, where);
    const fs::path file = GameManager::GameDataPath();
    const std::string text = engine::ReadWholeFile(file).value_or("");
    for (auto _ : state) {
        if (!engine::WriteWholeFileAtomic(file, text, BackupPath(file)).ok) {
            state.SkipWithError("the write failed");
            return;
        }
    }
}
BENCHMARK(BM_DurableWrite)
    ->ArgName("memory")
    ->Arg(kDisk)
    ->Arg(kMemory)
    ->Unit(benchmark::kMicrosecond);

void BM_StartUpLoad(benchmark::State& state) {
    BenchGame game(kLateGame, kDisk);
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
