// The deliberate way past GameManager's operations, for tests, the bench and the scripts.
#pragma once

#include <utility>

#include "core/game_manager.h"

namespace quill {

// Tests, the bench, the fuzz targets and the script runner's `set` put the game into states
// that no rule leads to, and watch the steps inside a rule. Scenes and the automatic player
// never include this: they read through the accessors and change things by operations.
struct ManagerAccess final {
    // The wrapper passes each argument on with its own value category and returns exactly what the
    // step returns, a reference staying a reference. Because the call is written out in full here,
    // arguments left out fall back on the step's own defaults, if it has them.
    template <class... A>
    static decltype(auto) _CompleteSkipContract(GameManager& gm, A&&... args) {
        return gm._CompleteSkipContract(std::forward<A>(args)...);
    }
    template <class... A>
    static decltype(auto) _CompleteSkipEducation(GameManager& gm, A&&... args) {
        return gm._CompleteSkipEducation(std::forward<A>(args)...);
    }
    template <class... A>
    static decltype(auto) _CompleteSkipProject(GameManager& gm, A&&... args) {
        return gm._CompleteSkipProject(std::forward<A>(args)...);
    }
    template <class... A>
    static decltype(auto) _CompleteSkipResearch(GameManager& gm, A&&... args) {
        return gm._CompleteSkipResearch(std::forward<A>(args)...);
    }
    // SellStudioAs runs this step after the starting bonuses and saves afterwards. Called from
    // here it runs alone, so a caller who wants the result kept must save it.
    template <class... A>
    static decltype(auto) _RepairLoadedModel(GameManager& gm, A&&... args) {
        return gm._RepairLoadedModel(std::forward<A>(args)...);
    }
    template <class... A>
    static decltype(auto) _InitializeSettings(GameManager& gm, A&&... args) {
        return gm._InitializeSettings(std::forward<A>(args)...);
    }
    template <class... A>
    static decltype(auto) _UpdateGameTime(GameManager& gm, A&&... args) {
        return gm._UpdateGameTime(std::forward<A>(args)...);
    }
    // The plain overload hands out the manager's own field, so an assignment lands in it at once,
    // with no operation run around it. A const manager picks the overload below, which can only
    // read.
    static bool& _is_authentication_done(GameManager& gm) { return gm._is_authentication_done; }
    static const bool& _is_authentication_done(const GameManager& gm) {
        return gm._is_authentication_done;
    }
    static std::string& ads_action(GameManager& gm) { return gm.ads_action; }
    static const std::string& ads_action(const GameManager& gm) { return gm.ads_action; }
    static bool& ads_is_ready(GameManager& gm) { return gm.ads_is_ready; }
    static const bool& ads_is_ready(const GameManager& gm) { return gm.ads_is_ready; }
    static int& cycles_to_save(GameManager& gm) { return gm.cycles_to_save; }
    static const int& cycles_to_save(const GameManager& gm) { return gm.cycles_to_save; }
    // Writes through this reference skip what the operations add. An eat value set to 150 stays
    // 150, while AddPlayerState would stop at 100 and raise OnPlayerStateChanged.
    static GameModel& game_data(GameManager& gm) { return gm.game_data; }
    static const GameModel& game_data(const GameManager& gm) { return gm.game_data; }
    static GameDatas& game_database(GameManager& gm) { return gm.game_database; }
    static const GameDatas& game_database(const GameManager& gm) { return gm.game_database; }
    // GameManager's RebindKey and ResetKeyBindings save the settings after a change; a change made
    // through this reference is not saved by itself.
    static SettingsModel& game_settings(GameManager& gm) { return gm.game_settings; }
    static const SettingsModel& game_settings(const GameManager& gm) { return gm.game_settings; }
    // Offers and legacy prices read the shop data at each call, so an edit here shows in the next
    // answer.
    static ShopData& game_shop(GameManager& gm) { return gm.game_shop_; }
    static const ShopData& game_shop(const GameManager& gm) { return gm.game_shop_; }
    static bool& google_authenticated(GameManager& gm) { return gm.google_authenticated; }
    static const bool& google_authenticated(const GameManager& gm) {
        return gm.google_authenticated;
    }
    static bool& is_saving(GameManager& gm) { return gm.is_saving; }
    static const bool& is_saving(const GameManager& gm) { return gm.is_saving; }
    // No manager is taken because the pointer is static, shared by all managers. Assigning to it
    // replaces the pointer without deleting the old object, so a test that swaps it should put the
    // old one back.
    static LocalizationManager*& locale() { return GameManager::locale; }
    // Handed out by reference, so a draw made here moves the manager's own sequence on and changes
    // what its rules draw next.
    static engine::Random& random(GameManager& gm) { return gm.random_; }
    static const engine::Random& random(const GameManager& gm) { return gm.random_; }
    static float& states_update_timer(GameManager& gm) { return gm.states_update_timer; }
    static const float& states_update_timer(const GameManager& gm) {
        return gm.states_update_timer;
    }
};

}  // namespace quill
