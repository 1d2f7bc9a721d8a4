// The hotkeys' rules: defaults for files without them, rebinding with a swap, the keys that
// stay Escape's, a hand-edited file, and the choice kept across a restart.
#include "core/key_bindings.h"

#include <fstream>

#include "core/base64.h"
#include "core/manager_access.h"
#include "fixture.h"

namespace quill {
namespace {

using testing::GameFixture;

class KeyBindings : public GameFixture {
  protected:
    // Fetched through gm() at each call, so a check made after Restart() reads the settings of the
    // restarted game and not a reference taken before it.
    SettingsModel& settings() { return ManagerAccess::game_settings(gm()); }
};

TEST_F(KeyBindings, AnOlderSettingsFileWithoutKeysPlaysTheDefaults) {
    std::ofstream(GameManager::GameSettingsPath(), std::ios::binary)
        << Base64Encode(R"({"sounds":false,"music":true,"current_language_id":1})");
    Restart();
    EXPECT_FALSE(settings().sounds);
    for (const KeyActionInfo& info : kKeyActions) {
        // Both directions are asked: a default key shared by two actions would pass the first
        // check and fail the second.
        EXPECT_EQ(BoundKey(settings(), info.action), info.default_key) << info.name;
        EXPECT_EQ(ActionOfKey(settings(), info.default_key), info.action) << info.name;
    }
    EXPECT_EQ(ActionOfKey(settings(), 'x'), std::nullopt);
}

TEST_F(KeyBindings, RebindingMovesTheKeySwapsAHolderAndRefusesEscape) {
    struct Case {
        const char* what;
        KeyAction action;
        int key;
        Rebind result;
        KeyAction other;
        int other_key_after;  // the key `other` has afterwards
    };
    // The rows run in order on one game and build on each other. Contracts moves to X; Courses
    // then takes X and hands Contracts its own old key, U; asking for X again is Done with no
    // swap. The last three are refused and leave Map on M. When no other action is involved,
    // `other` is the action itself.
    const Case cases[] = {
        {"a free key", KeyAction::Contracts, 'x', Rebind::Done, KeyAction::Contracts, 'x'},
        {"a key in use", KeyAction::Courses, 'x', Rebind::Swapped, KeyAction::Contracts, 'u'},
        {"the same key", KeyAction::Courses, 'x', Rebind::Done, KeyAction::Courses, 'x'},
        {"Escape", KeyAction::Map, keycode::kEscape, Rebind::Reserved, KeyAction::Map, 'm'},
        {"the back key", KeyAction::Map, keycode::kBack, Rebind::Reserved, KeyAction::Map, 'm'},
        {"no key", KeyAction::Map, 0, Rebind::Reserved, KeyAction::Map, 'm'},
    };
    for (const Case& c : cases) {
        const RebindResult r = gm().RebindKey(c.action, c.key);
        EXPECT_EQ(r.result, c.result) << c.what;
        EXPECT_EQ(r.other, c.other) << c.what;
        EXPECT_EQ(BoundKey(settings(), c.other), c.other_key_after) << c.what;
    }
    // No key ever does two things.
    for (const KeyActionInfo& info : kKeyActions)
        EXPECT_EQ(ActionOfKey(settings(), BoundKey(settings(), info.action)), info.action);

    // The swap has to outlast the restart on both sides, and the refused requests must have left
    // nothing behind for Map.
    Restart();
    EXPECT_EQ(BoundKey(settings(), KeyAction::Courses), 'x');
    EXPECT_EQ(BoundKey(settings(), KeyAction::Contracts), 'u');
    EXPECT_EQ(BoundKey(settings(), KeyAction::Map), 'm');

    // A reset empties the stored bindings, so Courses falls back to its default U.
    gm().ResetKeyBindings();
    Restart();
    EXPECT_TRUE(settings().key_bindings.empty());
    EXPECT_EQ(BoundKey(settings(), KeyAction::Courses), 'u');
}

// Only differences from the defaults are stored: Y adds one entry for Team, and going back to T
// removes it again.
TEST_F(KeyBindings, AKeyMovedBackToItsDefaultLeavesNothingInTheFile) {
    gm().RebindKey(KeyAction::Team, 'y');
    ASSERT_EQ(settings().key_bindings.size(), 1u);
    gm().RebindKey(KeyAction::Team, 't');
    EXPECT_TRUE(settings().key_bindings.empty());
}

TEST_F(KeyBindings, AHandEditedFileCannotTakeEscapeOrGiveOneKeyTwoActions) {
    // Set straight in the model, past RebindKey and its refusals, so the lookups themselves must
    // cope with a reserved key, a duplicate and an unknown action name. Quests falls back to Q.
    settings().key_bindings = {{"quests", keycode::kEscape}, {"map", 'c'}, {"nonsense", 'z'}};
    EXPECT_EQ(BoundKey(settings(), KeyAction::Quests), 'q');
    EXPECT_EQ(ActionOfKey(settings(), keycode::kEscape), std::nullopt);
    // Both claim C; the one listed first in the page keeps it.
    EXPECT_EQ(ActionOfKey(settings(), 'c'), KeyAction::Contracts);
    EXPECT_EQ(ActionOfKey(settings(), 'z'), std::nullopt);
}

}  // namespace
}  // namespace quill
