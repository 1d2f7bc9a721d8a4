// The office tests' fixture: a headless session on a fresh data folder, and taps and reads
// by object path.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/session.h"
#include "core/manager_access.h"
#include "test_support.h"

namespace quill::testing {

class OfficeFixture : public ::testing::Test {
  protected:
    // The clock pinned and a session on a folder named after the prefix, the process and the test.
    void StartSession(const std::string& prefix, std::uint64_t seed = 7,
                      const std::filesystem::path& assets = AssetsFolder()) {
        engine::ResetPlatformForTests();
        engine::Clock::Set({2026, 12, 23, 18, 33, 34});
        data_ = std::filesystem::temp_directory_path() /
                (prefix + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data_);
        session_ = std::make_unique<Session>(SessionOptions{assets, data_, seed});
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(data_);
    }

    GameManager& gm() { return session_->manager(); }
    GameModel& model() { return ManagerAccess::game_data(gm()); }
    engine::HeadlessApp& app() { return *session_->headless(); }
    void Open() {
        session_->scenes().LoadSceneNow("GameScene");
        Frames(2);
    }
    void Frames(int n) { session_->RunFrames(n, 1.0f / 60.0f); }
    // A missing object fails the test even where false is expected, so a mistyped path cannot pass
    // as hidden.
    bool Shown(const std::string& path) {
        const auto a = app().IsActive(path);
        EXPECT_TRUE(a.has_value()) << "no object " << path;
        return a.value_or(false);
    }
    // The assert returns from Tap only; the calling test continues.
    void Tap(const std::string& path) { ASSERT_TRUE(app().Tap(path)) << "no object " << path; }
    std::string Text(const std::string& path) {
        return app().TextOf(path).value_or("<no label " + path + ">");
    }

    std::filesystem::path data_;
    std::unique_ptr<Session> session_;
};

}  // namespace quill::testing
