// Widget rules without drawing: fill clamping, bold markup, animators and audio timing.
#include "engine/widgets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine_fixture.h"

namespace quill::engine {
namespace {

using engine::Ease;
using testing::EngineTest;

// Exact comparison is deliberate: a clamped value must land on 0 or 1 itself, not near it. NaN is
// the odd case, since it compares false with both bounds and a plain min/max test could let it
// through; here it must come out as 0.
TEST(ImageTest, FillAmountIsClampedToZeroOne) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {{0.95f, 0.95f},
                          {-0.5f, 0.0f},
                          {1.7f, 1.0f},
                          {0.0f, 0.0f},
                          {1.0f, 1.0f},
                          {std::numeric_limits<float>::infinity(), 1.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    // One image serves all the cases, so a setter that ignored a bad value would show. NaN follows
    // infinity, and skipping it would leave the earlier 1.0 in place of 0.0.
    Image image;
    for (const auto& c : cases) {
        image.SetFillAmount(c.in);
        EXPECT_EQ(image.fill_amount(), c.out) << c.in;
    }
}

TEST(RichTextTest, BoldTagsSplitRunsAndStrayTagsStayAsText) {
    struct Case {
        std::string in;
        std::vector<TextRun> runs;
    };
    // The expected runs fix several rules: neighbouring text of the same weight is one run, an
    // unclosed tag lasts to the end, and empty input gives no runs rather than one empty run. Bold
    // nests by depth: in "<b>x<b>y</b>z</b>w" the inner close leaves z bold, and the outer close
    // makes w plain.
    const std::vector<Case> cases = {
        {"plain", {{"plain", false}}},
        {"Pay <b>$1,500</b> now", {{"Pay ", false}, {"$1,500", true}, {" now", false}}},
        {"<b>all</b>", {{"all", true}}},
        {"<b>open to the end", {{"open to the end", true}}},
        {"a </b> b", {{"a </b> b", false}}},
        {"<b>x<b>y</b>z</b>w", {{"xyz", true}, {"w", false}}},
        {"<i>kept</i>", {{"<i>kept</i>", false}}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRichText(c.in), c.runs) << c.in;
    EXPECT_EQ(PlainText("+ <b>$</b>25,000"), "+ $25,000");
    // With true passed, text outside the tags is bold as well, so "x " and "y" share a weight and
    // join into one run.
    EXPECT_EQ(ParseRichText("x <b>y</b>", true), (std::vector<TextRun>{{"x y", true}}));
}

class AnimatorTest : public EngineTest {
  protected:
    // Builds a panel with an image, a child named Bar and an animator holding the states the tests
    // play. The times in the clips are in seconds, a start followed by a duration, and the frames
    // the tests run are 1/60 s long.
    void SetUp() override {
        EngineTest::SetUp();
        Build([&](Scene& s) {
            SceneObject& root = s.CreateObject("Panel");
            root.AddComponent<Image>();
            bar = &root.CreateChild("Bar").AddComponent<Image>();
            anim = &root.AddComponent<Animator>();
            anim->AddState("Idle", AnimationClip(1.0f));
            anim->AddState("Show", AnimationClip(0.5f)
                                       .Fade(0.0f, 1.0f, 0.0f, 0.5f)
                                       .Fill(0.0f, 1.0f, 0.0f, 0.5f, "Bar")
                                       .Event(0.25f, "half")
                                       .Event(0.5f, "end"));
            AnimationClip day(240.0f, true);
            day.speed = 0.0f;  // scrubbed by the day clock
            // The tint fills the first half of the 240 s loop. At normalized time 0.25 the clip
            // stands at 60 s, halfway through the 120 s tint, so the red channel reads 0.5.
            day.Tint(Color::Rgb(0xffffff), Color::Rgb(0x000000), 0.0f, 120.0f);
            anim->AddState("Day", day);
            anim->AddState("On", AnimationClip(0.2f).Scale({1, 1}, {2, 2}, 0.0f, 0.2f));
            // Two scales share the clip back to back, up in the first second and down in the
            // second. Linear easing makes values between the midpoints easy to work out: at 1.75 s
            // the fall is three quarters done and the scale is 1.25.
            anim->AddState("Breathe", AnimationClip(2.0f, true)
                                          .Scale({1, 1}, {2, 2}, 0.0f, 1.0f, {}, Ease::Linear)
                                          .Scale({2, 2}, {1, 1}, 1.0f, 1.0f, {}, Ease::Linear));
            anim->AddTransition("On", "Enabled", true);
            // The last argument limits this transition to leaving On. Without it, a false Enabled
            // could pull Show, Day or Breathe back to Idle while a test is playing them.
            anim->AddTransition("Idle", "Enabled", false, "On");
        });
        panel = app.Find("Panel");
    }
    // These point at objects held by the scene. SetUp fills them anew for each test, as gtest
    // makes a fresh fixture every time.
    Animator* anim = nullptr;
    Image* bar = nullptr;
    SceneObject* panel = nullptr;
};

TEST_F(AnimatorTest, PlayRestartsFromTheStartAndNormalizedTimeFollowsTheClip) {
    std::vector<std::string> events;
    anim->OnEvent("half", [&] { events.push_back("half"); });
    anim->OnEvent("end", [&] { events.push_back("end"); });
    anim->Play("Show");
    EXPECT_EQ(anim->CurrentState(), "Show");
    EXPECT_EQ(anim->NormalizedTime(), 0.0f);
    EXPECT_EQ(panel->alpha, 0.0f);  // applied at once, before any frame
    Frame(15);                      // a quarter second
    EXPECT_NEAR(anim->NormalizedTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(panel->alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(bar->fill_amount(), 0.5f, 1e-3f);
    // The marker at 0.25 s fires once 15 frames have brought the clip there, while the one at 0.5
    // s is still ahead.
    EXPECT_EQ(events, (std::vector<std::string>{"half"}));

    anim->Play("Show");  // a second play starts over, events and all
    EXPECT_EQ(anim->NormalizedTime(), 0.0f);
    EXPECT_EQ(panel->alpha, 0.0f);
    Frame(60);
    EXPECT_EQ(anim->NormalizedTime(), 1.0f);  // a clip that plays once holds its end
    EXPECT_TRUE(anim->Finished());
    EXPECT_EQ(panel->alpha, 1.0f);
    // The first play was cut off before its end, so it left one "half". The second adds both
    // markers, and the half second run past the end of the clip does not fire "end" again.
    EXPECT_EQ(events, (std::vector<std::string>{"half", "half", "end"}));
}

TEST_F(AnimatorTest, NormalizedTimeScrubsAHeldClipAndWrapsALoopingOne) {
    anim->Play("Day");
    anim->SetNormalizedTime(0.25f);  // 60 s into the day: a quarter of the way to night
    Frame(30);
    EXPECT_NEAR(anim->NormalizedTime(), 0.25f, 1e-5f);  // speed 0: frames do not move it
    EXPECT_NEAR(panel->GetComponent<Image>()->color.r, 0.5f, 1e-3f);
    anim->SetNormalizedTime(1.25f);
    EXPECT_NEAR(anim->NormalizedTime(), 0.25f, 1e-5f);
    anim->SetNormalizedTime(0.0f);
    // No frame runs between the call and this check, so setting the time must apply the clip's
    // values at once.
    EXPECT_EQ(panel->GetComponent<Image>()->color, Color::Rgb(0xffffff));
}

TEST_F(AnimatorTest, ALoopRisesThenFallsAndRestsWhereItStandsWhileHeld) {
    anim->Play("Breathe");
    Frame(30);
    EXPECT_NEAR(panel->scale.x, 1.5f, 1e-3f) << "the fall waits for its turn";
    Frame(60);
    EXPECT_NEAR(panel->scale.x, 1.5f, 1e-3f) << "and then takes it";

    panel->hold_loops = true;
    // Had the loop kept running, these 45 frames would carry it from 1.5 s to 2.25 s, which wraps
    // to 0.25 s and a scale of 1.25.
    Frame(45);
    EXPECT_NEAR(panel->scale.x, 1.5f, 1e-3f);
    EXPECT_FALSE(anim->Animating()) << "a held loop wakes nothing";
    panel->hold_loops = false;
    EXPECT_TRUE(anim->Animating());
    // From 1.5 s, 15 frames lead to 1.75 s and a scale of 1.25. If the held time had been counted
    // too, the clip would stand at 0.5 s of the next round and show 1.5.
    Frame(15);
    EXPECT_NEAR(panel->scale.x, 1.25f, 1e-3f) << "it goes on from where it stood";

    // While held, a clip that ends still plays out.
    panel->hold_loops = true;
    anim->Play("Show");
    Frame(15);
    EXPECT_NEAR(panel->alpha, 0.5f, 1e-3f);
    EXPECT_TRUE(anim->Animating());
}

TEST_F(AnimatorTest, BoolParametersSwitchStatesAndShowingRestartsTheDefault) {
    anim->SetBool("Enabled", true);
    Frame();
    EXPECT_EQ(anim->CurrentState(), "On");
    // On lasts 0.2 s, or 12 frames, so 30 frames run well past it and the scale must rest on its
    // exact end value.
    Frame(30);
    EXPECT_EQ(panel->scale, (Vec2{2.0f, 2.0f}));
    anim->SetBool("Enabled", false);
    Frame();
    EXPECT_EQ(anim->CurrentState(), "Idle");

    anim->Play("Show");
    Frame(10);
    panel->SetActive(false);
    // Showing the panel again puts the animator in Idle at time 0, with no frame needed, instead
    // of resuming Show where it was hidden.
    panel->SetActive(true);
    EXPECT_EQ(anim->CurrentState(), "Idle");
    EXPECT_EQ(anim->NormalizedTime(), 0.0f);
    EXPECT_TRUE(anim->GetBool("Enabled") == false);
}

// A silent PCM WAV of the given length.
std::filesystem::path WriteWav(const std::filesystem::path& dir, const std::string& name,
                               float seconds) {
    // Samples are 16-bit mono, two bytes each. The cast drops any part of a sample before
    // doubling, so the data holds whole samples: 0.5 s gives 4000 samples and 8000 bytes.
    const std::uint32_t rate = 8000, bytes = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::ofstream out(dir / (name + ".wav"), std::ios::binary);
    // Both helpers write in the host's byte order. WAV fields are little-endian, so the header
    // relies on a little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk with its
    // header, 8 for the data header, then the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    const std::string silence(bytes, '\0');
    out.write(silence.data(), static_cast<std::streamsize>(silence.size()));
    return dir / (name + ".wav");
}

TEST_F(EngineTest, HeadlessAudioPlaysForTheClipsLengthAndLoopsWhenAsked) {
    // The process id keeps test programs running side by side out of each other's folders.
    const auto root =
        std::filesystem::temp_directory_path() / ("quill_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "audio");
    WriteWav(root / "audio", "coin", 0.5f);
    SetAssetRoot(root);
    EXPECT_NEAR(ReadClipLength(root / "audio" / "coin.wav"), 0.5f, 1e-4f);

    AudioSource* once = nullptr;
    AudioSource* looped = nullptr;
    Build([&](Scene& s) {
        once = &s.CreateObject("Coin").AddComponent<AudioSource>("coin");
        looped = &s.CreateObject("Loop").AddComponent<AudioSource>("coin");
        looped->SetLoop(true);
    });
    once->Play();
    looped->Play();
    // The clip is 30 frames long. After 29 it still plays at about 0.483 s; two more pass the end,
    // which stops the source and returns its time to 0.
    Frame(29);
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_NEAR(once->time(), 29.0f / 60.0f, 1e-4f);
    Frame(2);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    EXPECT_TRUE(looped->IsPlaying());

    // Setting the position before playing starts from there (the menu music does this).
    once->SetTime(0.4f);
    once->Play();
    // Seven frames from 0.4 s reach about 0.517 s, past the end. Started from 0, the clip would
    // still be playing.
    Frame(7);
    EXPECT_FALSE(once->IsPlaying());
    // Hiding a source stops it; a missing clip plays for no time at all.
    looped->object().SetActive(false);
    EXPECT_FALSE(looped->IsPlaying());
    once->SetClip("no_such_clip");
    once->Play();
    Frame();
    EXPECT_FALSE(once->IsPlaying());
    std::filesystem::remove_all(root);
}

// Writes down what reaches the device.
class RecordingBackend final : public AudioBackend {
  public:
    explicit RecordingBackend(std::vector<std::string>* calls) : calls_(calls) {}
    // Every effect gets the same id, which is enough here because stopping and volume changes do
    // nothing in this backend.
    long long PlayEffect(const std::filesystem::path& path, float, bool loop) override {
        calls_->push_back("effect " + path.stem().string() + (loop ? " looped" : ""));
        return 1;
    }
    void StopEffect(long long) override {}
    void SetEffectVolume(long long, float) override {}
    void PlayMusic(const std::filesystem::path& path, float, bool, float position) override {
        // The position is written in whole sixtieths of a second, so it reads as a frame count and
        // float noise stays out of the text: 0.5 s becomes 30.
        calls_->push_back("music " + path.stem().string() + " at " +
                          std::to_string(std::lround(position * 60.0f)));
    }
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    void SetMusicPosition(float) override {}

  private:
    // Borrowed from the test, so the list must outlive the backend's use.
    std::vector<std::string>* calls_;
};

TEST_F(EngineTest, ADeviceOpenedLateTakesUpTheMusicWhereItIsAndLoopedSounds) {
    const auto root =
        std::filesystem::temp_directory_path() / ("quill_late_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "audio");
    WriteWav(root / "audio", "theme", 5.0f);
    // Two seconds is longer than the half second that passes before the device opens, so the tap
    // is still running then. It is left out for being a one-shot effect, not for having ended.
    WriteWav(root / "audio", "tap", 2.0f);
    WriteWav(root / "audio", "hum", 2.0f);
    SetAssetRoot(root);
    AudioSource* music = nullptr;
    AudioSource* tap = nullptr;
    AudioSource* hum = nullptr;
    Build([&](Scene& s) {
        music = &s.CreateObject("Music").AddComponent<AudioSource>("theme", true);
        tap = &s.CreateObject("Tap").AddComponent<AudioSource>("tap");
        hum = &s.CreateObject("Hum").AddComponent<AudioSource>("hum");
        hum->SetLoop(true);
    });
    music->Play();
    tap->Play();
    hum->Play();
    Frame(30);
    std::vector<std::string> calls;
    app.engine().audio().SetBackend(std::make_unique<RecordingBackend>(&calls));
    // A tap heard half a second late would be wrong, so it stays silent.
    EXPECT_EQ(calls, (std::vector<std::string>{"music theme at 30", "effect hum looped"}));
    // Takes the recorder out while the list it writes to still exists.
    app.engine().audio().SetBackend(nullptr);
    std::filesystem::remove_all(root);
}

// A page's sounds come after its first frame: what started before them is taken up in time.
TEST_F(EngineTest, SoundsThatArriveLateGoOnWhereTheirTimelineStands) {
    const auto root =
        std::filesystem::temp_directory_path() / ("quill_arriving_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "audio");
    SetAssetRoot(root);
    AudioSystem& audio = app.engine().audio();
    // From here a clip with no file counts as not yet come rather than missing, so its source
    // keeps its place on the timeline instead of ending.
    audio.SetClipsArriving(true);
    AudioSource* music = nullptr;
    AudioSource* hum = nullptr;
    AudioSource* tap = nullptr;
    AudioSource* lost = nullptr;
    Build([&](Scene& s) {
        music = &s.CreateObject("Music").AddComponent<AudioSource>("theme", true);
        music->SetLoop(true);
        hum = &s.CreateObject("Hum").AddComponent<AudioSource>("hum");
        hum->SetLoop(true);
        tap = &s.CreateObject("Tap").AddComponent<AudioSource>("tap");
        lost = &s.CreateObject("Lost").AddComponent<AudioSource>("no_such_clip");
    });
    music->SetTime(1.0f);  // the menu's music starts into its clip
    music->Play();
    hum->Play();
    tap->Play();
    lost->Play();
    // 150 frames are 2.5 s. No lengths are known yet, so even the tap, whose clip will turn out to
    // last 1 s, still counts as playing.
    Frame(150);
    EXPECT_TRUE(music->IsPlaying() && hum->IsPlaying() && tap->IsPlaying() && lost->IsPlaying());
    EXPECT_NEAR(music->time(), 3.5f, 1e-3f);

    WriteWav(root / "audio", "theme", 5.0f);
    WriteWav(root / "audio", "hum", 2.0f);
    WriteWav(root / "audio", "tap", 1.0f);
    // The files have to be on disk before this call, since a clip still absent afterwards is
    // treated as missing.
    audio.SetClipsArriving(false);
    std::vector<std::string> calls;
    audio.SetBackend(std::make_unique<RecordingBackend>(&calls));
    // The music at 3.5 s of its 5, the hum gone round its 2 s, the tap's second over; a clip
    // that never came is missing now.
    EXPECT_EQ(calls, (std::vector<std::string>{"music theme at 210", "effect hum looped"}));
    // 2.5 s around a 2 s loop leaves 0.5 s.
    EXPECT_NEAR(hum->time(), 0.5f, 1e-3f);
    EXPECT_FALSE(tap->IsPlaying());
    EXPECT_FALSE(lost->IsPlaying());
    // The clip was played before its file existed, so a zero length remembered from then would
    // show up here.
    EXPECT_FLOAT_EQ(audio.ClipLength("theme"), 5.0f);
    audio.SetBackend(nullptr);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace quill::engine
