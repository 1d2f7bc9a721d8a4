// The rules fixture: a manager on a fresh data folder with the shipped catalogue, and a
// recorder of the events it raises.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "core/manager_access.h"
#include "platform/platform.h"
#include "test_support.h"

namespace quill::testing {

// A data folder of its own for every test, removed afterwards.
class TempFolder final {
  public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "t";
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() /
                ("quill_" + name + "_" + std::to_string(::getpid()) + "_" +
                 std::to_string(std::rand()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Lists the events raised, by name, in the order they came.
class EventRecorder final {
  public:
    explicit EventRecorder(GameManager& gm) {
        GameManager::VisitEvents(gm,
                                 [this](const char* name, Event& event) { Watch(event, name); });
    }

    const std::vector<std::string>& events() const { return events_; }
    void clear() { events_.clear(); }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events_) n += e == name;
        return n;
    }

  private:
    void Watch(Event& event, std::string name) {
        subs_.push_back(event.add([this, name = std::move(name)] { events_.push_back(name); }));
    }
    std::vector<Subscription> subs_;
    std::vector<std::string> events_;
};

// While alive, `folder` takes no new file: its mode says so, and for root, whom the mode does not
// stop, its immutable flag. refusing() is false where the file system has no such flag.
class WriteRefusingFolder final {
  public:
    explicit WriteRefusingFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        ::chmod(folder_.c_str(), 0500);
        if (refusing()) return;
        immutable_ = SetImmutable(true);
    }
    ~WriteRefusingFolder() {
        if (immutable_) SetImmutable(false);
        ::chmod(folder_.c_str(), 0700);
    }
    WriteRefusingFolder(const WriteRefusingFolder&) = delete;
    WriteRefusingFolder& operator=(const WriteRefusingFolder&) = delete;

    bool refusing() const {
        const std::filesystem::path probe = folder_ / "probe";
        const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
        if (fd < 0) return true;
        ::close(fd);
        ::unlink(probe.c_str());
        return false;
    }

  private:
    bool SetImmutable(bool on) const {
        const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    std::filesystem::path folder_;
    bool immutable_ = false;
};

// A manager on a fresh data folder, the clock pinned, the shipped catalogue.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetPlatformForTests();
        engine::SetDataFolder(folder_.path());
        engine::Clock::Set({2026, 12, 23, 18, 33, 34});
        gm_ = std::make_unique<GameManager>(MakeSetup());
    }
    void TearDown() override { gm_.reset(); }

    virtual GameManagerSetup MakeSetup() {
        GameManagerSetup s;
        s.assets = AssetsFolder();
        s.seed = 7;
        return s;
    }

    // Drops the manager and starts again from the files, as a restart does.
    void Restart() {
        gm_.reset();
        gm_ = std::make_unique<GameManager>(MakeSetup());
    }

    GameManager& gm() { return *gm_; }
    GameModel& model() { return ManagerAccess::game_data(*gm_); }
    const std::filesystem::path& folder() const { return folder_.path(); }

    TempFolder folder_;
    std::unique_ptr<GameManager> gm_;
};

}  // namespace quill::testing
