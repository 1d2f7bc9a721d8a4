// Cost of one frame of the day clock (plain, with a state tick, with a new day) and of a whole
// in-game day at 60 frames a second, on a late-game model.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/game_manager.h"
#include "core/manager_access.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

// Past the tutorial at level 30: a full office, three candidates waiting, shares in every
// company, all three businesses, a project on sale and another in development.
void MakeLateGame(GameManager& gm) {
    auto& m = ManagerAccess::game_data(gm);
    auto& p = m.player_info;
    p.tutorial_launched = false;
    p.tutorial_step = 40;
    p.level = 30;
    p.money = 250000000;
    p.day_number = 180;
    p.speed = p.development = p.design = p.art = p.marketing = p.management = 25;
    m.business = {true, true, true};
    m.game_state.has_vinyl = true;
    m.team.max_team = 14;
    for (auto& member : m.team.members) {
        member.has_employer = true;
        member.name = "Mira";
        member.level = 12;
        member.salary = 9000;
        member.power = 60;
        member.energy = member.energy_max = 160;
    }
    m.team.available_team.assign(3, m.team.members[0]);
    m.team.latest_generation_day = p.day_number;
    for (auto& c : m.companies.list) c.my_percentage = 0.3f;
    m.companies.list[19].my_company = true;
    m.companies.list[19].my_percentage = 1;
    m.work_info.latest_generation_day = p.day_number;
    m.work_info.work_started = true;
    m.work_info.is_project = true;
    m.work_info.current_points = 0;
    m.work_info.max_points = 1 << 30;  // never finished while measured
    m.project.is_released = true;
    m.project.project_name = "Starlit Orchard";
    m.project.project_score = 70;
    m.project.steps_to_review = -1;
    m.project.project_installs = 50000;
    m.trands.current.update_day = p.day_number + 3;
}

struct BenchGame {
    fs::path dir = fs::temp_directory_path() / "quill_bench_day_clock";
    LocalizationManager locale;
    std::unique_ptr<GameManager> gm;
    GameModel start;

    BenchGame() {
        engine::ResetPlatformForTests();
        engine::DiagnosticLog::SetEcho(false);
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SetDataFolder(dir);
        GameManagerSetup setup;
        setup.assets = QUILL_BENCH_ASSETS;
        gm = std::make_unique<GameManager>(setup);
        MakeLateGame(*gm);
        start = ManagerAccess::game_data(*gm);
    }
    ~BenchGame() {
        gm.reset();
        fs::remove_all(dir);
    }
    // Needs, money and the project as at the start, so every measured frame takes one path.
    void Refresh() {
        auto& p = ManagerAccess::game_data(*gm).player_info;
        p.happy = p.eat = p.sleep = p.heal = p.communication = 90;
        p.is_sleep = p.is_chating = p.is_playing = false;
        p.money = start.player_info.money;
        ManagerAccess::game_data(*gm).project = start.project;
        ManagerAccess::game_data(*gm).work_info.current_points = 0;
    }
};

void BM_FrameNoTick(benchmark::State& state) {
    BenchGame game;
    ManagerAccess::game_data(*game.gm).player_info.time = 10;
    for (auto _ : state) {
        ManagerAccess::states_update_timer(*game.gm) = 3;
        ManagerAccess::game_data(*game.gm).player_info.time = 10;
        ManagerAccess::_UpdateGameTime(*game.gm, kFrame);
    }
}
BENCHMARK(BM_FrameNoTick);

// A state tick without its autosave (three in four ticks are like this).
void BM_FrameStateTick(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        game.Refresh();
        ManagerAccess::states_update_timer(*game.gm) = 0;
        ManagerAccess::cycles_to_save(*game.gm) = 3;
        ManagerAccess::game_data(*game.gm).player_info.time = 10;
        ManagerAccess::_UpdateGameTime(*game.gm, kFrame);
    }
}
BENCHMARK(BM_FrameStateTick)->Unit(benchmark::kMicrosecond);

// The new day: incomes, fresh offers (saved), companies, research points, the day's save,
// the project's sales.
void BM_FrameNewDay(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        game.Refresh();
        ManagerAccess::states_update_timer(*game.gm) = 3;
        ManagerAccess::game_data(*game.gm).player_info.time = 240;
        ManagerAccess::_UpdateGameTime(*game.gm, kFrame);
    }
}
BENCHMARK(BM_FrameNewDay)->Unit(benchmark::kMicrosecond);

// 14 400 frames: the day's ticks, their autosaves and the next day's start.
void BM_WholeDay(benchmark::State& state) {
    BenchGame game;
    for (auto _ : state) {
        state.PauseTiming();
        ManagerAccess::game_data(*game.gm) = game.start;
        ManagerAccess::game_data(*game.gm).player_info.time = 0;
        const int day = ManagerAccess::game_data(*game.gm).player_info.day_number;
        state.ResumeTiming();
        int frames = 0;
        while (ManagerAccess::game_data(*game.gm).player_info.day_number == day) {
            ManagerAccess::_UpdateGameTime(*game.gm, kFrame);
            ++frames;
        }
        benchmark::DoNotOptimize(frames);
    }
}
BENCHMARK(BM_WholeDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quill
