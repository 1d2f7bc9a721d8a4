// Shared helpers of the engine tests: a harness on the shipped assets and a recorder
// component that writes down every hook it receives.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/headless_app.h"
#include "platform/platform.h"
#include "test_support.h"

namespace quill::engine::testing {

inline void UseShippedAssets() {
    SetAssetRoot(quill::testing::AssetsFolder());
}

// Appends "name:Hook" to a shared log for every hook.
class Recorder final : public Component {
  public:
    Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    int updates = 0;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) { log_->push_back(name_ + ":" + hook); }
    std::vector<std::string>* log_;
    std::string name_;
};

// A harness whose scene "Test" is whatever the test's builder makes.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetPlatformForTests();
        UseShippedAssets();
    }
    void Build(std::function<void(Scene&)> builder) {
        app.scenes().Register("Test", std::move(builder));
        ASSERT_TRUE(app.LoadScene("Test"));
    }
    Scene& scene() { return *app.scenes().ActiveScene(); }
    void Frame(int n = 1) { app.RunFrames(n, 60); }

    std::vector<std::string> log;  // before the app: its scenes log as they go
    HeadlessApp app;
};

}  // namespace quill::engine::testing
