// The office frame: a late office with its team, the HUD and the courses window open, and the
// largest office with every room object and a full team, stepped and drawn offscreen at
// 1920x1080 with the software renderer, as a window shows it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/session.h"
#include "core/manager_access.h"
#include "engine/headless_app.h"
#include "engine/renderer.h"
#include "platform/platform.h"

namespace {

using namespace quill;

// What the office shows: the courses window over the first office, or the largest office
// itself with everything in it.
enum class View { CoursesWindow, WholeRoom };

struct Office {
    explicit Office(View view = View::CoursesWindow) {
        engine::DiagnosticLog::SetEcho(false);
        engine::ResetPlatformForTests();
        engine::Clock::Set({2026, 12, 23, 18, 33, 34});
        data = std::filesystem::temp_directory_path() /
               ("quill_bench_office_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        session = std::make_unique<Session>(SessionOptions{QUILL_BENCH_ASSETS, data, 7});
        GameManager& gm = session->manager();
        auto& p = ManagerAccess::game_data(gm).player_info;
        p.tutorial_launched = false;
        p.tutorial_step = 17;
        p.level = 30;
        p.money = 2500000;
        auto& team = ManagerAccess::game_data(gm).team;
        team.members.resize(14);
        for (int i = 0; i < 4; ++i) {
            TeamMemeber& m = team.members[static_cast<std::size_t>(i)];
            m.has_employer = true;
            m.name = "Diana";
            m.skin = i % 3;
            m.level = 9;
            m.salary = 1300;
            m.power = 20;
            m.energy = 40;
            m.energy_max = 120;
        }
        team.max_team = 4;
        if (view == View::WholeRoom) FillTheLargestOffice(gm);
        session->scenes().LoadSceneNow("GameScene");
        app().RunFrames(2);
        if (view == View::CoursesWindow) app().Tap("Canvas/ActionBar/EducationButton");
        app().RunFrames(60);  // the window's opening animation is over
        app().Render();       // sprites and labels loaded before timing
    }
    ~Office() {
        session.reset();
        std::filesystem::remove_all(data);
    }
    engine::HeadlessApp& app() { return *session->headless(); }

    // Every office and mall object owned, the boombox and the lamp on, all fourteen desks taken,
    // the player in the largest office.
    static void FillTheLargestOffice(GameManager& gm) {
        auto& g = ManagerAccess::game_data(gm).game_state;
        g.office_0 = g.office_1 = g.office_2 = g.office_3 = true;
        g.has_boombox = g.has_lamp = g.has_kitty = g.has_vinyl = g.has_stickers = g.has_posters =
            true;
        g.current_room = 4;
        auto& team = ManagerAccess::game_data(gm).team;
        for (std::size_t i = 0; i < team.members.size(); ++i) {
            TeamMemeber& m = team.members[i];
            m.has_employer = true;
            m.name = "Diana";
            m.skin = static_cast<int>(i % 4);
            m.level = 9;
            m.salary = 1300;
            m.power = 20;
            m.energy = 40;
            m.energy_max = 120;
        }
        team.max_team = static_cast<int>(team.members.size());
        auto& room = ManagerAccess::game_data(gm).room_state;
        room.boomBox = true;
        room.lavaLamp = true;
    }

    std::filesystem::path data;
    std::unique_ptr<Session> session;
};

// Every frame drawn whole, as the loop did before it learnt to skip unchanged pictures.
void BM_OfficeFrameFullRedraw(benchmark::State& state) {
    Office office;
    for (auto _ : state) {
        office.app().Step(1.0f / 60.0f);
        office.app().Render();
    }
}
BENCHMARK(BM_OfficeFrameFullRedraw)->Unit(benchmark::kMillisecond);

// Frames as a window draws them, with the share of them that drew anything.
void StepAsWindow(benchmark::State& state, Office& office) {
    std::uint64_t drawn = 0, frames = 0;
    for (auto _ : state) {
        office.app().Step(1.0f / 60.0f);
        drawn += office.app().RenderIfChanged() ? 1 : 0;
        ++frames;
    }
    state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(frames);
}

// The same frames as a window draws them: the day's sky and clock move, so some frames
// draw where they changed and the rest draw nothing.
void BM_OfficeFrameAsWindow(benchmark::State& state) {
    Office office;
    StepAsWindow(state, office);
}
BENCHMARK(BM_OfficeFrameAsWindow)->Unit(benchmark::kMillisecond);

// A frame in which the money label changes: the cost of a picture that did change.
void BM_OfficeFrameMoneyChanges(benchmark::State& state) {
    Office office;
    GameManager& gm = office.session->manager();
    for (auto _ : state) {
        ManagerAccess::game_data(gm).player_info.money += 1;
        office.app().Step(1.0f / 60.0f);
        office.app().RenderIfChanged();
    }
}
BENCHMARK(BM_OfficeFrameMoneyChanges)->Unit(benchmark::kMillisecond);

// Opening and closing the courses window: every frame of its animation changes a large part.
void BM_OfficeWindowOpens(benchmark::State& state) {
    Office office;
    office.app().Tap("Canvas/EducationUI/Card/CloseButton");
    office.app().RunFrames(60);
    office.app().RenderIfChanged();
    for (auto _ : state) {
        office.app().Tap("Canvas/ActionBar/EducationButton");
        for (int i = 0; i < 30; ++i) {
            office.app().Step(1.0f / 60.0f);
            office.app().RenderIfChanged();
        }
        office.app().Tap("Canvas/EducationUI/Card/CloseButton");
        for (int i = 0; i < 30; ++i) {
            office.app().Step(1.0f / 60.0f);
            office.app().RenderIfChanged();
        }
    }
    state.counters["frames"] = 64;
}
BENCHMARK(BM_OfficeWindowOpens)->Unit(benchmark::kMillisecond);

// The largest office with everything in it, drawn whole each frame.
void BM_OfficeRoomFullRedraw(benchmark::State& state) {
    Office office(View::WholeRoom);
    for (auto _ : state) {
        office.app().Step(1.0f / 60.0f);
        office.app().Render();
    }
}
BENCHMARK(BM_OfficeRoomFullRedraw)->Unit(benchmark::kMillisecond);

// The same room as a window draws it: the boombox's notes, the lamp and the sky move.
void BM_OfficeRoomAsWindow(benchmark::State& state) {
    Office office(View::WholeRoom);
    StepAsWindow(state, office);
}
BENCHMARK(BM_OfficeRoomAsWindow)->Unit(benchmark::kMillisecond);

// A frame of a drag across the room: the camera moves every frame, so the whole room is drawn.
void BM_OfficeRoomDrag(benchmark::State& state) {
    Office office(View::WholeRoom);
    engine::Input& in = office.app().input();
    const engine::Vec2 from{960, 700};
    in.InjectMouseButton(0, true, from);
    office.app().Step(1.0f / 60.0f);
    bool right = true;
    const engine::Renderer& r = *office.app().renderer();
    const std::uint64_t kept = r.stats().slides_kept;
    std::uint64_t frames = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Back and forth by a little more than a tap's slop, so the camera never rests on a bound.
        in.InjectMouseMove({from.x + (right ? 40.0f : -40.0f), from.y});
        right = !right;
        office.app().Step(1.0f / 60.0f);
        office.app().RenderIfChanged();
        ++frames;
        bytes = std::max(bytes, r.stats().slide_bytes);
    }
    state.counters["kept_share"] =
        static_cast<double>(r.stats().slides_kept - kept) / static_cast<double>(frames);
    state.counters["kept_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    in.InjectMouseButton(0, false, from);
    office.app().Step(1.0f / 60.0f);
}
BENCHMARK(BM_OfficeRoomDrag)->Unit(benchmark::kMillisecond);

// A drag's first frame and the frame after it lets go: the room's whole range is drawn into its
// picture and the panels over it into theirs, then the room is drawn whole again.
void BM_OfficeRoomDragStartsAndEnds(benchmark::State& state) {
    Office office(View::WholeRoom);
    engine::Input& in = office.app().input();
    const engine::Vec2 from{960, 700};
    bool right = true;
    for (auto _ : state) {
        in.InjectMouseButton(0, true, from);
        office.app().Step(1.0f / 60.0f);
        const engine::Vec2 to{from.x + (right ? 40.0f : -40.0f), from.y};
        right = !right;
        in.InjectMouseMove(to);
        office.app().Step(1.0f / 60.0f);
        office.app().RenderIfChanged();
        in.InjectMouseButton(0, false, to);
        office.app().Step(1.0f / 60.0f);
        office.app().RenderIfChanged();
    }
}
BENCHMARK(BM_OfficeRoomDragStartsAndEnds)->Unit(benchmark::kMillisecond);

}  // namespace
