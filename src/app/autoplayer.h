// The automatic player: plays a headless game through the same manager operations the office's
// panels use, with a seeded random policy of what to do next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/purchase.h"
#include "model/game_model.h"
#include "platform/platform.h"

namespace quill {

class GameManager;

// What the player has done so far; the work counts come from the manager's end events.
struct AutoplayTally {
    int contracts = 0;
    int courses = 0;
    int research = 0;
    int projects = 0;
    int quests = 0;
    int hires = 0;
    int fridge = 0;
    int bar = 0;
    int energizers = 0;
    int tunes = 0;
    int repairs = 0;
    int pc_parts = 0;
    int offices = 0;
    int businesses = 0;
    int room_objects = 0;
    int shares = 0;
    int campaigns = 0;
    int skips = 0;
    int bonuses = 0;
    int events_won = 0;
    int events_lost = 0;
    int refused = 0;   // actions a panel would have answered with the bank or a notice
    int sessions = 0;  // times the player came back to the office after time away
    double away_seconds = 0;
    // The review scores of the projects, in order of release (the first ones only).
    std::vector<int> scores;
    int sales = 0;           // studios sold
    int legacy_bonuses = 0;  // bonus levels bought with legacy points
};

// How the automatic player decides. `Optimal` reads the catalogue's hidden pairings and plays
// without a break; `Screen` knows only what the screens show (prices, locks, reviews, the
// trend reports it bought, what the reviews told of each choice), plays in sessions with time
// away between them and reacts with a person's delays.
enum class Policy { Optimal, Screen };

// "optimal", "screen"; nullopt for any other name.
std::optional<Policy> PolicyNamed(const std::string& name);
const char* PolicyName(Policy policy);

class Autoplayer final {
  public:
    explicit Autoplayer(std::uint64_t seed, Policy policy = Policy::Optimal);
    ~Autoplayer();
    Autoplayer(const Autoplayer&) = delete;
    Autoplayer& operator=(const Autoplayer&) = delete;

    // The menu's part: the privacy notice and a character, saved. Call once before the game
    // scene opens; a game that has a character already is left as it is.
    void Begin();
    // Call after every frame of the game scene with that frame's time: runs the office's own
    // timers (bonus bot, special events) and makes a decision every couple of seconds.
    void Update(float dt);
    // One decision, now.
    void Act();

    const AutoplayTally& tally() const { return tally_; }
    Policy policy() const { return policy_; }
    // Seconds of play left in this session (screen policy only).
    float session_left() const { return session_left_; }
    // The careers a run plays: the studio is sold at each threshold until the last of them
    // begins; 1 never sells.
    int careers_to_play = 1;
    // How many decisions were made so far.
    long decisions() const { return decisions_; }

    // Scene actions, each through its panel's operation; false where the panel would refuse
    // (bank panel, notice, locked card).
    bool BuyFridgeItem(std::size_t card);
    bool BuyBarElement(int element);
    bool BuyEnergizer(int energizer);
    bool BuyBusiness(int business);
    bool BuyStoreElement(int element);
    bool BuyOffice(int office);
    bool BuyConsultingUpdate();
    bool BuyPCPart(bool is_monitor, int index);
    bool TunePC();
    bool RepairPC();
    bool BuyCourse(std::size_t card);
    bool BuyResearch(int category, int item);
    bool TakeContract(int offer);
    bool HireCandidate(int candidate);
    bool UpgradeEmployee(int place);
    bool BuyShare(int company, int tier);
    bool PromoteProject(int tier);
    bool PromoteFans(int tier);
    bool SkipRunningJob();
    bool CompleteQuest();

    // The project wizard's choices; `Price` is what the game charges for them.
    struct ProjectPlan {
        int type = 0;
        int platform = 0, genre = 0, theme = 0, tech = 0, other = 0;
        ProjectInfo Project() const;
        double Price(const GameManager& gm) const;
    };
    bool StartProject(const ProjectPlan& plan);

    bool bot_shown() const { return bot_shown_; }
    bool event_running() const { return event_ != SpecialEvent::None; }

  private:
    enum class SpecialEvent { None, Virus, Attack };

    GameManager& gm() const;
    void Attach();
    void TutorialStep();
    void GoToNextTutorial();
    void OfficeTimers(float dt);
    void PlayEvent(float dt);
    void EndEvent(bool won);
    void CollectBotBonus();

    // One decision function per area of the office.
    void CareForNeeds();
    void CareForPC();
    void StartSomeWork();
    void Invest();
    bool PlanProject(ProjectPlan& plan);
    // The screen player's wizard: its theme and choices from the reviews it read and the
    // trend report it bought.
    bool PlanProjectFromScreen(ProjectPlan& plan);
    // The research the screen player wants next: an item of a category in which every opened
    // choice felt wrong for its theme; false when it has no such wish.
    bool WantedResearch(const std::vector<std::pair<int, int>>& affordable,
                        std::pair<int, int>& pick) const;
    // (autoplayer_legacy.cpp) Sells the studio when the run asks for another career and this
    // one has passed the latest 20-hour mark, and spends the legacy points.
    void ConsiderLegacy();
    void SpendLegacy();
    double SavingsGoal();

    // Sessions: the end of one, the time away paid as the office pays it, the next start.
    void Sessions(float dt);
    void LeaveAndComeBack();
    float ReactionDelay();

    // True for Done (adding one to `done`); a refusal the panel would show is counted.
    bool Counted(Purchase result, int* done);
    bool Chance(float p);
    double Reserve() const;
    std::string QuestType() const;
    bool Opened(int category, int item) const;

    engine::Random random_;
    Policy policy_ = Policy::Optimal;
    AutoplayTally tally_;
    // The screen player's favourite theme: the one whose reviews it has learned most from.
    int favourite_theme_ = -1;
    // The person's own day: seconds since midnight, and what is left of this session.
    double clock_of_day_ = 0;
    float session_left_ = 0;
    const GameManager* attached_ = nullptr;
    std::vector<Subscription> subscriptions_;
    float decide_in_ = 0;
    double goal_ = 0;
    long decisions_ = 0;
    bool scene_started_ = false;

    // The office's bonus bot and special events, as its controller times them.
    float bot_time_ = 25;
    bool bot_shown_ = false;
    float event_roll_in_ = 30;
    SpecialEvent event_ = SpecialEvent::None;
    float event_step_in_ = 1;
    float opponent_bar_ = 0;
    float my_bar_ = 0;
    int taps_per_second_ = 0;

    // Where a career stood after 20 hours of play: this one's so far, and the latest one's
    // that lasted so long.
    struct CareerMark {
        int level = 0;
        double money = 0;
        int day = 0;
    };
    CareerMark mark_, last_mark_;
};

}  // namespace quill
