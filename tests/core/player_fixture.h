// A rules fixture for the player's own rules: recording services, a quest chain of the
// test's choosing, and a look at what the last save wrote.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/manager_access.h"
#include "fixture.h"
#include "model/record_json.h"
#include "services/fake_services.h"

namespace quill::testing {

class PlayerFixture : public GameFixture {
  protected:
    GameManagerSetup MakeSetup() override {
        GameManagerSetup s = GameFixture::MakeSetup();
        s.services = &fakes_.services;
        return s;
    }

    void SetUp() override {
        GameFixture::SetUp();
        // A known player: the load grants the cat, which doubles money; tests opt in.
        model().game_state.has_kitty = false;
        model().game_state.has_boombox = false;
        model().quest_state = {};
    }

    // Replaces the designer chain and makes quest `current` the one being counted.
    void UseQuests(std::vector<QuestItem> chain, int current = 0) {
        ManagerAccess::game_database(gm()).QuestsDB = std::move(chain);
        model().quest_state.current_quest = current;
        model().quest_state.cuest_counter = 0;
    }
    static QuestItem Quest(const std::string& type, int goal, double exp = 0, double money = 0,
                           double rockets = 0) {
        QuestItem q;
        q.type = type;
        q.counter_max = goal;
        q.add_exp = exp;
        q.add_money = money;
        q.add_rockets = rockets;
        return q;
    }
    int QuestCounter() { return model().quest_state.cuest_counter; }

    // Removes the saved game so that a test can tell whether the next step saves.
    void ForgetSave() {
        std::filesystem::remove(GameManager::GameDataPath());
        std::filesystem::remove(GameManager::GameDataPath().string() + ".bak");
    }
    // The saved game as the file holds it; nothing when no save was written.
    std::optional<GameModel> Saved() {
        auto text = gm().LoadConfigs(GameManager::GameDataPath(), true);
        if (!text) return std::nullopt;
        return FromJsonText<GameModel>(*text);
    }

    std::vector<services::LoggedEvent> AnalyticsEvents(const std::string& name) const {
        std::vector<services::LoggedEvent> out;
        for (const auto& e : fakes_.analytics->events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    static std::string Param(const services::LoggedEvent& e, const std::string& key) {
        auto it = e.parameters.find(key);
        return it == e.parameters.end() ? "<missing>" : services::ParamText(it->second);
    }

    services::FakeServices fakes_ = services::MakeFakeServices();
};

}  // namespace quill::testing
