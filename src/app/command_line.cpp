// Parses the command line and dispatches to the game, the script runner or the simulator.
#include "app/command_line.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "app/session.h"
#include "app/sim.h"
#include "model/catalogue_loader.h"

namespace quill {

namespace {

namespace fs = std::filesystem;

// Turns the arguments into an Options record, builds a Session from it and runs that session with
// or without a window. RunCommandLine is the way in: a first word of sim goes straight to the
// simulator, anything else passes through Parse, and the headless flag then picks the kind of run.
// Either kind checks the asked-for scene name before a frame runs. Complaints go to stderr and the
// returned number is the run's status, with 2 for bad arguments. A broken catalogue or data folder
// arrives as an exception and becomes a message and a status in one place.
constexpr const char* kUsage =
    "usage: quillmoor [--headless] [--data-dir DIR] [--assets DIR] [--script FILE]\n"
    "                 [--seconds N] [--seed N] [--lang ru|en] [--screenshot FILE] [--scene NAME]\n"
    "                 [--draw-every-frame] [--verbose]\n";

// Parse fills this in and the run functions read it. An empty path or name means the option was
// not given, and each run then picks its own default.
struct Options {
    bool headless = false;
    bool draw_every_frame = false;
    bool verbose = false;  // a window's whole log on stderr too
    fs::path data_dir;
    fs::path assets;
    fs::path script;
    fs::path screenshot;
    std::string scene;  // the first scene; the menu in a window, the office headless
    double seconds = 0;
    std::uint64_t seed = 0;
    // Kept apart from the seed because 0 is a seed a caller may ask for.
    bool seed_given = false;
    // Empty unless --lang was given; a windowed run then takes the system's language.
    std::optional<engine::SystemLanguage> lang;
};

// The first variable that is set and not empty wins: XDG_DATA_HOME, then HOME with the usual
// .local/share below it, then a folder under the working directory.
fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return fs::path(xdg) / "quillmoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".local" / "share" / "quillmoor";
    return fs::current_path() / "quillmoor-data";
}

// Frames are counted in an int at 60 a second; this keeps the count far from its end.
constexpr double kMaxSeconds = 10'000'000;

// Returns nullopt so that Parse can print the complaint and give up in a single return statement.
std::nullopt_t Refuse(const std::string& option, const std::string& value, const char* range) {
    std::cerr << "quillmoor: " << option << " wants " << range << ", not \"" << value << "\"\n";
    return std::nullopt;
}

// Nothing when the arguments are wrong; the message is already printed.
std::optional<Options> Parse(const std::vector<std::string>& args) {
    Options o;
    // An option given twice keeps its last value, as each one simply overwrites its field.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the word after the option, whatever it looks like, and moves i past it so the loop
        // does not read it as an option. The name in a still refers to the option itself, so
        // messages name the right word.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                std::cerr << "quillmoor: " << a << " needs a value\n" << kUsage;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--draw-every-frame") {
            o.draw_every_frame = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--data-dir" || a == "--assets" || a == "--script" || a == "--screenshot" ||
                   a == "--seconds" || a == "--seed" || a == "--lang" || a == "--scene") {
            auto v = value();
            if (!v) return std::nullopt;
            if (a == "--data-dir") o.data_dir = *v;
            if (a == "--assets") o.assets = *v;
            if (a == "--script") o.script = *v;
            if (a == "--screenshot") o.screenshot = *v;
            if (a == "--scene") o.scene = *v;
            if (a == "--seconds") {
                // The upper limit times 60 frames is 600000000, which still fits the int used for
                // the frame count.
                const auto n = ParseNumberOption(*v, 0.0, kMaxSeconds);
                if (!n) return Refuse(a, *v, "a number from 0 to 10000000");
                o.seconds = *n;
            }
            if (a == "--seed") {
                const auto n = ParseNumberOption<std::uint64_t>(*v, 0, UINT64_MAX);
                if (!n) return Refuse(a, *v, "a whole number from 0 to 18446744073709551615");
                o.seed = *n;
                o.seed_given = true;
            }
            if (a == "--lang") {
                if (*v == "ru") {
                    o.lang = engine::SystemLanguage::Russian;
                } else if (*v == "en") {
                    o.lang = engine::SystemLanguage::English;
                } else {
                    std::cerr << "quillmoor: --lang is ru or en, not \"" << *v << "\"\n";
                    return std::nullopt;
                }
            }
        } else if (a == "--help" || a == "-h") {
            // Help ends the process at once, so arguments after it are not looked at, while a
            // wrong one before it has already been refused.
            std::cout << kUsage;
            std::exit(0);
        } else {
            std::cerr << "quillmoor: unknown argument \"" << a << "\"\n" << kUsage;
            return std::nullopt;
        }
    }
    return o;
}

// A signal handler may write little else than a volatile sig_atomic_t, so the handler just sets
// this flag and the frame loop polls it.
volatile std::sig_atomic_t g_quit_asked = 0;

void AskToQuit(int) {
    g_quit_asked = 1;
}

// SIGTERM and SIGINT end a headless run between two frames, so the game is saved as it quits.
class QuitSignals final {
  public:
    QuitSignals() {
        // Clears a request left from an earlier run in the same process, before the handlers go
        // in.
        g_quit_asked = 0;
        term_ = std::signal(SIGTERM, AskToQuit);
        interrupt_ = std::signal(SIGINT, AskToQuit);
    }
    ~QuitSignals() {
        // Puts back the handlers that were there before. A copy would put them back a second time,
        // so copying is deleted.
        std::signal(SIGTERM, term_);
        std::signal(SIGINT, interrupt_);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    bool Asked() const { return g_quit_asked != 0; }

  private:
    void (*term_)(int) = SIG_DFL;
    void (*interrupt_)(int) = SIG_DFL;
};

// Bad input gets its message before anything starts.
bool KnownScene(Session& session, const std::string& name) {
    // An empty name means none was asked for, and the run chooses its own first scene.
    if (name.empty() || session.engine().scenes().IsRegistered(name)) return true;
    std::cerr << "quillmoor: there is no scene named \"" << name << "\"\n";
    return false;
}

int RunHeadless(const Options& o, const char* argv0) {
    SessionOptions so;
    so.assets = FindAssets(o.assets, argv0);
    so.data_dir = o.data_dir.empty() ? DefaultDataDir() : o.data_dir;
    // A fixed seed makes headless runs without --seed start alike; a window draws a random one
    // instead.
    so.seed = o.seed_given ? o.seed : 1;
    so.draw_every_frame = o.draw_every_frame;
    // Before the folder is taken, which is when a caller knows the game is up.
    std::optional<QuitSignals> quit;
    // A script run leaves the signals alone. The frame loop below belongs to the branch without a
    // script, so it always finds this filled in.
    if (o.script.empty()) quit.emplace();
    Session session(so);
    if (!KnownScene(session, o.scene)) return 2;
    int status = 0;
    if (!o.script.empty()) {
        ScriptRunner runner(session, std::cout, std::cerr);
        status = runner.RunFile(o.script);
    } else {
        session.scenes().LoadSceneNow(o.scene.empty() ? "GameScene" : o.scene);
        // Without an office to show, the picture is the widget showcase.
        if (!o.screenshot.empty() &&
            !session.engine().scenes().IsRegistered(session.scenes().ActiveSceneName()))
            session.headless()->LoadScene("Showcase");
        constexpr float kDt = 1.0f / 60.0f;
        // The product is cut to a whole number, and at least one frame runs: 0 seconds gives 1
        // frame, 0.5 gives 30.
        const int frames = std::max(1, static_cast<int>(o.seconds * 60.0));
        // One frame at a time, so that a quit request is noticed before the next frame starts.
        for (int i = 0; i < frames && !quit->Asked(); ++i) session.RunFrames(1, kDt);
        session.SaveOnQuit();
        status = session.QuitStatus();
    }
    // The picture is taken after the script or the frames are done. If it cannot be written, a
    // status that already tells of a failure is kept, and 1 replaces only a 0.
    if (!o.screenshot.empty() && !session.headless()->Screenshot(o.screenshot)) {
        std::cerr << "quillmoor: could not write the screenshot " << o.screenshot << '\n';
        return status == 0 ? 1 : status;
    }
    return status;
}

int RunWindowed(const Options& o, const char* argv0) {
    if (!o.lang) engine::ApplySdlSystemLanguage();
    SessionOptions so;
    so.assets = FindAssets(o.assets, argv0);
    so.data_dir = o.data_dir.empty() ? DefaultDataDir() : o.data_dir;
    so.seed = o.seed_given ? o.seed : static_cast<std::uint64_t>(std::random_device{}());
    so.windowed = true;
    so.full_log_to_stderr = o.verbose;
#ifdef __EMSCRIPTEN__
    // A browser's turns run after this call has gone, so the game lives off its stack.
    Session& session = *new Session(so);
#else
    Session session(so);
#endif
    if (!KnownScene(session, o.scene)) return 2;
    // A scene named on the command line skips the Loader. Without one, the first of these that is
    // registered is loaded, and the widget showcase is the last resort.
    if (!o.scene.empty()) {
        session.scenes().LoadSceneNow(o.scene);
    } else if (session.engine().scenes().IsRegistered("Loader")) {
        session.scenes().LoadSceneNow("Loader");
    } else if (session.engine().scenes().IsRegistered("GameScene")) {
        session.scenes().LoadSceneNow("GameScene");
    } else {
        session.engine().scenes().LoadSceneNow("Showcase");
    }
    const int status = session.RunWindow();
    if (status == 1) std::cerr << "quillmoor: no window could be opened (is there a display?)\n";
    return status;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The word counts only in first place, and what follows it is handed over unparsed.
    if (!args.empty() && args[0] == "sim")
        return RunSimCommand({args.begin() + 1, args.end()}, argv[0]);
    auto options = Parse(args);
    if (!options) return 2;
    // Set before either run builds its Session, so the session starts in the chosen language.
    if (options->lang) engine::Device::SetLanguage(*options->lang);
    try {
        if (options->headless) return RunHeadless(*options, argv[0]);
        return RunWindowed(*options, argv[0]);
    } catch (const CatalogueError& e) {
        std::cerr << "quillmoor: the catalogue is broken: " << e.what() << '\n';
        return 3;
    } catch (const DataFolderError& e) {
        std::cerr << "quillmoor: " << e.what() << '\n';
        // A windowed player may have no terminal to read, so the message is shown in a box as
        // well.
        if (!options->headless) engine::ShowErrorBox("Quillmoor", e.what());
        return e.status();
    }
}

}  // namespace quill
