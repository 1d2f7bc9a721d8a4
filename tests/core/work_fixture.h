// A rules fixture for the work slot: recording services, catalogue entries of the test's own
// where the expected numbers depend on them, and quick ways to set up staff and needs.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/manager_access.h"
#include "fixture.h"
#include "model/record_json.h"
#include "services/fake_services.h"

namespace quill::testing {

class WorkFixture : public GameFixture {
  protected:
    GameManagerSetup MakeSetup() override {
        GameManagerSetup s = GameFixture::MakeSetup();
        s.services = &fakes_.services;
        return s;
    }
    static services::ServiceConfig Config() {
        services::ServiceConfig c;
        c.video_game_id = "GAME-1";
        return c;
    }

    void SetUp() override {
        GameFixture::SetUp();
        Normalise();
    }

    void Normalise() {
        model().player_info.tutorial_launched = false;
        model().player_info.tutorial_step = 20;
        // The start-up load grants the cat and the posters; the tests add room objects
        // where they matter.
        auto& room = model().game_state;
        room.has_kitty = room.has_posters = room.has_lamp = room.has_boombox = false;
    }

    // Contract types, one list of needs each, numbered in order.
    void UseContractTypes(const std::vector<std::vector<PerksNeeds>>& needs) {
        auto& types = ManagerAccess::game_database(gm()).Components;
        types.clear();
        for (std::size_t i = 0; i < needs.size(); ++i) {
            types.push_back(
                ContractTypeDetail{static_cast<int>(i), "type_" + std::to_string(i), needs[i]});
        }
    }

    // Counting only shows while the current quest is of that type.
    void CountQuest(const std::string& type) {
        ManagerAccess::game_database(gm()).QuestsDB = {QuestItem{type, 1000000, 0, 0, 0}};
        model().quest_state.current_quest = 0;
        model().quest_state.cuest_counter = 0;
    }
    int QuestCount() const { return ManagerAccess::game_data(*gm_).quest_state.cuest_counter; }

    void Hire(int power, bool on_holiday = false) {
        TeamMemeber m;
        m.has_employer = true;
        m.power = power;
        m.in_otpusk = on_holiday;
        model().team.members.push_back(m);
    }
    void EmptyPlace() { model().team.members.push_back(TeamMemeber{}); }

    // 2 good, 1 fair, 0 bad: one need decides it.
    void Feel(int general_state) {
        auto& p = model().player_info;
        p.happy = p.eat = p.sleep = p.heal = p.communication = 100;
        if (general_state == 1) p.happy = 60;
        if (general_state == 0) p.happy = 20;
        ASSERT_EQ(gm().GetGeneralPlayerState(), general_state);
    }

    // Removes the saved game, so a test can tell whether the next step saves.
    void ForgetSave() {
        std::filesystem::remove(GameManager::GameDataPath());
        std::filesystem::remove(GameManager::GameDataPath().string() + ".bak");
    }
    // The saved game as the file holds it; a default model and a failure when none was written.
    GameModel Saved() {
        auto text = gm().LoadConfigs(GameManager::GameDataPath(), true);
        if (!text) {
            ADD_FAILURE() << "nothing was saved";
            return GameModel{};
        }
        return FromJsonText<GameModel>(*text);
    }

    // The analytics events sent so far, as "name key=value ..." lines.
    std::vector<std::string> AnalyticsLines() const {
        std::vector<std::string> out;
        for (const auto& e : fakes_.analytics->events) {
            std::string line = e.name;
            for (const auto& [key, value] : e.parameters)
                line += " " + key + "=" + services::ParamText(value);
            out.push_back(line);
        }
        return out;
    }

    services::FakeServices fakes_ = services::MakeFakeServices(Config());
};

}  // namespace quill::testing
