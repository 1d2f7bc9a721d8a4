// The automatic player: the office's panels as checks and calls, and a policy that uses them.
#include "app/autoplayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "core/game_manager.h"
#include "core/offline_pay.h"
#include "core/tutorial_step.h"
#include "model/catalogue_loader.h"

namespace quill {

namespace {

// Named apart from the player's own TutorialStep, which plays the current one.
using Step = quill::TutorialStep;

// Seconds of Update time between two calls of Act under the Optimal policy. The Screen policy
// draws a new pause from ReactionDelay each time instead.
constexpr float kDecisionInterval = 2.0f;

// The office controller's constants: bot, special events, minigame.
constexpr float kBotMinWait = 25, kBotMaxWait = 120;
// Each roll in OfficeTimers has one chance in five of starting an event, so with 120 seconds
// between rolls an event comes about every ten minutes on average.
constexpr float kEventRollInterval = 120;
// The bar is full at 1, so a win takes 67 taps: 66 taps reach 0.99 and the next one passes 1.
constexpr float kTapAdds = 0.015f;

// Tiers run from 0 to 2. Invest tries them from the highest down and buys the first one it can
// afford.
constexpr int kShareTiers = 3;

// The screen player: a person's pauses between decisions, and three sessions a day (about
// breakfast, lunch and the evening) of 20 to 60 minutes.
constexpr float kReactionMin = 2, kReactionMax = 7;
constexpr double kDaySeconds = 86400;
// Seconds since midnight, in ascending order. LeaveAndComeBack takes the first start that lies far
// enough ahead, so an unsorted list would make it skip sessions.
constexpr double kSessionStarts[] = {8 * 3600.0, 13 * 3600.0, 20 * 3600.0};
// Seconds to either side of a planned start: the 13:00 session may begin anywhere from 12:15 to
// 13:45.
constexpr float kSessionJitter = 45 * 60;
constexpr float kSessionMin = 20 * 60, kSessionMax = 60 * 60;
// Reviews kept for the report: the first projects are the ones that teach.
constexpr std::size_t kScoresKept = 10;
// A trend the screen player bought is worth following for the week it covers.
constexpr int kReportDays = 6;

// The members list also holds empty desks, so its size is not the head count; has_employer marks
// the taken ones and is added up as 0 or 1.
int Occupied(const TeamInfo& team) {
    int n = 0;
    for (const auto& m : team.members) n += m.has_employer;
    return n;
}

// The employee with the least power; -1 with nobody hired.
int Weakest(const TeamInfo& team) {
    // The result is an index into members, the form that KickOutTeam is given. The comparison is
    // strict, so among equals the lowest index wins.
    int weakest = -1;
    for (int i = 0; i < static_cast<int>(team.members.size()); ++i) {
        const auto& e = team.members[static_cast<std::size_t>(i)];
        if (e.has_employer &&
            (weakest < 0 || e.power < team.members[static_cast<std::size_t>(weakest)].power))
            weakest = i;
    }
    return weakest;
}

// An item the project wizard lists for a game (type 0) or an app.
bool ForType(bool for_games, bool for_apps, int type) {
    return type == 0 ? for_games : for_apps;
}

}  // namespace

// The match is exact and case-sensitive. An unknown name gives nullopt rather than a default
// policy, so the caller has to handle it. PolicyName is the inverse and must be kept in step with
// it.
std::optional<Policy> PolicyNamed(const std::string& name) {
    if (name == "optimal") return Policy::Optimal;
    if (name == "screen") return Policy::Screen;
    return std::nullopt;
}

const char* PolicyName(Policy policy) {
    return policy == Policy::Screen ? "screen" : "optimal";
}

// The same seed and policy repeat the same draws. The constant keeps this generator from starting
// in the state that the plain seed would give. Only the Screen policy draws here, for the length
// of its first session, so the two policies' random sequences part from the very first draw.
Autoplayer::Autoplayer(std::uint64_t seed, Policy policy)
    : random_(seed ^ 0x0a070b1a7e5ULL), policy_(policy) {
    if (policy_ == Policy::Screen) {
        clock_of_day_ = kSessionStarts[0];
        session_left_ = random_.Range(kSessionMin, kSessionMax);
    }
}

Autoplayer::~Autoplayer() = default;

GameManager& Autoplayer::gm() const {
    return *GameManager::Instance();
}

// The manager is read afresh each time (a reload replaces it); the tally's subscriptions
// follow it.
void Autoplayer::Attach() {
    // Called at the start of Begin, Update and Act, and returns at once while the manager is the
    // same. When it has changed, the old subscriptions are dropped before new ones are made. The
    // tally lives in this object, so its counts carry on across a reload.
    GameManager& m = gm();
    if (attached_ == &m) return;
    attached_ = &m;
    subscriptions_.clear();
    subscriptions_.push_back(m.OnContractEnded.add([this] { ++tally_.contracts; }));
    subscriptions_.push_back(m.OnEducationEnded.add([this] { ++tally_.courses; }));
    subscriptions_.push_back(m.OnResearchEnded.add([this] { ++tally_.research; }));
    subscriptions_.push_back(m.OnProjectEnded.add([this] { ++tally_.projects; }));
    subscriptions_.push_back(m.OnReviewsCompleted.add([this] {
        // Once ten scores are stored, later reviews leave the list as it is. The score is read
        // through gm() when the event fires, not from a reference kept since subscribing.
        if (tally_.scores.size() < kScoresKept)
            tally_.scores.push_back(gm().Model().project.project_score);
    }));
}

// Uses up one draw of the shared generator. Many callers put it last in a condition, so it is
// drawn only when the rest holds; adding, removing or reordering such a call changes all later
// choices of a given seed.
bool Autoplayer::Chance(float p) {
    return random_.Value01() < p;
}

// Money that investments, PC parts and new work leave untouched, so that food and repairs can
// still be paid. It grows with the level: 2500 at level 1, 7000 at level 10. Buying food ignores
// it.
double Autoplayer::Reserve() const {
    return 2000.0 + 500.0 * gm().Model().player_info.level;
}

// The type of the current quest, which the policy compares with names to favour actions that
// advance it. An index outside the quest table gives an empty string, and then none of those
// preferences apply.
std::string Autoplayer::QuestType() const {
    const auto& q = gm().Model().quest_state;
    const auto& db = gm().Database().QuestsDB;
    if (q.current_quest < 0 || static_cast<std::size_t>(q.current_quest) >= db.size()) return {};
    return db[static_cast<std::size_t>(q.current_quest)].type;
}

// An entry in the research list is not enough, since is_opened must be set too. Items are numbered
// within their category, so both numbers have to match.
bool Autoplayer::Opened(int category, int item) const {
    for (const auto& r : gm().Model().research.list) {
        if (r.is_opened && r.category_id == category && r.item_id == item) return true;
    }
    return false;
}

// ---------------------------------------------------------------- menu and tutorial

void Autoplayer::Begin() {
    // Safe to call on a loaded game: an existing player is kept, and the privacy flag is set and
    // saved only if it was not set before.
    Attach();
    GameManager& m = gm();
    auto& model = m.Model();
    if (!model.game_state.privacy_shown) {
        m.SetPrivacyShown();
        m.SaveGame();
    }
    if (model.player_info.player_created) return;
    // At least 1, so the draw below has a valid range even with an empty avatar list; it then
    // yields avatar 0.
    const int avatars = std::max<int>(1, static_cast<int>(m.Database().PlayerAvatars.size()));
    const int avatar = random_.Range(0, avatars);
    m.CreatePlayer("Robin", avatar, random_.Range(0, 3));
}

void Autoplayer::GoToNextTutorial() {
    gm().CompleteTutorialStep();
}

// What each step waits for; a page with a continue control is passed at once.
void Autoplayer::TutorialStep() {
    // Act calls this instead of the normal policy while the tutorial runs, so one decision handles
    // at most one step. A step whose condition is not met yet does nothing and is tried again at
    // the next decision.
    GameManager& m = gm();
    const auto& model = m.Model();
    switch (StepOf(model.player_info)) {
        case Step::BuyPc:
            // The PC window's first cards: the cheapest box and monitor.
            if (model.room_state.pc_box == -1) BuyPCPart(false, 0);
            if (gm().Model().room_state.pc_monitor == -1) BuyPCPart(true, 0);
            GoToNextTutorial();
            break;
        case Step::TakeContract:
            // TakeContract stands last in the condition because it has an effect: the offer is
            // taken only when no work runs and an offer exists, and the tutorial moves on only if
            // it was really taken.
            if (!model.work_info.work_started && !model.work_info.available_contracts.empty() &&
                TakeContract(0)) {
                GoToNextTutorial();
            }
            break;
        case Step::RunContract:
            // The contract's end panel closes: the tutorial goes on and the offers come anew.
            if (!model.work_info.work_started) {
                GoToNextTutorial();
                gm().GetContractsState();
            }
            break;
        // There is no GoToNextTutorial here because BuyFridgeItem makes that call itself after a
        // successful purchase; a second one would skip a step. If the purchase fails, the step
        // stays and is tried again.
        case Step::BuyFood: {
            const auto& fridge = m.Shop().Fridge;
            std::size_t cheapest = 0;
            for (std::size_t i = 1; i < fridge.size(); ++i)
                if (fridge[i].MoneyNeed < fridge[cheapest].MoneyNeed) cheapest = i;
            BuyFridgeItem(cheapest);
            break;
        }
        default:
            GoToNextTutorial();
            break;
    }
}

// ---------------------------------------------------------------- the frame

void Autoplayer::Update(float dt) {
    // One frame. Timers run first, so a bot or an event that appears in this frame is already
    // there when Act decides. The Screen policy's session is checked before the decision, so Act
    // may already see the state after a return.
    Attach();
    if (!scene_started_) {
        // The office's start: a game saved on the map reopens in the office.
        gm().SetOnMap(false);
        scene_started_ = true;
    }
    OfficeTimers(dt);
    if (policy_ == Policy::Screen) Sessions(dt);
    // The countdown is set anew rather than increased, so time past zero is dropped and a long
    // frame still gives one decision. With frames of half a second, the Optimal policy acts on
    // every fourth.
    decide_in_ -= dt;
    if (decide_in_ <= 0) {
        decide_in_ = policy_ == Policy::Screen ? ReactionDelay() : kDecisionInterval;
        Act();
    }
}

float Autoplayer::ReactionDelay() {
    return random_.Range(kReactionMin, kReactionMax);
}

// Used by the Screen policy alone. session_left_ goes on falling during the tutorial, so a session
// that ran out meanwhile ends in the first frame after the tutorial. clock_of_day_ may pass one
// day here; LeaveAndComeBack wraps it.
void Autoplayer::Sessions(float dt) {
    clock_of_day_ += dt;
    session_left_ -= dt;
    const auto& p = gm().Model().player_info;
    // Nobody leaves in the middle of the tutorial.
    if (session_left_ > 0 || p.tutorial_launched) return;
    LeaveAndComeBack();
}

// The day clock stands still while the game is closed: the time away only shows in what the
// office pays when it opens again.
void Autoplayer::LeaveAndComeBack() {
    // Picks the next session, moves this player's own clock there and pays for the absence. No
    // game time is simulated: the model changes only through the work started here, the job filled
    // after a long absence, and the money.
    GameManager& m = gm();
    // A person starts something before closing the game, so that the time away finishes it.
    if (!m.Model().work_info.work_started) StartSomeWork();

    const double now = std::fmod(clock_of_day_, kDaySeconds);
    double next = -1;
    // Finds the first start more than 30 minutes ahead. At 9:00 the morning start, 8:45 at the
    // latest, is passed over, and the one around 13:00 is taken. Each start examined uses a draw,
    // even if it is rejected.
    for (const double start : kSessionStarts) {
        const double at = start + random_.Range(-kSessionJitter, kSessionJitter);
        if (at > now + 30 * 60) {
            next = at;
            break;
        }
    }
    // No session is left today, so the next is tomorrow morning, at 8:00 or up to 45 minutes
    // earlier. A full day is added to keep the difference positive: from 21:00 (75600) to 7:30
    // (113400) is 37800 seconds, or ten and a half hours.
    if (next < 0) next = kDaySeconds + kSessionStarts[0] + random_.Range(-kSessionJitter, 0.0f);
    const double away = next - now;
    // Wrapped back into one day, since next may lie past midnight.
    clock_of_day_ = std::fmod(next, kDaySeconds);
    session_left_ = random_.Range(kSessionMin, kSessionMax);
    ++tally_.sessions;
    tally_.away_seconds += away;

    // The office's welcome back, as its controller pays it.
    const OfflinePay pay = OfflinePay::For(OfflineAway::From(static_cast<std::int64_t>(away)),
                                           m.Model().player_info.level);
    if (pay.rule == OfflinePay::Rule::Nothing) return;
    if (pay.rule == OfflinePay::Rule::LongAway) m.FillRunningJob();
    // A scope object: it has to be created before AddMoney and still be alive during the call for
    // the sum to be booked as Offline.
    const GameManager::MoneyFlowScope flow(m, MoneyFlow::Offline);
    m.AddMoney(pay.amount, true);
}

// The bot's timer runs from the start of the game, while special events wait until the tutorial
// has reached the Courses step. Before that, neither the event roll nor a running event advances.
void Autoplayer::OfficeTimers(float dt) {
    if (bot_time_ > 0) {
        bot_time_ -= dt;
    } else {
        // One chance in five after each wait of 25 to 120 seconds, so a visit comes about every
        // six minutes on average. The flag stays set until CollectBotBonus, so several visits
        // before a collection pay once.
        if (random_.Range(0, 5) == 0) bot_shown_ = true;
        bot_time_ = random_.Range(kBotMinWait, kBotMaxWait);
    }
    const auto& p = gm().Model().player_info;
    if (TutorialBefore(p, Step::Courses)) return;
    if (event_roll_in_ > 0) {
        event_roll_in_ -= dt;
    } else {
        if (random_.Range(0, 5) == 0) {
            // One event in three is a Virus and the others are Attacks. Both bars start from zero,
            // since the previous event left them where they stopped. An event is over long before
            // the next roll, as the opponent needs about twenty seconds at most.
            event_ = random_.Range(0, 3) == 0 ? SpecialEvent::Virus : SpecialEvent::Attack;
            opponent_bar_ = my_bar_ = 0;
            // How fast this player taps, this time.
            taps_per_second_ = random_.Range(2, 8);
        }
        event_roll_in_ = kEventRollInterval;
    }
    PlayEvent(dt);
}

// Moves the event on once a second. The opponent gains 0.05 to 0.1 a step and fills its bar in 10
// to 20 steps. The player needs 67 taps: seven a second take 10 steps, four take 17, but two take
// 34 and so always lose.
void Autoplayer::PlayEvent(float dt) {
    if (event_step_in_ > 0) {
        event_step_in_ -= dt;
        return;
    }
    event_step_in_ = 1;
    if (event_ == SpecialEvent::None) return;
    opponent_bar_ += random_.Range(0.05f, 0.1f);
    // The opponent is checked before the player taps, so if both would fill their bars in the same
    // second the event is lost.
    if (opponent_bar_ >= 1) {
        EndEvent(false);
        return;
    }
    for (int i = 0; i < taps_per_second_; ++i) {
        my_bar_ += kTapAdds;
        if (my_bar_ >= 1) {
            EndEvent(true);
            return;
        }
    }
}

void Autoplayer::EndEvent(bool won) {
    // Read before event_ is cleared, because EndSpecialEvent still has to be told which kind has
    // ended.
    const bool attack = event_ == SpecialEvent::Attack;
    event_ = SpecialEvent::None;
    ++(won ? tally_.events_won : tally_.events_lost);
    gm().EndSpecialEvent(attack, won);
}

void Autoplayer::CollectBotBonus() {
    if (!bot_shown_) return;
    bot_shown_ = false;
    ++tally_.bonuses;
    gm().CollectBotBonus();
}

// ---------------------------------------------------------------- the panels

// What the panel shows for a refusal counts as refused; a locked or owned card is not tapped.
bool Autoplayer::Counted(Purchase result, int* done) {
    // Turns a purchase's result into success or failure and keeps the tally. done may be null.
    // Courses, research and projects pass null because Attach counts them when they end; a counter
    // here as well would count them twice.
    switch (result) {
        case Purchase::Done:
            if (done) ++*done;
            return true;
        case Purchase::NoMoney:
        case Purchase::NoRockets:
        case Purchase::NoPoints:
        case Purchase::TooTired:
            ++tally_.refused;
            return false;
        default:
            return false;
    }
}

bool Autoplayer::BuyFridgeItem(std::size_t card) {
    GameManager& m = gm();
    const auto& p = m.Model().player_info;
    // The fridge's panel stays shut in the tutorial's first steps.
    if (TutorialBefore(p, Step::FridgeHint)) return false;
    // The model is read again after the purchase, and a purchase made during the BuyFood step
    // completes that step. TutorialStep relies on this.
    if (!Counted(m.BuyFridgeItem(static_cast<int>(card)), &tally_.fridge)) return false;
    const auto& after = gm().Model().player_info;
    if (TutorialAt(after, Step::BuyFood)) GoToNextTutorial();
    return true;
}

// The map: opening it ends every activity, and work waits while it is open.
namespace {
// Keeps the map open for one purchase. The constructor ends sleep, chat and play before opening
// it, so any purchase made this way interrupts the current activity; the destructor closes it on
// every path out.
class MapVisit final {
  public:
    explicit MapVisit(GameManager& m) : m_(m) {
        auto& p = m_.Model().player_info;
        if (p.is_chating) m_.StopChat();
        if (p.is_playing) m_.StopPlay();
        if (m_.Model().player_info.is_sleep) m_.WakeUp();
        m_.SetOnMap(true);
    }
    ~MapVisit() { m_.SetOnMap(false); }
    // A copy would close the map in its own destructor while the first visit is still under way.
    MapVisit(const MapVisit&) = delete;
    MapVisit& operator=(const MapVisit&) = delete;

  private:
    GameManager& m_;
};
}  // namespace

bool Autoplayer::BuyBarElement(int element) {
    // The named object lives until the function returns, so the purchase in the return statement
    // is made with the map still open. An unnamed temporary would close it before the purchase.
    MapVisit visit(gm());
    return Counted(gm().BuyBarElement(element), &tally_.bar);
}

bool Autoplayer::BuyEnergizer(int energizer) {
    return Counted(gm().BuyEnergizer(energizer), &tally_.energizers);
}

bool Autoplayer::BuyBusiness(int business) {
    MapVisit visit(gm());
    return Counted(gm().BuyBusiness(business), &tally_.businesses);
}

bool Autoplayer::BuyStoreElement(int element) {
    MapVisit visit(gm());
    return Counted(gm().BuyStoreElement(element), &tally_.room_objects);
}

bool Autoplayer::BuyConsultingUpdate() {
    MapVisit visit(gm());
    return Counted(gm().BuyConsultingUpdate(), nullptr);
}

bool Autoplayer::BuyOffice(int office) {
    return Counted(gm().BuyOffice(office), &tally_.offices);
}

bool Autoplayer::BuyPCPart(bool is_monitor, int index) {
    return Counted(gm().BuyPCPart(is_monitor, index), &tally_.pc_parts);
}

bool Autoplayer::TunePC() {
    return Counted(gm().BuyTuning(), &tally_.tunes);
}

bool Autoplayer::RepairPC() {
    return Counted(gm().RepairPC(), &tally_.repairs);
}

bool Autoplayer::BuyCourse(std::size_t card) {
    return Counted(gm().BuyCourse(static_cast<int>(card)), nullptr);
}

bool Autoplayer::BuyResearch(int category, int item) {
    return Counted(gm().BuyResearch(category, item), nullptr);
}

// Taking a contract has no Purchase result, so it bypasses Counted and checks the offer itself. It
// is tallied when it ends, through the subscription made in Attach.
bool Autoplayer::TakeContract(int offer) {
    GameManager& m = gm();
    const auto& work = m.Model().work_info;
    if (work.work_started || offer < 0 ||
        offer >= static_cast<int>(work.available_contracts.size()))
        return false;
    m.TakeContract(offer);
    return true;
}

bool Autoplayer::HireCandidate(int candidate) {
    return Counted(gm().HireTeam(candidate), &tally_.hires);
}

bool Autoplayer::UpgradeEmployee(int place) {
    return Counted(gm().BuyTeamUpgrade(place), nullptr);
}

bool Autoplayer::BuyShare(int company, int tier) {
    return Counted(gm().BuyShare(company, tier), &tally_.shares);
}

bool Autoplayer::PromoteProject(int tier) {
    return Counted(gm().BuyAdCampaign(tier), &tally_.campaigns);
}

bool Autoplayer::PromoteFans(int tier) {
    if (!gm().IsFanCampaignOpen()) return false;  // the panel is not shown yet
    return Counted(gm().BuyFanCampaign(tier), &tally_.campaigns);
}

bool Autoplayer::SkipRunningJob() {
    return Counted(gm().SkipRunningJob(), &tally_.skips);
}

// Act tries this at each decision once the tutorial is over, without checking whether the quest is
// finished. It counts as a completed quest only when the manager answers Done.
bool Autoplayer::CompleteQuest() {
    GameManager& m = gm();
    const auto& p = m.Model().player_info;
    if (TutorialBefore(p, Step::Courses)) return false;
    return Counted(m.CollectQuestReward(), &tally_.quests);
}

// Copies just the six choices and leaves the other fields at their defaults. Price and
// StartProject both build on it, so the price is asked for the same choices that are bought.
ProjectInfo Autoplayer::ProjectPlan::Project() const {
    ProjectInfo p;
    p.project_type = type;
    p.project_platform = platform;
    p.project_genre = genre;
    p.project_theme = theme;
    p.project_tech = tech;
    p.project_other = other;
    return p;
}

bool Autoplayer::StartProject(const ProjectPlan& plan) {
    GameManager& m = gm();
    // The wizard lists only opened items and themes made for the type.
    const auto& db = m.Database();
    // The order has to match the category numbers of the database: 0 platform, 1 genre, 2 tech, 3
    // other. The planning methods fill their picks in the same order.
    const int picks[4] = {plan.platform, plan.genre, plan.tech, plan.other};
    for (int category = 0; category < 4; ++category) {
        const auto& list = db.Category(category);
        const int item = picks[category];
        // The bounds are tested before the list is indexed, so a plan that was never filled in is
        // refused rather than read out of range.
        if (item < 0 || item >= static_cast<int>(list.size()) || !Opened(category, item))
            return false;
        const auto& d = list[static_cast<std::size_t>(item)];
        if (!ForType(d.for_games, d.for_apps, plan.type)) return false;
    }
    if (plan.theme < 0 || plan.theme >= static_cast<int>(db.Themes.size())) return false;
    const auto& theme = db.Themes[static_cast<std::size_t>(plan.theme)];
    if (!ForType(theme.for_games, theme.for_apps, plan.type)) return false;

    ProjectInfo p = plan.Project();
    p.steps_to_review = 1;
    p.is_released = false;
    p.project_logo = 0;
    // The tally counts finished projects, so the one started now gets the next number: after two
    // finished projects this is "Project 3".
    p.project_name = "Project " + std::to_string(tally_.projects + 1);
    return Counted(m.BuyProject(p), nullptr);
}

double Autoplayer::ProjectPlan::Price(const GameManager& gm) const {
    return gm.GetProjectPrice(Project());
}

// ---------------------------------------------------------------- the policy

void Autoplayer::Act() {
    // One decision, in a fixed order. goal_ has to be set before CareForPC, StartSomeWork and
    // Invest, which all subtract it from what they may spend. Needs come before work, so a player
    // just sent to sleep, chat or play starts no work.
    Attach();
    ++decisions_;
    if (gm().Model().player_info.tutorial_launched) {
        TutorialStep();
        return;
    }
    // A person sees the bot most times it comes by, not every time.
    if (policy_ == Policy::Optimal || Chance(0.7f)) CollectBotBonus();
    CompleteQuest();
    // Money kept for the next big purchase; now and then the player spends anyway.
    goal_ = Chance(0.2f) ? 0 : SavingsGoal();
    CareForPC();
    CareForNeeds();
    StartSomeWork();
    Invest();
    ConsiderLegacy();
}

// Handles needs in order of urgency and starts at most one activity. Sleeping and chatting return
// at once, because a later bar visit would open the map and end them. A matching quest raises the
// level below which a need is served.
void Autoplayer::CareForNeeds() {
    GameManager& m = gm();
    const auto& p = m.Model().player_info;
    if (p.is_sleep || p.is_chating || p.is_playing) return;
    const std::string quest = QuestType();
    const int lowest = std::min({p.happy, p.eat, p.sleep, p.heal, p.communication});

    const auto& energizers = m.Shop().Energizers;
    // Below 15 an energizer is bought as long as 25 rockets remain after it. Below 30 it takes at
    // least 150 rockets and a 30 percent chance, so rockets are not drained by mild shortages.
    if ((lowest < 15 && m.GetDiamonds() >= energizers[1].rockets + 25) ||
        (lowest < 30 && m.GetDiamonds() >= 150 && Chance(0.3f))) {
        BuyEnergizer(1);
        return;
    }
    if (quest == "energizers_used" && m.GetDiamonds() >= energizers[2].rockets) BuyEnergizer(2);

    if (p.sleep < 25 || (quest == "sleep_purchased" && p.sleep < 85)) {
        m.GoToSleep();
        return;
    }
    // Food: the card that costs least for what it fills, a few in a row; now and then any.
    for (int bought = 0; bought < 3; ++bought) {
        // Eating starts below 65 and, once begun, goes on up to 80, with three cards at most. For
        // instance, from 50 a card adding 20 gives 70, so a second is bought; that gives 90 and
        // the loop ends.
        const int eat = gm().Model().player_info.eat;
        if (!(eat < 65 || (quest == "eat_purchased" && eat < 90)) && !(bought > 0 && eat < 80))
            break;
        const int want = 100 - eat;
        int best = -1;
        double best_cost = 0;
        std::vector<int> affordable;
        for (std::size_t i = 0; i < m.Shop().Fridge.size(); ++i) {
            const auto& f = m.Shop().Fridge[i];
            if (p.level < f.RequiredLevel || f.MoneyNeed > m.GetMoney()) continue;
            affordable.push_back(static_cast<int>(i));
            // Price per point really gained, because filling beyond 100 is wasted. At 60 only 40
            // points are wanted, so a card that adds 50 for 80 counts as 2 a point and beats one
            // adding 20 for 60, at 3. The floor of 1 avoids division by zero.
            const double cost = f.MoneyNeed / std::max(1, std::min(f.FoodAdds, want));
            if (best < 0 || cost < best_cost) {
                best = static_cast<int>(i);
                best_cost = cost;
            }
        }
        // Past this line best is a valid index, since the first affordable card has set it.
        if (affordable.empty()) break;
        if (Chance(0.15f))
            best = affordable[static_cast<std::size_t>(
                random_.Range(0, static_cast<int>(affordable.size())))];
        if (!BuyFridgeItem(static_cast<std::size_t>(best))) break;
    }
    const double spare = m.GetMoney() - Reserve();
    const auto& q = gm().Model().player_info;
    const auto& bar = m.Shop().Bar;
    // Cards are addressed by position: 3 is bought for heal, 1 for communication and 2 for happy.
    // Reordering the bar's list would change what this method buys.
    if ((q.heal < 55 || (quest == "heal_purchased" && q.heal < 90)) && spare > bar[3].price) {
        BuyBarElement(3);
    }
    // The quest is served with a random card, so the money has to cover the dearest one for any
    // draw to be affordable. The list must not be empty, as the result is dereferenced.
    const auto dearest = std::max_element(
        bar.begin(), bar.end(), [](const auto& a, const auto& b) { return a.price < b.price; });
    if (quest == "bar_item_purchased" && m.GetMoney() >= dearest->price)
        BuyBarElement(random_.Range(0, static_cast<int>(bar.size())));

    const auto& r = gm().Model().player_info;
    if (r.communication < 50 || (quest == "comm_purchased" && r.communication < 90)) {
        // The bar is used when its price is under a twentieth of the spare money, and then half
        // the time. Otherwise the player chats, which takes time instead of money.
        if (spare > 20 * bar[1].price && Chance(0.5f)) {
            BuyBarElement(1);
        } else {
            m.GoToChat();
            return;
        }
    }
    const auto& s = gm().Model().player_info;
    if (s.happy < 50 || (quest == "happy_purchased" && s.happy < 90)) {
        if (spare > 20 * bar[2].price && Chance(0.5f)) {
            BuyBarElement(2);
        } else {
            m.GoToPlay();
        }
    }
}

// Repair comes before everything else and ends the call. Then each part may move up one step, and
// last a tune is considered, with the money left after the parts.
void Autoplayer::CareForPC() {
    GameManager& m = gm();
    const auto& room = m.Model().room_state;
    const int level = m.Model().player_info.level;
    if (room.is_damaged) {
        RepairPC();
        return;
    }
    const std::string quest = QuestType();
    const double spare = m.GetMoney() - Reserve() - goal_;
    // Parts one step at a time, when they cost a fraction of what is spare.
    for (const bool monitor : {false, true}) {
        const auto& parts = monitor ? m.Database().PC_Monitors : m.Database().PC_Blocks;
        // A part not bought yet is -1, so its next step is index 0. Past the last part the index
        // equals the list's size and the slot is skipped.
        const int next = (monitor ? room.pc_monitor : room.pc_box) + 1;
        if (next >= static_cast<int>(parts.size())) continue;
        const auto& part = parts[static_cast<std::size_t>(next)];
        if (part.need_level > level) continue;
        if (part.price * 2 <= spare || (quest == "pc_upgraded" && part.price <= spare))
            BuyPCPart(monitor, next);
    }
    const double price = m.GetTunePrice();
    const int chance = m.GetTuneChance();
    // Enough must stay for the repair a failure would cost (at most today's), or the PC
    // stays broken.
    const bool can_recover = m.GetMoney() - price >= m.GetRepairPrice() + 2000;
    // A failed tune breaks the PC, so the broken and fixed quests are served by tuning as well.
    // Without such a quest the chance must be at least 60, the price a tenth of the spare money,
    // and a 5 percent draw must succeed.
    const bool quest_wants = quest == "pc_tuned" || quest == "pc_broken" || quest == "pc_fixed";
    if (can_recover &&
        ((quest_wants && chance > 0) || (chance >= 60 && price * 10 <= spare && Chance(0.05f)))) {
        TunePC();
    }
}

// Collects what can be started now, draws one kind by weight and starts it. While work is already
// running, the only thing considered is skipping it. LeaveAndComeBack also calls this, so that a
// job runs during the absence.
void Autoplayer::StartSomeWork() {
    GameManager& m = gm();
    const auto& model = m.Model();
    const std::string quest = QuestType();
    if (model.work_info.work_started) {
        const double rockets = m.GetDiamonds();
        if (quest == "work_speedup" || (rockets > 150 && Chance(0.004f))) SkipRunningJob();
        return;
    }
    const auto& p = model.player_info;
    if (p.is_sleep || p.is_chating || p.is_playing) return;
    const double spare = m.GetMoney() - Reserve() - goal_;

    // The choices the office offers now, each with a weight.
    std::vector<std::pair<int, int>> options;  // kind, weight
    enum { kContract, kCourse, kResearch, kProject };
    if (!model.work_info.available_contracts.empty()) {
        // A kind that serves the quest weighs 30. With the plain weights of 6, 2, 3 and 4 a
        // contract is drawn in 6 cases of 15; with a contract quest in 30 of 39.
        options.push_back(
            {kContract, quest == "contract_complete" || quest == "money_earn" ? 30 : 6});
    }
    std::vector<std::size_t> courses;
    const auto& shop_courses = m.Shop().Courses;
    for (std::size_t i = 0; i < shop_courses.size(); ++i) {
        // A state of Done marks a card that can be bought now, level and other conditions
        // included. Price is still compared with spare, which leaves out the reserve and the
        // savings goal.
        const Offer o = m.GetOffer(OfferKind::Course, static_cast<int>(i));
        if (o.state == Purchase::Done && o.price <= spare) courses.push_back(i);
    }
    if (!courses.empty()) {
        options.push_back(
            {kCourse, quest == "education_complete" || quest == "add_player_perk" ? 30 : 2});
    }
    std::vector<std::pair<int, int>> research;
    for (int category = 0; category < 4; ++category) {
        const auto& list = m.Database().Category(category);
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            const Offer o = m.GetOffer(GameManager::ResearchOffer(category), i);
            if (o.state == Purchase::Done && o.price <= spare) research.push_back({category, i});
        }
    }
    std::pair<int, int> wished{-1, -1};
    // The Screen policy alone looks for research that its reviews point to. If it finds some,
    // research gets the weight of a quest, and wished holds the card to buy.
    const bool wish = policy_ == Policy::Screen && WantedResearch(research, wished);
    if (!research.empty()) {
        options.push_back(
            {kResearch, quest == "research_complete" || quest == "rpoints_taked" || wish ? 30 : 3});
    }
    ProjectPlan plan;
    // The order matters: PlanProject fills the plan that Price then reads. goal_ is added back
    // because a project is itself one of the things being saved for, so just the reserve is kept.
    if (!model.project.is_released && PlanProject(plan) && plan.Price(m) <= spare + goal_) {
        options.push_back(
            {kProject, quest == "project_complete" || quest == "ads_launched" ? 30 : 4});
    }
    if (options.empty()) return;

    int total = 0;
    for (const auto& o : options) total += o.second;
    // Walks the weights until the roll falls inside one. With 6 for a contract and 2 for a course,
    // a roll of 7 passes the contract, leaves 1, and picks the course.
    int roll = random_.Range(0, total);
    int kind = options.back().first;
    for (const auto& o : options) {
        if (roll < o.second) {
            kind = o.first;
            break;
        }
        roll -= o.second;
    }

    switch (kind) {
        case kContract: {
            // The best pay among offers that can be done before their deadline.
            const auto& offers = model.work_info.available_contracts;
            // Work done per tick: 1 to begin with, plus the power of every hired member who is not
            // in_otpusk. The player's perk for each need is added below for each offer.
            int per_tick = 1;
            for (const auto& member : model.team.members)
                if (member.has_employer && !member.in_otpusk) per_tick += member.power;
            int best = -1;
            double best_pay = -1;
            for (std::size_t i = 0; i < offers.size(); ++i) {
                const auto& o = offers[i];
                int size = 0, speed = per_tick;
                for (const auto& need : o.contractType.Needs) {
                    size += need.NeedValue * o.contractValue;
                    const auto perk = static_cast<std::size_t>(need.perkID);
                    if (perk < m.Database().PerksDB.size())
                        speed += m.GetPlayerPerk(m.Database().PerksDB[perk].Code);
                }
                // About forty working ticks a day, once needs are cared for.
                const double days = static_cast<double>(size) / std::max(1, speed) / 40.0;
                // Of the offers that fit their deadline the best paid wins. A size of 1200 at a
                // speed of 15 is 80 ticks, so 2 days, and fits a deadline of 2 or more.
                if (days <= o.contractDeadline && o.moneyAdds > best_pay) {
                    best_pay = o.moneyAdds;
                    best = static_cast<int>(i);
                }
            }
            // If nothing can be done in time, or in one case of ten anyway, any offer is taken.
            // This also keeps best from staying at -1.
            if (best < 0 || Chance(0.1f)) best = random_.Range(0, static_cast<int>(offers.size()));
            TakeContract(best);
            break;
        }
        case kCourse: {
            // The newest course for the level, now and then any.
            std::size_t pick = courses[static_cast<std::size_t>(
                random_.Range(0, static_cast<int>(courses.size())))];
            // In six cases of ten the random pick gives way to the course with the highest
            // required level. Among equals a later one replaces it with a 30 percent chance;
            // otherwise the random pick stands.
            if (Chance(0.6f)) {
                for (const std::size_t i : courses)
                    if (shop_courses[i].LevelNeed > shop_courses[pick].LevelNeed ||
                        (shop_courses[i].LevelNeed == shop_courses[pick].LevelNeed && Chance(0.3f)))
                        pick = i;
            }
            BuyCourse(pick);
            break;
        }
        case kResearch: {
            if (wish) {
                BuyResearch(wished.first, wished.second);
                break;
            }
            // Categories the project wizard still lacks come first.
            std::vector<std::pair<int, int>> wanted;
            // Keeps research in categories that have no entry in the research list at all. A
            // project needs an opened item in each of the four, so one empty category blocks every
            // plan.
            for (const auto& r : research) {
                bool any = false;
                for (const auto& o : model.research.list) any = any || o.category_id == r.first;
                if (!any) wanted.push_back(r);
            }
            const auto& from = wanted.empty() ? research : wanted;
            const auto pick =
                from[static_cast<std::size_t>(random_.Range(0, static_cast<int>(from.size())))];
            BuyResearch(pick.first, pick.second);
            break;
        }
        case kProject:
            // With no trend report, or one older than six days, a new one may be bought first. The
            // money must cover the plan plus four times the report's price.
            if (model.trands.my.update_day == -1 ||
                model.player_info.day_number - model.trands.my.update_day > 6) {
                if (spare + goal_ > plan.Price(m) + 4 * m.Shop().TrendReport.price &&
                    Chance(0.5f)) {
                    BuyConsultingUpdate();
                    // Planned again so that the choices can use the new report. The plan is
                    // written to only when planning succeeds, so a failure here leaves the earlier
                    // one intact.
                    PlanProject(plan);
                }
            }
            // The theme becomes the favourite only after the project was really bought. From then
            // on it scores higher in PlanProjectFromScreen and lets WantedResearch make
            // suggestions.
            if (StartProject(plan) && policy_ == Policy::Screen) favourite_theme_ = plan.theme;
            break;
        default:
            break;
    }
}

// The lowest price among businesses not owned, offices the level allows, and a project if none is
// on sale. 0 means that there is nothing to save for. PlanProject draws at random, so the goal may
// differ from one decision to the next.
double Autoplayer::SavingsGoal() {
    const GameManager& m = gm();
    const auto& model = m.Model();
    double goal = 0;
    auto consider = [&goal](double price) {
        if (goal == 0 || price < goal) goal = price;
    };
    const auto& businesses = m.Shop().Businesses;
    for (std::size_t b = 0; b < businesses.size(); ++b)
        if (!m.IsBusinessOwned(static_cast<int>(b))) consider(businesses[b].price);
    const auto& offices = m.Shop().Offices;
    for (std::size_t o = 0; o < offices.size(); ++o) {
        if (!m.IsOfficeOwned(static_cast<int>(o)) &&
            model.player_info.level >= offices[o].level_need)
            consider(offices[o].price);
    }
    ProjectPlan plan;
    if (!model.project.is_released && PlanProject(plan)) consider(plan.Price(m));
    return goal;
}

// Fills plan and returns true, or returns false and leaves it untouched when neither type has a
// usable item in every category. Under the Optimal policy it reads the theme's ideal choices
// straight from the database; the Screen policy goes by lessons from reviews.
bool Autoplayer::PlanProject(ProjectPlan& plan) {
    if (policy_ == Policy::Screen) return PlanProjectFromScreen(plan);
    const GameManager& m = gm();
    const auto& db = m.Database();
    const auto& model = m.Model();
    const bool fresh_report = model.trands.my.update_day != -1 &&
                              model.player_info.day_number - model.trands.my.update_day <= 6;
    // Starts with a random type and falls back to the other one if the first cannot be completed.
    const int first_type = random_.Range(0, 2);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int type = (first_type + attempt) % 2;
        std::vector<int> themes;
        for (int i = 0; i < static_cast<int>(db.Themes.size()); ++i) {
            const auto& t = db.Themes[static_cast<std::size_t>(i)];
            if (ForType(t.for_games, t.for_apps, type)) themes.push_back(i);
        }
        if (themes.empty()) continue;
        int theme =
            themes[static_cast<std::size_t>(random_.Range(0, static_cast<int>(themes.size())))];
        // A fresh report's popular theme replaces the random one, but only if it suits this type.
        if (fresh_report &&
            std::find(themes.begin(), themes.end(), model.trands.my.popular_theme) != themes.end())
            theme = model.trands.my.popular_theme;
        const auto& ideal = db.Themes[static_cast<std::size_t>(theme)];
        // Per category: the theme's ideal, else the reported trend, else any opened item.
        const int ideals[4] = {ideal.best_platform, ideal.best_genre, ideal.best_tech,
                               ideal.best_addon};
        // The -1 stands for tech, for which no trend is used here. Item numbers start at 0, so the
        // search below never finds it.
        const int trends[4] = {model.trands.my.popular_platform, model.trands.my.popular_genre, -1,
                               model.trands.my.popular_addon};
        int picks[4] = {-1, -1, -1, -1};
        bool complete = true;
        for (int category = 0; category < 4 && complete; ++category) {
            const auto& list = db.Category(category);
            std::vector<int> usable;
            for (int i = 0; i < static_cast<int>(list.size()); ++i) {
                const auto& d = list[static_cast<std::size_t>(i)];
                if (Opened(category, i) && ForType(d.for_games, d.for_apps, type))
                    usable.push_back(i);
            }
            if (usable.empty()) {
                complete = false;
                break;
            }
            auto has = [&](int i) {
                return std::find(usable.begin(), usable.end(), i) != usable.end();
            };
            if (has(ideals[category])) {
                picks[category] = ideals[category];
            } else if (fresh_report && has(trends[category])) {
                picks[category] = trends[category];
            } else {
                picks[category] = usable[static_cast<std::size_t>(
                    random_.Range(0, static_cast<int>(usable.size())))];
            }
        }
        if (!complete) continue;
        plan.type = type;
        plan.theme = theme;
        plan.platform = picks[0];
        plan.genre = picks[1];
        plan.tech = picks[2];
        plan.other = picks[3];
        return true;
    }
    return false;
}

namespace {

// The wizard's cards of one category for one kind of project: opened and made for it.
std::vector<int> Usable(const GameManager& m, int category, int type,
                        const std::function<bool(int, int)>& opened) {
    // Applies the same tests for opened items and matching type as StartProject, so a plan built
    // from these lists passes its checks.
    std::vector<int> usable;
    const auto& list = m.Database().Category(category);
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const auto& d = list[static_cast<std::size_t>(i)];
        if (opened(category, i) && ForType(d.for_games, d.for_apps, type)) usable.push_back(i);
    }
    return usable;
}

}  // namespace

// Scores every theme for both types and keeps the best plan. It uses what LessonOf reports, the
// player's own trend report and the favourite theme, but not the database's ideal choices, which
// the Optimal policy reads directly.
bool Autoplayer::PlanProjectFromScreen(ProjectPlan& plan) {
    const GameManager& m = gm();
    const auto& db = m.Database();
    const auto& model = m.Model();
    const TrandInfo& report = model.trands.my;
    const bool fresh_report =
        report.update_day != -1 && model.player_info.day_number - report.update_day <= kReportDays;
    const int trends[4] = {report.popular_platform, report.popular_genre, -1, report.popular_addon};
    const auto opened = [this](int category, int item) { return Opened(category, item); };

    bool found = false;
    double best_value = 0;
    for (int type = 0; type < 2; ++type) {
        std::vector<int> usable[4];
        bool complete = true;
        for (int category = 0; category < 4; ++category) {
            usable[category] = Usable(m, category, type, opened);
            complete = complete && !usable[category].empty();
        }
        if (!complete) continue;
        for (int theme = 0; theme < static_cast<int>(db.Themes.size()); ++theme) {
            const auto& t = db.Themes[static_cast<std::size_t>(theme)];
            if (!ForType(t.for_games, t.for_apps, type)) continue;
            int picks[4];
            // What the player expects of the project: a choice the reviews praised counts
            // most, one not tried yet is a hope, one they called wrong is nothing.
            double value = random_.Range(0.0f, 2.0f);
            for (int category = 0; category < 4; ++category) {
                std::vector<int> praised, untried;
                for (const int i : usable[category]) {
                    const int lesson = m.LessonOf(theme, category, i);
                    if (lesson > 0) praised.push_back(i);
                    if (lesson == 0) untried.push_back(i);
                }
                auto has = [](const std::vector<int>& v, int i) {
                    return std::find(v.begin(), v.end(), i) != v.end();
                };
                // Without a fresh report the trend is -1, which matches no pick, so the trend
                // bonus below cannot be given by accident.
                const int trend = fresh_report ? trends[category] : -1;
                if (!praised.empty()) {
                    // A praised item is taken even when the trend names another; it gets the trend
                    // bonus as well if they happen to agree.
                    picks[category] = praised.front();
                    value += 10;
                } else if (!untried.empty()) {
                    picks[category] = has(untried, trend)
                                          ? trend
                                          : untried[static_cast<std::size_t>(random_.Range(
                                                0, static_cast<int>(untried.size())))];
                    value += 2;
                } else {
                    const auto& all = usable[category];
                    picks[category] = has(all, trend) ? trend
                                                      : all[static_cast<std::size_t>(random_.Range(
                                                            0, static_cast<int>(all.size())))];
                }
                if (picks[category] == trend) value += 3;
            }
            if (fresh_report && theme == report.popular_theme) value += 6;
            // A person keeps to the theme they know.
            if (theme == favourite_theme_) value += 4;
            // A favourite theme with two praised and two untried picks scores at least 20 + 4 + 4
            // = 28. A new theme that is popular and follows all three trends reaches 8 + 9 + 6 =
            // 23, plus up to 2 at random, so the known theme wins.
            if (found && value <= best_value) continue;
            found = true;
            best_value = value;
            plan.type = type;
            plan.theme = theme;
            plan.platform = picks[0];
            plan.genre = picks[1];
            plan.tech = picks[2];
            plan.other = picks[3];
        }
    }
    return found;
}

bool Autoplayer::WantedResearch(const std::vector<std::pair<int, int>>& affordable,
                                std::pair<int, int>& pick) const {
    const GameManager& m = gm();
    // Theme and type come from the model's latest project, while favourite_theme_ only tells
    // whether this player has started one. pick is written only when the result is true.
    const int theme = m.Model().project.project_theme;
    const int type = m.Model().project.project_type;
    if (favourite_theme_ < 0 || affordable.empty()) return false;
    const auto opened = [this](int category, int item) { return Opened(category, item); };
    std::vector<std::pair<int, int>> wanted;
    for (int category = 0; category < 4; ++category) {
        // The reviews called every opened card of the category wrong for the theme.
        bool hopeless = true;
        // Stays true when the category has no usable card at all, so research is wanted there too.
        // A single card that was praised or not tried yet is enough to leave the category alone.
        for (const int i : Usable(m, category, type, opened))
            hopeless = hopeless && m.LessonOf(theme, category, i) < 0;
        if (!hopeless) continue;
        const auto& list = m.Database().Category(category);
        for (const auto& r : affordable) {
            const auto& d = list[static_cast<std::size_t>(r.second)];
            if (r.first == category && ForType(d.for_games, d.for_apps, type)) wanted.push_back(r);
        }
    }
    if (wanted.empty()) return false;
    // The cheapest first: the card does not say which one the theme wants.
    pick = *std::min_element(wanted.begin(), wanted.end(), [&m](const auto& a, const auto& b) {
        // Compares by points needed. On a tie min_element keeps the first, so the order of the
        // affordable list decides.
        return m.Database().Category(a.first)[static_cast<std::size_t>(a.second)].PointsNeed <
               m.Database().Category(b.first)[static_cast<std::size_t>(b.second)].PointsNeed;
    });
    return true;
}

// Works from the largest purchase down and returns after most of them, because spare and left are
// not recalculated after each one. With nothing to spare it goes on only for a hiring or
// advertising quest, which may dip into the reserve.
void Autoplayer::Invest() {
    GameManager& m = gm();
    const auto& model = m.Model();
    const std::string quest = QuestType();
    const double spare = m.GetMoney() - Reserve();
    if (spare <= 0 && quest != "team_hired" && quest != "ads_launched") return;

    const auto& businesses = m.Shop().Businesses;
    for (int b = 0; b < static_cast<int>(businesses.size()); ++b) {
        // Compared with the full spare sum, without subtracting goal_, because businesses and
        // offices are what the goal saves for.
        if (!m.IsBusinessOwned(b) && businesses[static_cast<std::size_t>(b)].price <= spare) {
            BuyBusiness(b);
            return;
        }
    }
    for (int o = 0; o < static_cast<int>(m.Shop().Offices.size()); ++o) {
        const auto& card = m.Shop().Offices[static_cast<std::size_t>(o)];
        if (!m.IsOfficeOwned(o) && model.player_info.level >= card.level_need &&
            m.GetOfficePrice(o) <= spare) {
            BuyOffice(o);
            return;
        }
    }

    // A hire the quest asks for with every desk taken: the weakest makes room.
    const auto& full = gm().Model().team;
    if (quest == "team_hired" && full.max_team > 0 && Occupied(full) >= full.max_team &&
        !full.available_team.empty()) {
        // This runs before the hiring below, which then finds the freed desk in the same call.
        const int weakest = Weakest(full);
        if (weakest >= 0) m.KickOutTeam(weakest);
    }

    // The team: the strongest candidate for his pay, while desks are free.
    const auto& team = gm().Model().team;
    if (!team.available_team.empty() && Occupied(team) < team.max_team) {
        int best = 0;
        for (int i = 1; i < static_cast<int>(team.available_team.size()); ++i) {
            const auto& c = team.available_team[static_cast<std::size_t>(i)];
            const auto& b = team.available_team[static_cast<std::size_t>(best)];
            // Power per unit of salary: 20 for 1000 beats 30 for 2000. The floor of 1.0 avoids
            // division by zero for an unpaid candidate.
            if (c.power / std::max(1.0, c.salary) > b.power / std::max(1.0, b.salary)) best = i;
        }
        const double salary = team.available_team[static_cast<std::size_t>(best)].salary;
        // The salary must fit four times into the spare money. For a hiring quest it is enough
        // that the money at hand covers it once, reserve included.
        if (salary * 4 <= spare || (quest == "team_hired" && salary <= m.GetMoney())) {
            HireCandidate(best);
        }
    }
    const auto& members = gm().Model().team.members;
    for (int i = 0; i < static_cast<int>(members.size()); ++i) {
        const auto& e = members[static_cast<std::size_t>(i)];
        if (!e.has_employer) continue;
        // The money is read anew for each employee, since an upgrade bought for the one before has
        // reduced it. The 2 percent chance spreads upgrades over many decisions.
        if (e.update_price * 8 <= m.GetMoney() - Reserve() - goal_ && Chance(0.02f))
            UpgradeEmployee(i);
        // Energy under a fifth of the maximum: with a maximum of 120 that means 23 or less.
        if (!e.in_otpusk && e.energy * 5 < e.energy_max && Chance(0.05f)) m.GoToHolliday(i);
    }
    // A full office now and then lets its weakest go for a better candidate.
    const auto& now = gm().Model().team;
    if (now.max_team > 0 && Occupied(now) >= now.max_team && !now.available_team.empty() &&
        Chance(0.002f)) {
        // Nobody is hired at this point; the free desk is filled by the hiring step above in a
        // later call, if a candidate is affordable then.
        const int weakest = Weakest(now);
        if (weakest >= 0) m.KickOutTeam(weakest);
    }

    // Recalculated because hires and upgrades have spent money since spare was taken. Unlike
    // spare, it also leaves out the savings goal, so the smaller purchases below do not eat into
    // it.
    const double left = m.GetMoney() - Reserve() - goal_;
    for (int tries = 0; tries < 2; ++tries) {
        const auto& shelf = m.Shop().RoomObjects;
        const int e = random_.Range(0, static_cast<int>(shelf.size()));
        if (!m.IsRoomObjectOwned(e) && shelf[static_cast<std::size_t>(e)].price * 3 <= left) {
            BuyStoreElement(e);
            return;
        }
    }

    if (gm().Model().project.is_released) {
        for (int tier = 2; tier >= 0; --tier) {
            const double price = m.GetCampaignPrice(false, tier);
            // For an advertising quest the highest tier that the money covers is bought at once.
            // Otherwise its price must fit five times into what is left, and a 10 percent draw
            // must succeed.
            if ((quest == "ads_launched" && price <= m.GetMoney()) ||
                (price * 5 <= left && Chance(0.1f))) {
                PromoteProject(tier);
                return;
            }
        }
    }
    if (m.IsFanCampaignOpen()) {
        for (int tier = 2; tier >= 0; --tier) {
            if (m.GetCampaignPrice(true, tier) * 6 <= left && Chance(0.005f)) {
                PromoteFans(tier);
                return;
            }
        }
    }

    // Shares: the largest slice of a random company that costs a twentieth of what is spare.
    const auto& companies = gm().Model().companies.list;
    if (!companies.empty() && Chance(0.1f)) {
        const int c = random_.Range(0, static_cast<int>(companies.size()));
        for (int tier = kShareTiers - 1; tier >= 0; --tier) {
            // With 100000 left, a slice may cost up to 5000. If even the lowest tier of the chosen
            // company is too dear, no share is bought in this decision.
            if (m.GetCompanyPrice(c, tier) * 20 <= left) {
                BuyShare(c, tier);
                return;
            }
        }
    }
}

}  // namespace quill
