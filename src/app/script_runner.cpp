// The scenario script runner: scene, advance, call, set, get, expect, clock, save, reload, tap,
// key, type, export-save and import-save.
#include "app/script_runner.h"

#include <strings.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "core/manager_access.h"
#include "engine/layout_check.h"
#include "engine/physics.h"
#include "services/desktop_game_services.h"

namespace quill {

namespace {

// A line the script got wrong: stops the run with status 2.
class ScriptError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Splits on spaces, keeping quoted texts and bracketed JSON values whole.
std::vector<std::string> Tokenize(const std::string& line) {
    // Tokens keep their quotes and brackets, since most are parsed as JSON later. The line "set
    // PATH [1, 2]" gives three tokens, with the space inside the brackets kept.
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string token;
        // Brackets of both kinds share one count, which is enough to find the token's end; whether
        // they pair up properly is left to the JSON parser.
        int depth = 0;
        bool in_string = false;
        for (; i < line.size(); ++i) {
            const char c = line[i];
            if (in_string) {
                token += c;
                if (c == '\\' && i + 1 < line.size()) {
                    // The character after a backslash is taken unseen, so an escaped quote does
                    // not end the text.
                    token += line[++i];
                } else if (c == '"') {
                    in_string = false;
                }
                continue;
            }
            // A space splits only outside brackets. A path such as members[3].name returns to
            // depth 0 and ends at the next space.
            if (depth == 0 && std::isspace(static_cast<unsigned char>(c))) break;
            if (c == '"') in_string = true;
            if (c == '[' || c == '{') ++depth;
            if (c == ']' || c == '}') --depth;
            token += c;
        }
        if (in_string) throw ScriptError("unterminated text: " + token);
        // A stray closing bracket ends up here too: the depth goes below zero and spaces no longer
        // split.
        if (depth != 0) throw ScriptError("unbalanced brackets: " + token);
        out.push_back(token);
    }
    return out;
}

Json ParseValue(const std::string& token) {
    // The false turns off the parser's exceptions, and a discarded value marks the failure
    // instead. Bare words are not JSON, so a text must be written in quotes.
    Json j = Json::parse(token, nullptr, false);
    if (j.is_discarded()) throw ScriptError("not a JSON value: " + token);
    return j;
}

// "team.members[3].has_employer" into its steps; numbers are list positions.
struct Step {
    std::string key;
    // -1 marks a step by key; from 0 up it is a list position and the key is unused.
    long long index = -1;
};

// "team.members[3].has_employer" gives four steps: team, members, position 3, has_employer.
std::vector<Step> ParsePath(const std::string& path) {
    std::vector<Step> steps;
    std::size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '.') {
            // Dots are just skipped, so the one after a closing bracket needs no case of its own.
            ++i;
            continue;
        }
        if (path[i] == '[') {
            const std::size_t close = path.find(']', i);
            if (close == std::string::npos) throw ScriptError("bad path: " + path);
            const std::string number = path.substr(i + 1, close - i - 1);
            // Digits only, which rules out negative positions and keeps -1 free as the mark for a
            // key.
            if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
                throw ScriptError("bad list position in path: " + path);
            steps.push_back({"", std::stoll(number)});
            i = close + 1;
            continue;
        }
        const std::size_t end = path.find_first_of(".[", i);
        // Without a further dot or bracket, end is npos and the huge length makes substr take all
        // that is left.
        steps.push_back({path.substr(i, end - i), -1});
        i = end == std::string::npos ? path.size() : end;
    }
    if (steps.empty()) throw ScriptError("empty path");
    return steps;
}

// The result points into root, so it can be read or assigned to, and root must outlive it.
Json& Navigate(Json& root, const std::string& path) {
    Json* node = &root;
    for (const Step& step : ParsePath(path)) {
        if (step.index >= 0) {
            // Checked first because indexing past the end of a JSON array would not report an
            // error but add to it or be undefined.
            if (!node->is_array() || static_cast<std::size_t>(step.index) >= node->size())
                throw ScriptError("no list position [" + std::to_string(step.index) + "] in " +
                                  path);
            node = &(*node)[static_cast<std::size_t>(step.index)];
        } else {
            // Indexing a missing key would quietly create it, so a misspelt field is refused here.
            // This also means that set can change fields but not add them.
            if (!node->is_object() || !node->contains(step.key))
                throw ScriptError("no field \"" + step.key + "\" in " + path);
            node = &(*node)[step.key];
        }
    }
    return *node;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return s.rfind(prefix, 0) == 0;
}

// "+3h10m", "-1d", "+90s".
std::int64_t ParseDuration(const std::string& text) {
    // The shortest duration is a sign, one digit and a unit. The sign is required and holds for
    // all the parts: "-1d2h" is -(86400 + 7200) = -93600 seconds.
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-'))
        throw ScriptError("clock wants +/- and a duration such as +3h10m: " + text);
    const std::int64_t sign = text[0] == '-' ? -1 : 1;
    std::int64_t total = 0;
    std::size_t i = 1;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
        // Each part needs at least one digit and a unit after it, so "+10" is refused rather than
        // taken as seconds.
        if (j == i || j >= text.size()) throw ScriptError("bad duration: " + text);
        // Parts add up in whatever order they come: "+3h10m" is 10800 + 600 = 11400 seconds.
        const std::int64_t n = std::stoll(text.substr(i, j - i));
        switch (text[j]) {
            case 'd':
                total += n * 86400;
                break;
            case 'h':
                total += n * 3600;
                break;
            case 'm':
                total += n * 60;
                break;
            case 's':
                total += n;
                break;
            default:
                throw ScriptError("bad duration unit in " + text);
        }
        i = j + 1;
    }
    return sign * total;
}

bool Compare(const Json& left, const std::string& op, const Json& right) {
    // Numbers are compared as doubles, so a whole 3 equals 3.0. An unknown operator falls through
    // to the throw at the end.
    if (left.is_number() && right.is_number()) {
        const double a = left.get<double>(), b = right.get<double>();
        if (op == "==") return a == b;
        if (op == "!=") return a != b;
        if (op == "<") return a < b;
        if (op == "<=") return a <= b;
        if (op == ">") return a > b;
        if (op == ">=") return a >= b;
    } else if (op == "==" || op == "!=") {
        // The second comparison flips the answer for "!=". Values of different types are simply
        // unequal, not an error.
        return (left == right) == (op == "==");
    } else if (op == "<" || op == "<=" || op == ">" || op == ">=") {
        throw ScriptError("only numbers compare with " + op);
    }
    throw ScriptError("unknown comparison \"" + op + "\"");
}

// Carries out one tokenised line at a time and keeps what must last between lines: event counts,
// the last import check and the text of a failed expectation. There are two ways to fail: a false
// from Execute means the game did not match, a ScriptError means the script itself is wrong.
class Interpreter final {
  public:
    Interpreter(Session& session, std::ostream& out) : session_(session), out_(out) {
        WatchEvents();
    }

    // True to go on; false when an expect failed.
    bool Execute(const std::vector<std::string>& t) {
        // The caller skips empty lines, so there is always a first token.
        const std::string& cmd = t[0];
        if (cmd == "scene") {
            Want(t, 2, "scene NAME");
            session_.scenes().LoadSceneNow(t[1]);
        } else if (cmd == "advance") {
            if (t.size() != 2 && t.size() != 3) throw ScriptError("usage: advance SECONDS [FPS]");
            const double seconds = Number(t[1]);
            const double fps = t.size() == 3 ? Number(t[2]) : 60.0;
            if (seconds < 0 || fps <= 0) throw ScriptError("advance wants seconds >= 0, fps > 0");
            // Rounded to the nearest frame: 1.5 seconds at 60 a second is 90 frames, and less than
            // half a frame runs none.
            const int frames = static_cast<int>(std::llround(seconds * fps));
            session_.RunFrames(frames, static_cast<float>(1.0 / fps));
        } else if (cmd == "call") {
            if (t.size() < 2) throw ScriptError("usage: call OPERATION [ARGS...]");
            std::vector<Json> args;
            // Each argument must be a JSON value, so texts need their quotes here as well.
            for (std::size_t i = 2; i < t.size(); ++i) args.push_back(ParseValue(t[i]));
            try {
                auto result = GameManager::Operations().Call(session_.manager(), t[1], args);
                if (result) out_ << "= " << result->dump() << '\n';
            } catch (const OperationError& e) {
                // An operation refused for its name or arguments is the script's mistake, and so
                // takes the status of one.
                throw ScriptError(e.what());
            }
        } else if (cmd == "set") {
            Want(t, 3, "set PATH VALUE");
            Set(t[1], ParseValue(t[2]));
        } else if (cmd == "get") {
            Want(t, 2, "get PATH");
            out_ << t[1] << " = " << Get(t[1]).dump() << '\n';
        } else if (cmd == "expect") {
            Want(t, 4, "expect PATH OP VALUE");
            const Json left = Get(t[1]);
            const Json right = ParseValue(t[3]);
            if (!Compare(left, t[2], right)) {
                failure_ = "expected " + t[1] + " " + t[2] + " " + right.dump() + ", but " + t[1] +
                           " = " + left.dump();
                return false;
            }
        } else if (cmd == "clock") {
            Want(t, 2, "clock +DURATION");
            // Moves the clock alone and runs no frames; the game sees the new time once something
            // asks for it.
            engine::Clock::Advance(ParseDuration(t[1]));
        } else if (cmd == "save") {
            Want(t, 1, "save");
            session_.manager().SaveGame();
        } else if (cmd == "reload") {
            Want(t, 1, "reload");
            session_.Reload();
            // The counters were attached to the events of the old manager and would stay still
            // from now on.
            WatchEvents();
        } else if (cmd == "tap") {
            Want(t, 2, "tap PATH");
            if (!Harness().Tap(t[1])) throw ScriptError("no scene object " + t[1]);
        } else if (cmd == "key") {
            // No fixed token count, because a key's name may contain spaces and arrive in pieces.
            if (t.size() < 2) throw ScriptError("usage: key [Shift+|Ctrl+|Alt+]NAME");
            PressKey(t);
        } else if (cmd == "type") {
            Want(t, 2, "type \"TEXT\"");
            const Json typed = ParseValue(t[1]);
            if (!typed.is_string()) throw ScriptError("type wants a quoted text");
            session_.engine().input().InjectText(typed.get<std::string>());
            // The injected text waits in the input until a frame handles it, so one is run before
            // the next command looks at the result.
            Harness().RunFrames(1);
        } else if (cmd == "drag") {
            Want(t, 5, "drag X1 Y1 X2 Y2");
            Harness().DragAt({static_cast<float>(Number(t[1])), static_cast<float>(Number(t[2]))},
                             {static_cast<float>(Number(t[3])), static_cast<float>(Number(t[4]))});
        } else if (cmd == "text") {
            Want(t, 2, "text PATH");
            // Printed as JSON, with quotes and line breaks escaped, so the output can be pasted
            // into an expect-text line.
            out_ << t[1] << " = " << Json(Label(t[1])).dump() << '\n';
        } else if (cmd == "expect-text") {
            Want(t, 3, "expect-text PATH \"TEXT\"");
            const Json want = ParseValue(t[2]);
            if (!want.is_string()) throw ScriptError("expect-text wants a quoted text");
            const std::string have = Label(t[1]);
            if (have != want.get<std::string>()) {
                failure_ = "expected the text of " + t[1] + " to be " + want.dump() +
                           ", but it is " + Json(have).dump();
                return false;
            }
        } else if (cmd == "where") {
            Want(t, 2, "where PATH");
            const auto at = Harness().CentreOf(t[1]);
            if (!at) throw ScriptError("no scene object " + t[1]);
            out_ << t[1] << " at " << std::lround(at->x) << ' ' << std::lround(at->y) << '\n';
        } else if (cmd == "active") {
            Want(t, 2, "active PATH");
            // Empty means there is no such object, which is an error, while false means it exists
            // but is hidden.
            const auto shown = Harness().IsActive(t[1]);
            if (!shown) throw ScriptError("no scene object " + t[1]);
            out_ << t[1] << " = " << (*shown ? "true" : "false") << '\n';
        } else if (cmd == "check-layout") {
            Want(t, 1, "check-layout");
            const auto faults = Harness().CheckLayoutDrawn();
            // The faults are printed one to a line; the failure message carries just their number.
            for (const auto& fault : faults) out_ << fault << '\n';
            if (!faults.empty()) {
                failure_ = "the layout check found " + std::to_string(faults.size()) + " fault(s)";
                return false;
            }
        } else if (cmd == "check-taps") {
            Want(t, 3, "check-taps WIDTH HEIGHT");
            const float least = engine::FingerTapSize(static_cast<float>(Number(t[1])),
                                                      static_cast<float>(Number(t[2])));
            // A least size of zero or less means the two numbers do not describe a usable screen.
            if (least <= 0.0f) throw ScriptError("check-taps wants a screen's width and height");
            const auto faults = engine::CheckTapReach(Harness().scenes(), least);
            for (const auto& fault : faults) out_ << fault << '\n';
            if (!faults.empty()) {
                failure_ = "the tap check found " + std::to_string(faults.size()) + " fault(s)";
                return false;
            }
        } else if (cmd == "expect-active") {
            Want(t, 3, "expect-active PATH true|false");
            const Json want = ParseValue(t[2]);
            if (!want.is_boolean()) throw ScriptError("expect-active wants true or false");
            const auto shown = Harness().IsActive(t[1]);
            if (!shown) throw ScriptError("no scene object " + t[1]);
            if (*shown != want.get<bool>()) {
                failure_ = "expected " + t[1] + " to be " +
                           (want.get<bool>() ? "shown" : "hidden") + ", but it is " +
                           (*shown ? "shown" : "hidden");
                return false;
            }
        } else if (cmd == "expect-raised") {
            Want(t, 4, "expect-raised EVENT OP COUNT");
            // The events are entered in the map with a zero when they are first watched, so a
            // missing name is a misspelt event and not one that was never raised.
            const auto it = raised_.find(t[1]);
            if (it == raised_.end()) throw ScriptError("no event \"" + t[1] + "\"");
            // Copied before the reset below, as the comparison and the message still need the old
            // count.
            const Json count = it->second;
            const Json right = ParseValue(t[3]);
            // The next check of this event counts from here.
            it->second = 0;
            if (!Compare(count, t[2], right)) {
                failure_ = "expected " + t[1] + " raised " + t[2] + " " + right.dump() +
                           " times, but it was raised " + count.dump() + " times";
                return false;
            }
        } else if (cmd == "export-save") {
            Want(t, 1, "export-save");
            const auto exported = session_.manager().ExportSave();
            if (!exported.ok) throw ScriptError("the export failed: " + exported.error);
            // On the clipboard the export is ready for import-save, which reads it from there when
            // no file is named.
            session_.engine().SetClipboardText(exported.text);
            // Just the file's name, so the output does not depend on where the data folder lies.
            out_ << "export-save = " << Json(exported.file.filename().string()).dump() << '\n';
        } else if (cmd == "import-save") {
            if (t.size() > 2) throw ScriptError("usage: import-save [FILE]");
            GameManager& gm = session_.manager();
            const auto check = t.size() == 2 ? gm.OfferImportFile(Unquoted(t[1]))
                                             : gm.OfferImport(session_.engine().ClipboardText());
            // Remembered so that later lines can check it as import.status. A refused import is
            // printed like any other result and does not stop the script.
            import_status_ = ImportCheckName(check);
            out_ << "import-save = " << Json(import_status_).dump() << '\n';
        } else if (cmd == "print") {
            // Tokens are printed as written, quotes included, with single spaces between them
            // however the line was spaced.
            for (std::size_t i = 1; i < t.size(); ++i) out_ << (i > 1 ? " " : "") << t[i];
            out_ << '\n';
        } else {
            throw ScriptError("unknown command \"" + cmd + "\"");
        }
        return true;
    }

    const std::string& failure() const { return failure_; }

  private:
    static void Want(const std::vector<std::string>& t, std::size_t n, const char* usage) {
        if (t.size() != n) throw ScriptError(std::string("usage: ") + usage);
    }

    static double Number(const std::string& token) {
        // The number follows JSON's rules, so "+5" and ".5" are refused.
        const Json j = ParseValue(token);
        if (!j.is_number()) throw ScriptError("not a number: " + token);
        return j.get<double>();
    }

    // "Alt+Return", "Escape", "Page Up" (the rest of the line is the name).
    void PressKey(const std::vector<std::string>& t) {
        std::string name = t[1];
        // Puts the split name back together: the tokens Page and Up become "Page Up".
        for (std::size_t i = 2; i < t.size(); ++i) name += " " + t[i];
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        unsigned mods = engine::kModNone;
        const std::pair<const char*, unsigned> prefixes[] = {
            {"shift+", engine::kModShift}, {"ctrl+", engine::kModCtrl}, {"alt+", engine::kModAlt}};
        // Goes round until a pass finds no prefix, so modifiers may come in any order. Alt+Shift+F
        // loses Alt+ in the first pass and Shift+ in the second, which leaves F.
        for (bool found = true; found;) {
            found = false;
            for (const auto& [prefix, bit] : prefixes) {
                const std::size_t n = std::strlen(prefix);
                // The name must be longer than the prefix, so there is always something left to
                // look up as the key.
                if (name.size() > n && strncasecmp(name.c_str(), prefix, n) == 0) {
                    mods |= bit;
                    name.erase(0, n);
                    found = true;
                }
            }
        }
        const auto key = engine::KeyFromName(name);
        if (!key) throw ScriptError("no key named \"" + name + "\"");
        Harness().PressKey(*key, mods);
    }

    engine::HeadlessApp& Harness() {
        // A windowed session has no headless app, so each scene command goes through this check.
        if (!session_.headless()) throw ScriptError("scene commands need the headless backend");
        return *session_.headless();
    }

    std::string Label(const std::string& path) {
        auto text = Harness().TextOf(path);
        if (!text) throw ScriptError("no label at " + path);
        return *text;
    }

    // The first word of the path picks the source, and a path with no known prefix is looked up in
    // the game's own data. Each source is built as JSON when asked for, and the value is returned
    // as a copy because that JSON ends with the call.
    Json Get(const std::string& path) {
        if (path == "clipboard") return session_.engine().ClipboardText();
        if (StartsWith(path, "camera.")) {
            const engine::Camera* cam = session_.engine().MainCamera();
            if (!cam) throw ScriptError("no camera in this scene");
            Json root = {{"x", cam->position().x},
                         {"y", cam->position().y},
                         {"size", cam->orthographic_size}};
            return Navigate(root, path.substr(7));
        }
        if (StartsWith(path, "backups.")) {
            Json root = BackupsJson();
            return Navigate(root, path.substr(8));
        }
        if (StartsWith(path, "achievements.")) {
            Json root = AchievementsJson();
            return Navigate(root, path.substr(13));
        }
        if (StartsWith(path, "import.")) {
            const auto& offer = session_.manager().PendingReplacement();
            Json root = {{"status", import_status_}, {"pending", offer.has_value()}};
            // Present only while an import waits, so reading import.offered without one is an
            // error rather than an empty value.
            if (offer) root["offered"] = ProgressJson(offer->offered);
            return Navigate(root, path.substr(7));
        }
        if (StartsWith(path, "settings.")) {
            Json root = ToJson(session_.manager().Settings());
            return Navigate(root, path.substr(9));
        }
        Json root = ToJson(session_.manager().Model());
        return Navigate(root, path);
    }

    template <class T>
    static void SetIn(T& record, const std::string& path, const Json& value) {
        // Writes one field by way of the whole record: out to JSON, the value replaced, and all of
        // it read back. The reader then judges the new value just as it would judge a stored
        // record.
        Json root = ToJson(record);
        Navigate(root, path) = value;
        try {
            // Read into a fresh record and moved over only on success, so a value of the wrong
            // type leaves the game's record as it was.
            T updated{};
            FromJson(root, updated, "");
            record = std::move(updated);
        } catch (const RecordFormatError& e) {
            throw ScriptError(std::string("cannot set ") + path + ": " + e.what());
        }
    }

    // Writes straight into the manager's data without going through its operations. Settings and
    // game data are the two places that can be set; the other prefixes that get knows are looked
    // up as game data here.
    void Set(const std::string& path, const Json& value) {
        if (StartsWith(path, "settings.")) {
            SetIn(ManagerAccess::game_settings(session_.manager()), path.substr(9), value);
        } else {
            SetIn(ManagerAccess::game_data(session_.manager()), path, value);
        }
    }

    static std::string Unquoted(const std::string& token) {
        // A bare path is not JSON and is used as it stands. One with spaces must be quoted, and
        // then its backslashes count as escapes.
        if (token.size() >= 2 && token.front() == '"' && token.back() == '"')
            return ParseValue(token).get<std::string>();
        return token;
    }

    static const char* ImportCheckName(GameManager::ImportCheck check) {
        using C = GameManager::ImportCheck;
        // These names are what scripts compare with, so changing one breaks the scripts that
        // expect it.
        switch (check) {
            case C::Ready:
                return "ready";
            case C::Empty:
                return "empty";
            case C::NotASave:
                return "not-a-save";
            case C::NewerVersion:
                return "newer-version";
            case C::Cut:
                return "cut";
            case C::Unreadable:
                return "unreadable";
            case C::NoFile:
                return "no-file";
        }
        return "unknown";
    }

    static Json ProgressJson(const GameProgress& p) {
        return {{"day", p.day}, {"level", p.level}, {"money", p.money}, {"saved", p.saved}};
    }

    // The backups folder as the restore list shows it, newest first.
    Json BackupsJson() {
        Json list = Json::array();
        int unreadable = 0;
        for (const auto& b : session_.manager().ListBackups()) {
            Json entry = ProgressJson(b.progress);
            entry["file"] = b.file.filename().string();
            entry["reason"] = b.reason;
            entry["readable"] = b.readable;
            // Unreadable backups stay in the list and are counted apart as well, so count includes
            // them.
            unreadable += b.readable ? 0 : 1;
            list.push_back(std::move(entry));
        }
        // Braced lists are evaluated from left to right, so the size is read before the list is
        // moved away.
        return {{"count", list.size()}, {"unreadable", unreadable}, {"list", std::move(list)}};
    }

    // Whether each configured achievement is unlocked, by its key, as the desktop services'
    // window lists them; none without a configuration.
    Json AchievementsJson() {
        Json root = Json::object();
        const auto* desktop = dynamic_cast<const services::DesktopGameServices*>(
            session_.services().game_services.get());
        // With other game services the object stays empty, and asking for an achievement reports a
        // missing field.
        if (!desktop) return root;
        for (const auto& a : desktop->ListAchievements()) root[a.key] = a.unlocked;
        return root;
    }

    // Counts every event of the current manager; a reload brings a new manager to watch.
    void WatchEvents() {
        // Drops the watches on the previous manager before new ones are added.
        watches_.clear();
        GameManager::VisitEvents(session_.manager(), [this](const char* name, Event& event) {
            // Creates the count at zero the first time and finds the same one after a reload, so
            // counts carry over. The handler keeps a reference to it, which stays good because map
            // entries do not move and nothing here erases them.
            int& count = raised_[name];
            watches_.push_back(event.add([&count] { ++count; }));
        });
    }

    Session& session_;
    std::ostream& out_;
    std::string failure_;
    std::string import_status_ = "none";
    std::map<std::string, int, std::less<>> raised_;
    // Declared after the counts, so the watches are destroyed first and go before the numbers
    // their handlers refer to.
    std::vector<Subscription> watches_;
};

}  // namespace

int ScriptRunner::RunFile(const std::filesystem::path& file) {
    std::string error;
    // The script is read whole before anything runs, so a file that cannot be read changes nothing
    // in the game.
    auto text = engine::ReadWholeFile(file, &error);
    if (!text) {
        err_ << file.string() << ": cannot read the script: " << error << '\n';
        return kScriptError;
    }
    return Run(*text, file.filename().string());
}

int ScriptRunner::Run(const std::string& text, const std::string& source) {
    // A fresh interpreter for each run, so event counts and the import status do not leak from one
    // script into the next.
    Interpreter interpreter(session_, out_);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Each line stands alone: a text or a bracketed value cannot go on to the next one.
    while (std::getline(in, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            // A '#' inside a quoted text is part of the value.
            bool quoted = false;
            // Stays npos when each '#' is inside quotes, and the line is then kept whole. In print
            // "#1" # note, the cut falls at the second '#'.
            std::size_t cut = std::string::npos;
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
                if (line[i] == '#' && !quoted) {
                    cut = i;
                    break;
                }
            }
            if (cut != std::string::npos) line.erase(cut);
        }
        try {
            const auto tokens = Tokenize(line);
            if (tokens.empty()) continue;
            // Held until the pending save is written, so a failed expectation still leaves the
            // saves made up to that line on disk.
            const bool went_on = interpreter.Execute(tokens);
            // The command's saves are written before the next one runs.
            session_.manager().WritePendingSave();
            if (!went_on) {
                err_ << source << ":" << number << ": " << interpreter.failure() << '\n';
                // The first failure ends the run, and later lines are not tried.
                return kScriptExpectFailed;
            }
        } catch (const ScriptError& e) {
            err_ << source << ":" << number << ": " << e.what() << '\n';
            return kScriptError;
        } catch (const std::exception& e) {
            // Catches what the commands themselves did not foresee, such as a list position too
            // large for stoll, and still names the script's line.
            err_ << source << ":" << number << ": " << e.what() << '\n';
            return kScriptError;
        }
    }
    return kScriptOk;
}

}  // namespace quill
