// Scene objects: hook order, activation cascades, destruction, sequences, scene loads.
#include "engine/scene.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace quill::engine {
namespace {

using testing::EngineTest;
using testing::Recorder;

// Drops each entry that contains the given text anywhere, whichever recorder wrote it, and keeps
// the rest in order.
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& hook) {
    std::vector<std::string> out;
    for (const auto& e : log) {
        if (e.find(hook) == std::string::npos) out.push_back(e);
    }
    return out;
}

TEST_F(EngineTest, HooksRunInLifecycleOrderAndStartPrecedesEveryUpdate) {
    Build([&](Scene& s) {
        SceneObject& a = s.CreateObject("A");
        a.AddComponent<Recorder>(&log, "a");
        a.CreateChild("B").AddComponent<Recorder>(&log, "b");
    });
    // Awake and OnEnable run when the scene has been built, not while it is being built.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable"}));
    log.clear();
    Frame(2);
    // Both Starts come before the first Update, parent ahead of child, and the second frame adds
    // Updates only.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "b:Start", "a:Update", "b:Update",
                                             "a:Update", "b:Update"}));
    log.clear();
    // Called between frames, the switch happens at once. The rebuilt scene writes to the same log,
    // so only the first four entries are compared: every OnDisable comes before the first
    // OnDestroy.
    app.scenes().LoadSceneNow("Test");  // the old scene goes as a whole
    EXPECT_EQ(
        std::vector<std::string>(log.begin(), log.begin() + 4),
        (std::vector<std::string>{"a:OnDisable", "b:OnDisable", "a:OnDestroy", "b:OnDestroy"}));
}

TEST_F(EngineTest, DeactivationCascadesAndReactivationEnablesWithoutSecondAwakeOrStart) {
    SceneObject* parent = nullptr;
    SceneObject* hidden_child = nullptr;
    Recorder* child = nullptr;
    Build([&](Scene& s) {
        parent = &s.CreateObject("Parent");
        child = &parent->CreateChild("Child").AddComponent<Recorder>(&log, "child");
        hidden_child = &parent->CreateChild("Hidden");
        // Hidden before its recorder is added, so that recorder misses the Awake at the end of the
        // build.
        hidden_child->SetActive(false);
        hidden_child->AddComponent<Recorder>(&log, "hidden");
    });
    Frame();
    log.clear();

    parent->SetActive(false);
    // The child's own flag stays true while its parent hides it; that flag is what lets it come
    // back when the parent does.
    EXPECT_FALSE(child->object().ActiveInHierarchy());
    EXPECT_TRUE(child->object().active_self());
    Frame(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child:OnDisable"}));  // and no Update while hidden
    log.clear();

    parent->SetActive(true);
    Frame();
    // The child that was hidden by itself stays hidden and is never woken.
    EXPECT_EQ(log, (std::vector<std::string>{"child:OnEnable", "child:Update"}));
    log.clear();
    hidden_child->SetActive(true);
    Frame();
    // SetActive runs Awake and OnEnable at once, and Start waits for the frame. There it comes
    // before the Update of the older child too, not just before its own.
    EXPECT_EQ(log, (std::vector<std::string>{"hidden:Awake", "hidden:OnEnable", "hidden:Start",
                                             "child:Update", "hidden:Update"}));
}

TEST_F(EngineTest, DisabledComponentGetsNoUpdateAndStartWaitsForItsFirstEnable) {
    Recorder* r = nullptr;
    Build([&](Scene& s) {
        r = &s.CreateObject("A").AddComponent<Recorder>(&log, "r");
        r->SetEnabled(false);
    });
    Frame(2);
    // A disabled component on an active object is still woken, unlike one on an inactive object,
    // which gets no Awake until the object is shown.
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake"}));
    r->SetEnabled(true);
    Frame();
    // The log was not cleared, so this is the whole history: enabling later brings no second
    // Awake.
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update"}));
}

TEST_F(EngineTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
    SceneObject* a = nullptr;
    Build([&](Scene& s) { a = &s.CreateObject("A"); });
    a->AddComponent<Recorder>(&log, "late");
    // Checked before any frame runs: once the scene is built, AddComponent itself runs these two
    // hooks.
    EXPECT_EQ(log, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    Frame();
    EXPECT_EQ(log.back(), "late:Update");
}

// Destroys a named object from its own Update, then keeps counting.
class Destroyer final : public Component {
  public:
    // Not owned; null means there is nothing left to destroy.
    SceneObject* victim = nullptr;

  protected:
    void Update() override {
        // The pointer is cleared before Destroy, so later Updates cannot reach an object that is
        // gone.
        if (victim) std::exchange(victim, nullptr)->Destroy();
    }
};

TEST_F(EngineTest, DestroyedObjectReceivesNothingMoreButItsFarewells) {
    SceneObject* victim = nullptr;
    Recorder* recorder = nullptr;
    int sequence_calls = 0;
    Build([&](Scene& s) {
        // The destroyer comes first, so the victim would still be updated in that frame.
        auto& destroyer = s.CreateObject("Destroyer").AddComponent<Destroyer>();
        victim = &s.CreateObject("Victim");
        recorder = &victim->AddComponent<Recorder>(&log, "v");
        victim->CreateChild("Child").AddComponent<Recorder>(&log, "c");
        destroyer.victim = victim;
    });
    // The zero wait lets the first call run inside StartSequence. The second is due after 0.01 s,
    // less than one frame of 1/60 s, so it would run in the next frame if the victim lived.
    recorder->StartSequence(
        Sequence().Wait(0.0f).Call([&] { ++sequence_calls; }).Wait(0.01f).Call([&] {
            ++sequence_calls;
        }));
    log.clear();
    Frame();  // Start + Update of the destroyer marks the victim before its own first Update
    // Starts run ahead of all Updates, so the victim and its child may log theirs before they are
    // marked. They are filtered out; what matters is that no Update appears and that the child
    // goes with its parent.
    EXPECT_EQ(Without(log, "Start"), (std::vector<std::string>{"v:OnDisable", "c:OnDisable",
                                                               "v:OnDestroy", "c:OnDestroy"}));
    EXPECT_EQ(scene().Find("Victim"), nullptr);
    EXPECT_EQ(sequence_calls, 1);  // only the call that ran when the sequence started
    Frame(5);
    EXPECT_EQ(sequence_calls, 1);
}

// Owns sequences; the test reads what they did.
class Sequencer final : public Component {
  public:
    // The names of the steps that ran, oldest first.
    std::vector<std::string> calls;
};

TEST_F(EngineTest, SequencesWaitCallInOrderRunSideBySideAndStopWithTheirOwner) {
    Sequencer* a = nullptr;
    Sequencer* b = nullptr;
    Build([&](Scene& s) {
        a = &s.CreateObject("A").AddComponent<Sequencer>();
        b = &s.CreateObject("B").AddComponent<Sequencer>();
    });
    // Makes a step that logs its name. It holds a bare pointer to the component, which is sound
    // here because each sequence is started on the component it writes to and ends with it.
    auto note = [](Sequencer* who, std::string what) {
        return [who, what] { who->calls.push_back(what); };
    };
    a->StartSequence(Sequence().Call(note(a, "show")).Wait(1.0f).Call(note(a, "hide")));
    a->StartSequence(
        Sequence().Wait(0.5f).Call(note(a, "half")).Wait(0.5f).Call(note(a, "second")));
    b->StartSequence(Sequence().Wait(1.0f).Call(note(b, "b1")).Wait(1.0f).Call(note(b, "b2")));
    EXPECT_EQ(a->calls, (std::vector<std::string>{"show"}));  // a leading call runs at once

    // 29 frames are about 0.483 s, just short of the 0.5 s wait.
    Frame(29);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"show"}));
    Frame(1);  // 30 frames of 1/60 s
    EXPECT_EQ(a->calls, (std::vector<std::string>{"show", "half"}));
    Frame(30);
    // At 60 frames both sequences reach 1.0 s in the same frame, and the one started first calls
    // first: "hide" before "second".
    EXPECT_EQ(a->calls, (std::vector<std::string>{"show", "half", "hide", "second"}));
    EXPECT_EQ(b->calls, (std::vector<std::string>{"b1"}));

    // Hiding the owner does not stop its sequences; destroying it does.
    b->object().SetActive(false);
    b->StartSequence(Sequence().Wait(0.1f).Call(note(b, "late")));
    // 10 frames are about 0.167 s, enough for the 0.1 s wait that was started while the owner was
    // already hidden.
    Frame(10);
    EXPECT_EQ(b->calls, (std::vector<std::string>{"b1", "late"}));
    // About 1.17 s have passed, so b's first sequence is still waiting for its call at 2.0 s when
    // its owner goes.
    b->object().Destroy();
    Frame(120);
    EXPECT_EQ(app.engine().sequences().RunningCount(), 0u);
}

TEST_F(EngineTest, ChainedWaitsCarryTheirOvershootSoTheyDoNotDrift) {
    Sequencer* a = nullptr;
    Build([&](Scene& s) { a = &s.CreateObject("A").AddComponent<Sequencer>(); });
    int ticks = 0;
    Sequence seq;
    // The steps are appended to one sequence, so each wait begins where the one before it ended.
    for (int i = 0; i < 10; ++i) seq.Wait(0.25f).Call([&] { ++ticks; });
    a->StartSequence(std::move(seq));
    // A wait of 0.25 s is 7.5 frames. Counted afresh each time it would take 8, and ten would need
    // 80 frames; with the overshoot carried over, the tenth ends at frame 75.
    app.RunFrames(75, 30);  // 2.5 s at 30 fps: each 0.25 s wait overshoots by a third of a frame
    EXPECT_EQ(ticks, 10);
}

TEST_F(EngineTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeptObjectsSurvive) {
    app.scenes().Register("Menu", [&](Scene& s) {
        SceneObject& manager = s.CreateObject("GAME_MANAGER");
        manager.AddComponent<Recorder>(&log, "manager");
        // Marks this one object to outlive the scene that made it; "MenuOnly" is left unmarked for
        // comparison.
        s.manager().KeepAcrossScenes(manager);
        s.CreateObject("MenuOnly").AddComponent<Recorder>(&log, "menu");
    });
    app.scenes().Register("GameScene", [&](Scene& s) { s.CreateObject("Office"); });
    ASSERT_TRUE(app.LoadScene("Menu"));
    Frame();
    // An unknown name is refused and leaves the running scene in place, as the hook below still
    // finds "Menu" active.
    EXPECT_FALSE(app.scenes().LoadScene("NoSuchScene"));

    // Asked from inside a frame (as a menu button would), the switch waits for its end.
    app.SetFrameHook([&](float) {
        if (app.engine().time().frame == 2) {
            // True means the request was accepted, not that the switch is done: the old scene is
            // still the active one on the next line.
            EXPECT_TRUE(app.scenes().LoadSceneNow("GameScene"));
            EXPECT_EQ(app.scenes().ActiveSceneName(), "Menu");
        }
    });
    log.clear();
    Frame();
    EXPECT_EQ(app.scenes().ActiveSceneName(), "GameScene");
    EXPECT_NE(app.Find("Office"), nullptr);
    EXPECT_EQ(app.Find("MenuOnly"), nullptr);
    ASSERT_NE(app.Find("GAME_MANAGER"), nullptr);
    // The kept object must not be destroyed at all, the ordinary one exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "manager:OnDestroy"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "menu:OnDestroy"), 1);
    Frame();
    // "Office" has no recorder, so the last entry shows the kept object still being updated in the
    // new scene.
    EXPECT_EQ(log.back(), "manager:Update");
}

TEST_F(EngineTest, PathsResolveFromRootsOrFromAnyNamedObject) {
    Build([&](Scene& s) {
        SceneObject& canvas = s.CreateObject("Canvas");
        SceneObject& tab = canvas.CreateChild("ProjectsPanel").CreateChild("Tab0");
        tab.CreateChild("Viewport").CreateChild("Content").CreateChild("Card");
        canvas.CreateChild("Hidden").SetActive(false);
    });
    SceneObject* content = app.Find("Canvas/ProjectsPanel/Tab0/Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Path(), "Canvas/ProjectsPanel/Tab0/Viewport/Content");
    // "Tab0" is no root: the first name of a path may match an object deeper in the tree, and the
    // rest is followed from there.
    EXPECT_EQ(app.Find("Tab0/Viewport/Content"), content);
    // Called on an object, Find starts with its children, so the path leaves out the object's own
    // name.
    EXPECT_EQ(app.Find("Canvas/ProjectsPanel/Tab0")->Find("Viewport/Content/Card"),
              &content->Child(0));
    EXPECT_EQ(app.Find("Canvas/Nope"), nullptr);
    // False means the object exists but is hidden; an empty optional means the path leads nowhere.
    EXPECT_EQ(app.IsActive("Canvas/Hidden"), std::optional<bool>(false));
    EXPECT_EQ(app.IsActive("Canvas/Nope"), std::nullopt);
}

TEST(RectTransformTest, AnchorsPivotAndSizeResolveInsideTheParent) {
    // The parent does not start at zero, so a result that forgot its origin would show. For the
    // anchor {1, 1}, x is 100 + 800 - 10 - 50 = 840 and y is 50 + 400 - 20 - 60 = 370.
    const RectF parent{100.0f, 50.0f, 800.0f, 400.0f};
    struct Case {
        RectTransform t;
        RectF expected;
    };
    const Case cases[] = {
        {RectTransform::Centered({200.0f, 100.0f}), {400.0f, 200.0f, 200.0f, 100.0f}},
        {RectTransform::At({0.0f, 0.0f}, {10.0f, 20.0f}, {50.0f, 60.0f}),
         {110.0f, 70.0f, 50.0f, 60.0f}},
        {RectTransform::At({1.0f, 1.0f}, {-10.0f, -20.0f}, {50.0f, 60.0f}),
         {840.0f, 370.0f, 50.0f, 60.0f}},
        {RectTransform::Stretch(25.0f), {125.0f, 75.0f, 750.0f, 350.0f}},
    };
    // Exact comparison works because these values are small whole numbers, which a float holds
    // without rounding.
    for (const auto& c : cases) EXPECT_EQ(c.t.Resolve(parent), c.expected);
}

}  // namespace
}  // namespace quill::engine
