// GameManager: the one long-lived owner of the model, every game rule, save storage, events.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/key_bindings.h"
#include "core/money_flows.h"
#include "core/offer.h"
#include "core/operations.h"
#include "core/purchase.h"
#include "core/save_storage.h"
#include "model/catalogue.h"
#include "model/game_model.h"
#include "model/shop.h"
#include "platform/platform.h"
#include "services/analytics.h"
#include "services/game_services.h"

namespace quill {

class LocalizationManager;
namespace services {
struct Services;
}

// What the manager needs of the scene system; the app adapts the engine's scene manager.
class SceneLoader {
  public:
    virtual ~SceneLoader() = default;
    virtual void LoadScene(const std::string& name) = 0;
    virtual std::string ActiveSceneName() const = 0;
};

// Every event the manager raises, listed once: the members, the tests' recorder and the
// scripts' event names all come from this list.
#define QUILL_GAME_EVENTS(X) \
    X(OnDiamondsChanged)     \
    X(OnMoneyChanged)        \
    X(OnExpChanged)          \
    X(OnLevelChanged)        \
    X(OnPlayerStateChanged)  \
    X(OnPlayerPerkChanged)   \
    X(OnPCDamageChanged)     \
    X(OnPCDetailsChanged)    \
    X(OnPCTuneChanged)       \
    X(OnDayChanged)          \
    X(OnPlayerSleep)         \
    X(OnPlayerChating)       \
    X(OnPlayerPlay)          \
    X(OnProjectStarted)      \
    X(OnProjectEnded)        \
    X(OnProjectProcess)      \
    X(OnReviewsCompleted)    \
    X(OnCompanyPurchased)    \
    X(OnResearchStarted)     \
    X(OnResearchEnded)       \
    X(OnResearchProcess)     \
    X(OnResPointsAdded)      \
    X(OnEducationStarted)    \
    X(OnEducationEnded)      \
    X(OnEducationProcess)    \
    X(OnTeamUpdated)         \
    X(OnTeamTaked)           \
    X(OnTeamLeaved)          \
    X(OnContractsUpdated)    \
    X(OnContractStarted)     \
    X(OnContractEnded)       \
    X(OnContractProcessed)   \
    X(OnRoomObjectsChanged)  \
    X(OnBoomboxChanged)      \
    X(OnLampChanged)

// How far a game has come: what a cloud copy is compared by, and what the player is shown.
struct GameProgress {
    int day = 0;
    int level = 1;
    double total_exp = 0;  // every level's experience so far
    double money = 0;
    std::string saved;  // the saved date as the game wrote it
    int careers = 0;    // studios sold: a later career is further along whatever its level
};

// A cloud copy that is not further along than this device's game waits for the player.
struct CloudChoice {
    GameProgress local;
    GameProgress cloud;
};

struct GameManagerSetup {
    std::filesystem::path assets;  // catalogue.json and shop.json are read from <assets>/data
    services::Services* services = nullptr;  // not owned; nullptr runs without services
    SceneLoader* scenes = nullptr;           // not owned; nullptr keeps a scene name only
    std::uint64_t seed = 1;
};

class GameManager final {
  public:
    // Loads the catalogue, the shop data, the settings and the saved game. Throws
    // CatalogueError when the shipped catalogue or shop breaks a rule: the game cannot start
    // without them.
    explicit GameManager(const GameManagerSetup& setup);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    static GameManager* Instance() { return instance; }
    // False for a second manager, which removed itself on creation.
    bool IsRegistered() const { return instance == this; }

    // ------------------------------------------------------------ lifecycle (game_manager.cpp)
    // Before the first frame: the video service and the reminder.
    void Start();
    // Every frame: pending scene loads, service results, and the day clock in "GameScene".
    void Update(float dt);
    void LoadGameLevel(const std::string& name);
    std::string ActiveSceneName() const;
    void OnApplicationResume();
    static const OperationTable& Operations();

    // ------------------------------------------------------------ save storage (save_storage.cpp)
    bool SaveConfigs(const std::filesystem::path& path, const std::string& data, bool encode);
    // Nothing when the file is missing; nothing with `error` set when it cannot be read.
    std::optional<std::string> LoadConfigs(const std::filesystem::path& path, bool encoded,
                                           std::string* error = nullptr);
    // Saves the game as of this call. Inside a save batch the write waits for the batch to
    // end (or for WritePendingSave), so several saves asked for within it write once.
    void SaveGame();
    // The write a batch holds back, now: at the end of a frame, before a scene change, quit,
    // a script's next command and a reload. Nothing when no save is due.
    void WritePendingSave();
    bool SavePending() const { return save_pending_; }
    // Why the last write of the saved game failed, or, where the folder is a copy in memory,
    // why its store refused the last copy; None once both succeed again. The office tells
    // the player while it is not None: the game plays on, but nothing reaches the disk.
    SaveFailure LastSaveFailure() const;
    // While one is alive, saves are held back; the last one to end writes them once, so a
    // composite action never writes a half-done state and never writes twice. The frame
    // loop holds one for as long as frames drive the manager.
    class SaveBatch final {
      public:
        explicit SaveBatch(GameManager& gm) : gm_(gm) { ++gm_.save_batches_; }
        ~SaveBatch() {
            if (--gm_.save_batches_ == 0) gm_.WritePendingSave();
        }
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

      private:
        GameManager& gm_;
    };
    void SaveSettings();
    void HandleLog(const std::string& message, const std::string& stack, engine::LogKind kind);

    static const std::filesystem::path& GameDataPath() { return _game_data_path; }
    static const std::filesystem::path& GameSettingsPath() { return _game_settings_path; }
    static const std::filesystem::path& GameLogPath() { return _game_log_path; }

    // ------------------------------------------------------------ export, import, backups
    // (save_transfer.cpp)
    struct SaveExport {
        bool ok = false;
        std::filesystem::path file;  // quillmoor-save-<date>.txt in the data folder
        std::string text;            // what the file holds, for the clipboard too
        std::string error;
    };
    // The game as of this call, written to its file.
    SaveExport ExportSave();
    // Why an import is not offered; Ready: the dialog shows PendingReplacement.
    enum class ImportCheck { Ready, Empty, NotASave, NewerVersion, Cut, Unreadable, NoFile };
    // The same checks as the save file's load; nothing changes until ConfirmReplacement.
    ImportCheck OfferImport(const std::string& text);
    // A relative path is taken from the data folder, where exports go.
    ImportCheck OfferImportFile(const std::filesystem::path& file);
    struct BackupEntry {
        std::filesystem::path file;
        std::string reason;     // play, away, import, restore
        bool readable = false;  // the same checks as the save file's load passed
        GameProgress progress;
    };
    // Newest first.
    std::vector<BackupEntry> ListBackups() const;
    // False when the file is not a readable backup.
    bool OfferRestore(const std::filesystem::path& file);
    // A game waiting for the player to confirm that it replaces this one.
    struct Replacement {
        bool restore = false;  // a backup, else an import
        GameProgress current;
        GameProgress offered;
    };
    const std::optional<Replacement>& PendingReplacement() const { return replacement_; }
    // The current game is kept as a backup first; false, with the offer still open, when it
    // cannot be.
    bool ConfirmReplacement();
    void CancelReplacement();
    // Before the time away is paid: a long absence keeps the game as it was left.
    void KeepAwayBackup(std::int64_t seconds_away);
    static std::filesystem::path BackupsFolder();
    // The most backups the folder keeps; the oldest goes first.
    static constexpr std::size_t kMaxBackups = 12;

    // ------------------------------------------------------------ needs (needs.cpp)
    int GetPlayerState(const std::string& state_name) const;
    void AddPlayerState(const std::string& state_name, int add_value, bool save_game);
    // 0 bad, 1 fair, 2 good.
    int GetGeneralPlayerState() const;
    void GoToSleep();
    void WakeUp();
    void GoToChat();
    void StopChat();
    void GoToPlay();
    void StopPlay();
    // A fridge card of the shop data.
    Purchase BuyFridgeItem(int item);

    // ------------------------------------------------------------ offers (offers.cpp)
    // What the card of `index` in the `kind` shop shows: the answer its purchase would give
    // now, which the purchase then gives.
    Offer GetOffer(OfferKind kind, int index) const;
    // The research shop of a category number (any past the technologies: the add-ons).
    static OfferKind ResearchOffer(int category);
    // Research opens at this level: its cards and its button are locked below it.
    static constexpr int kResearchLevel = 3;

    // ------------------------------------------------------------ currencies (currencies.cpp)
    double GetMoney() const;
    // Books the change to the flow of the innermost MoneyFlowScope alive (Other without one).
    void AddMoney(double new_currency, bool save_game);
    // Money in and out by flow since this manager started; not saved.
    const MoneyLedger& Ledger() const { return ledger_; }
    class MoneyFlowScope final {
      public:
        MoneyFlowScope(GameManager& gm, MoneyFlow flow) : gm_(gm), outer_(gm.money_flow_) {
            gm_.money_flow_ = flow;
        }
        ~MoneyFlowScope() { gm_.money_flow_ = outer_; }
        MoneyFlowScope(const MoneyFlowScope&) = delete;
        MoneyFlowScope& operator=(const MoneyFlowScope&) = delete;

      private:
        GameManager& gm_;
        MoneyFlow outer_;
    };
    // What AddMoney multiplies a gain by: 2 while the cat lives in the office, else 1, raised
    // by the legacy's money bonus.
    double GetMoneyGainFactor() const;
    // What AddExp multiplies a gain by: 2 while the boombox plays, else 1, raised by the
    // legacy's experience bonus.
    double GetExpGainFactor() const;
    double GetDiamonds() const;
    void AddDiamonds(double new_currency, bool save_game);
    double GetLevel() const;
    // The experience the current level needs before the next.
    double GetExpForNextLevel() const;
    // The experience the current level shows toward the next, within 0 and what it needs:
    // what lies past the threshold waits for the next gain's level-up, so until then the
    // level shows full.
    double GetExpTowardNextLevel() const;
    void AddExp(double new_exp, bool save_game);
    // Every level's experience so far and the current one's.
    static double TotalExp(const BasePlayer& player);

    // ------------------------------------------------------------ perks (perks.cpp)
    int GetPlayerPerk(const std::string& perk_name) const;
    void AddPlayerPerk(const std::string& perk_name, int add_value, bool save_game);

    // ------------------------------------------------------------ PC and room objects (pc.cpp)
    int GetPCState(bool is_power) const;
    bool GetPCDamageState() const;
    void SetPCDamageState(bool damage_state, bool save_game);
    void BuyPCDetail(bool is_monitor, int detail_index, bool save_game);
    // True when the tuning succeeded; a failure breaks the PC.
    bool TunePC(bool save_game);
    void FixPC(bool save_game);
    void AddRoomObject(int robj, bool save_game);
    // The mall's shelf, in AddRoomObject's order: boombox, lamp, cat, posters, stickers, vinyl.
    bool IsRoomObjectOwned(int robj) const;
    // The PC window's cards and the repair panel; each checks what its card shows first.
    Purchase BuyPCPart(bool is_monitor, int detail_index);
    double GetTunePrice() const;
    // The next tuning's chance to hold, in percent, never below 0.
    int GetTuneChance() const;
    // Done whether the tuning worked or broke the PC (GetPCDamageState tells which).
    Purchase BuyTuning();
    double GetRepairPrice() const;
    Purchase RepairPC();
    bool GetBoomBox() const;
    void SetBoomBox(bool new_boombox, bool save_game);
    bool GetLamp() const;
    void SetLampBox(bool new_lamp, bool save_game);

    // ------------------------------------------------------------ quests (quests.cpp)
    void UpdateQuestCounter(const std::string& quest_type, int add_counter, bool max = false,
                            bool save = false);
    void CompleteCurrentQuest();
    // The office's collect button: only a quest it offers, once its goal is reached.
    Purchase CollectQuestReward();
    // True for a quest the office offers: the chain's last entry never is.
    bool IsQuestOffered() const;

    // ------------------------------------------------------------ tutorial (tutorial.cpp)
    // The rules of leaving the current tutorial step: its report, its gifts, the advance and
    // the save. False when the step does not advance (it waits, or the tutorial is over).
    bool CompleteTutorialStep();
    // The first page's skip: every step left at once with its gifts, the tutorial ended.
    // False when no tutorial runs.
    bool SkipTutorial();

    // ------------------------------------------------------------ bonuses (bonuses.cpp)
    // The bonus bot's tap: returns the money it paid.
    double CollectBotBonus();
    void EndSpecialEvent(bool is_attack, bool won);

    // ------------------------------------------------------------ contracts (contracts.cpp)
    void GetContractsState();
    void TakeContract(int contractID);
    // Adds a tick's points; the tick that finds the bar full ends the job instead.
    void ProcessContract();
    void SkipContract(bool for_ads);

    // ------------------------------------------------------------ education (education.cpp)
    void StartEducation(const std::string& perk, int adds, int scores_need);
    void ProcessEducation();
    void SkipEducation(bool for_ads);
    // An education card of the shop data.
    Purchase BuyCourse(int course);

    // ------------------------------------------------------------ research (research.cpp)
    void AddResearchPoints(int points);
    void StartResearch(int category, int item);
    void ProcessResearch();
    void SkipResearch(bool for_ads);
    // A research card: pays its money and points, then starts the research.
    Purchase BuyResearch(int category, int item);
    // The research shop shows the next kResearchShown items of a category not yet opened, in
    // the catalogue's order, so a long list opens tier by tier.
    static constexpr int kResearchShown = 8;
    bool IsResearchOffered(int category, int item) const;

    // ------------------------------------------------------------ projects (projects.cpp)
    // The wizard's steps and what each choice adds to the project's price and points; the
    // value is the type for the type step and the chosen item's PointsNeed otherwise.
    enum ProjectStep {
        kProjectStepType,
        kProjectStepPlatform,
        kProjectStepGenre,
        kProjectStepTheme,
        kProjectStepTech,
        kProjectStepAddon
    };
    double GetProjectStepPrice(int step, int value) const;
    int GetProjectStepPoints(int step, int value) const;
    // The sums of a project's six choices.
    double GetProjectPrice(const ProjectInfo& project) const;
    int GetProjectPoints(const ProjectInfo& project) const;
    // The wizard's start button: prices the project itself, pays and starts it.
    Purchase BuyProject(const ProjectInfo& project);
    void StartProject(const ProjectInfo& project_info);
    void ProcessProject();
    void SkipProject(bool for_ads);
    void CloseProject();

    // ------------------------------------------------------------ sales (sales.cpp)
    void UpdateTrands();
    // The review on the first sales day, then the day's sales; closes the project at the end.
    void UpdateProjectRevenue();
    void UpdateFans();
    // What a review tells of each choice, in research category order (platform, genre,
    // technology, add-on): true where it suited the project's theme.
    std::array<bool, 4> ReviewVerdict(const ProjectInfo& project) const;
    // What the reviews so far told of an item for a theme: 1 suited, -1 did not, 0 not yet.
    int LessonOf(int theme, int category, int item) const;
    // The themes an item was seen to suit, in theme order.
    std::vector<int> ThemesSuitedBy(int category, int item) const;
    // Both return what the campaign added.
    double PromoteProject(int promote);
    double PromoteFans(int promote);
    double GetCampaignPrice(bool fans, int promote) const;
    // The least (or, `upper`, the most) installs or fans a campaign adds.
    double GetCampaignGain(bool fans, int promote, bool upper) const;
    bool IsFanCampaignOpen() const;
    // Ads need a project on sale; the fans panel is shown from IsFanCampaignOpen's level on.
    Purchase BuyAdCampaign(int promote);
    Purchase BuyFanCampaign(int promote);

    // ------------------------------------------------------------ skips (skips.cpp)
    // Rockets a whole skip costs: 0 contract, 1 course, 2 research, 3 project.
    double GetSkipPrice(int kind) const;
    // The skip dialog's rocket button, for the job running now.
    Purchase SkipRunningJob();

    // ------------------------------------------------------------ history (history.cpp)
    // Bounds the daily records: the oldest are thinned once there are too many.
    static void ThinDayRecords(std::vector<DayRecord>& days);

    // ------------------------------------------------------------ team (team.cpp)
    // Open once the tutorial has reached the team and the level is high enough; otherwise
    // which of the two still holds it back (the level is told first).
    enum class HiringGate { Open, Level, Tutorial };
    HiringGate GetHiringGate() const;
    void GetTeamState();
    void UpdateTeamSalary();
    void UpdateTeamMood();
    void TakeTeam(int current_team_id);
    void KickOutTeam(int member);
    void GoToHolliday(int member);
    void UpgradeTeam(int member);
    // The hire browser's and the employee card's buttons.
    Purchase HireTeam(int candidate);
    Purchase BuyTeamUpgrade(int member);

    // ------------------------------------------------------------ offices (offices.cpp)
    Purchase BuyOffice(int office);
    bool IsOfficeOwned(int office) const;
    // The desk of a team place: the places of the owned offices follow each other in office
    // order, so a place sits in the office that brought it. Room -1: no office has it.
    struct TeamDesk {
        int room = -1;  // as current_room counts: office k is room k + 1
        int desk = -1;  // within that office
    };
    TeamDesk TeamDeskOf(int place) const;
    // Room 0 is the starting room, 1 to 4 the offices 0 to 3; a room not owned is refused.
    void SwitchToOffice(int room);

    // ------------------------------------------------------------ legacy (legacy.cpp)
    // The lasting bonuses, in the shop data's order.
    enum class LegacyBonus { Money, Exp, Courses, Pc, Research, Capital, Candidates, Office };
    // The classes a character is created with.
    static constexpr int kPlayerClasses = 3;
    // The level and the office the shop data names are reached.
    bool CanSellStudio() const;
    // The sale's button is shown: the threshold is near, or a studio was sold before.
    bool IsLegacyOffered() const;
    // The money this career has earned: the lifetime total since it began.
    double CareerEarnings() const;
    // The legacy points a sale would bring now.
    int GetLegacyPointsForSale() const;
    // The career as the hall of fame would keep it if sold now.
    CareerSummary CurrentCareerSummary() const;
    // Locked below the threshold, changing nothing. Done: the career's summary goes to the
    // hall of fame, its points to the legacy, and a new career begins under the same name and
    // avatar (or those given; an empty name keeps the old), the tutorial behind it, all
    // written in one save.
    Purchase SellStudio();
    Purchase SellStudioAs(const std::string& name, int avatar);
    // The next level's price in points; 0 once the bonus has reached its last level or for
    // a key that is not a bonus.
    int GetLegacyPrice(const std::string& bonus) const;
    int GetLegacyLevel(const std::string& bonus) const;
    // NotOffered for an unknown key, Owned at the last level, NoPoints when short.
    Purchase BuyLegacy(const std::string& bonus);
    // The levels bought times what one level adds (0.3 for a money bonus of +30 %).
    double LegacyEffect(LegacyBonus bonus) const;
    // The office card's price, the first office's lowered by its bonus.
    double GetOfficePrice(int office) const;
    // A course card's work points, shortened by the courses bonus.
    int GetCourseWorkPoints(int course) const;
    // Offers and candidates each list gets beyond its draw.
    int ExtraCandidates() const;

    // ------------------------------------------------------------ the city (city.cpp)
    Purchase BuyBarElement(int element);
    Purchase BuyStoreElement(int element);
    Purchase BuyBusiness(int business);
    bool IsBusinessOwned(int business) const;
    Purchase BuyConsultingUpdate();
    Purchase BuyEnergizer(int energizer);

    // ------------------------------------------------------------ companies (companies.cpp)
    void UpdateCompanies();
    // Tier 0 is 0.1 %, tier 1 is 1 %, anything else 10 % of the capital.
    double GetCompanyPrice(int company, int value) const;
    void BuyCompany(int company, int value);
    // The investment confirmation: the share at today's price.
    Purchase BuyShare(int company, int value);
    // true: companies fully owned; false: companies the player holds any share of.
    int GetOwnedCompaniesNumber(bool full_owned) const;

    // ------------------------------------------------------------ statistics (stats.cpp)
    void SetPlayerGlobalStats(const std::string& state, double value);
    void UnlockFirstRunAchievement();
    void UnlockGrowthAchievement();
    void UnlockBusinessmanAchievement();
    void UnlockTraderAchievement();

    // ------------------------------------------------------------ game services
    // (game_services.cpp)
    void SignIn();
    void SignOut();
    // Both only when signed in. A write asked for while a read is on its way waits for it,
    // so it cannot send the cloud the model the read is about to replace.
    void LoadFromCloud();
    void SaveToCloud();
    // `for_saving` travels with the request that opened the slot: a later request never
    // changes what an earlier one does.
    void SavedGameOpened(services::RequestStatus status, const services::SavedGame& game,
                         bool for_saving);
    void SavedGameLoaded(services::RequestStatus status, const std::vector<std::uint8_t>& data);
    void SavedGameWritten(services::RequestStatus status, const services::SavedGame& game);
    // The JSON of `game_data` in UTF-8, and back.
    std::vector<std::uint8_t> ToBytes() const;
    static std::string FromBytes(const std::vector<std::uint8_t>& data);
    void ShowLeaderboards();
    void ShowAchievements();
    // False when no achievements window can open: no game services are configured.
    bool CanShowAchievements() const;
    static std::filesystem::path GooglePlayAuthPath();
    static std::filesystem::path BeforeCloudPath();
    // Where a cloud copy that cannot be read is kept before the next save fills the slot.
    static std::filesystem::path CloudUnreadablePath();
    static GameProgress ProgressOf(const GameModel& model);
    // Set while a cloud copy that is behind (or ahead in one way and behind in another) waits
    // for the player; nothing is written to the cloud slot meanwhile.
    const std::optional<CloudChoice>& PendingCloudChoice() const { return cloud_choice_; }
    // The player's answer: this device's game goes to the cloud, or the cloud copy replaces it
    // (the local game kept as the before-cloud file); either is saved at once.
    void KeepLocalGame();
    void UseCloudCopy();

    // ------------------------------------------------------------ analytics (analytics.cpp)
    void LogAchieveLevelEvent(const std::string& level);
    void LogCompleteRegistrationEvent(const std::string& registrationMethod);
    void LogCompleteTutorialEvent(const std::string& contentData, const std::string& contentId,
                                  bool success);
    void LogSpendCreditsEvent(const std::string& contentData, const std::string& contentId,
                              const std::string& contentType, double totalValue);
    void LogUnlockAchievementEvent(const std::string& description);
    void LogCharacterSelectedEvent(const std::string& character_skin);
    void LogProjectStarted(const std::string& project_name);
    void LogProjectEnded(const std::string& project_name);
    void LogWorkStarted(const std::string& work_id);
    void LogWorkEnded(const std::string& work_id);
    void LogEduStarted(const std::string& edu_id);
    void LogEduEnded(const std::string& edu_id);
    void LogResearchStarted(const std::string& research_id);
    void LogResearchEnded(const std::string& research_id);
    void LogAdsBoost();
    void LogRocketBoost();
    void LogDaysInGame(const std::string& days);
    void LogQuestComplete(const std::string& quest);

    // ------------------------------------------------------------ rewarded videos (ads.cpp)
    // The skip-by-video offer: a video is ready and none was watched to the end today.
    bool _IsSkipVideoOffered() const;

    // ------------------------------------------------------------ what scenes decide
    // (scene_fields.cpp) The fields scenes own and the menu's choices; none but CreatePlayer saves.
    void SetOnMap(bool on_map);
    void SetHasNewContracts(bool has_new);
    void SetPrivacyShown();
    void SetTutorialStep(int step);
    void SetMusic(bool on);
    void SetSounds(bool on);
    void SetLanguageId(int id);
    void SetQualityMode(int mode);
    // 0 grouped, 1 short (Notation); any other value is kept out.
    void SetNumberNotation(int notation);
    void SetFullscreen(bool on);
    // Where the desktop window was left, for the next start.
    void SetWindowPlacement(int x, int y, int width, int height);
    // The panels' size in percent: one of 100, 125 ... 200; any other value is kept out.
    void SetUiScale(int percent);
    // The chosen size, or 100 while none is chosen.
    int UiScale() const;
    // The size after `percent` in the settings' cycle, back to 100 after 200.
    static int NextUiScale(int percent);
    // The size a window of these pixels starts with: its canvas drawn at least as large as on
    // a 1080-line screen, so a small window's texts stay readable.
    static int DefaultUiScale(int width, int height);
    // 0 the warm need colours, 1 the colour-blind-safe ones; any other value is kept out.
    void SetNeedPalette(int palette);
    // (key_bindings.cpp) The player's hotkeys; each change is saved with the settings.
    RebindResult RebindKey(KeyAction action, int key);
    void ResetKeyBindings();
    // Classes 0 to 2; any other writes no perks, so the record keeps its defaults.
    void ApplyClassProfile(int classn);
    // The new character, its class's perks, the starting money and rockets, the cat, posters.
    void CreatePlayer(const std::string& name, int avatar, int classn);
    // The time away finished the running job: its bar is full and the next tick ends it.
    void FillRunningJob();
    // (offline_pay.cpp) The time since the game was last saved, in UTC, as the office pays it
    // when it opens; nothing when the save's date cannot be read.
    std::optional<std::int64_t> SecondsAway() const;
    // Before a time away is paid: false, and the payment is skipped, when the clock was set
    // back since the last one and the office has not been open a day since; true otherwise.
    bool ClaimAwayPay();
    // The instant of the model's last save (its local date for a save from before UTC stamps).
    static std::optional<std::int64_t> SavedUtcSeconds(const GameModel& model);

    // ------------------------------------------------------------ what scenes read
    // The saved game, the settings, the catalogue and the shop; changes go through operations.
    const GameModel& Model() const { return game_data; }
    const SettingsModel& Settings() const { return game_settings; }
    const GameDatas& Database() const { return game_database; }
    const ShopData& Shop() const { return game_shop_; }
    // Every draw of the game goes through this one generator.
    engine::Random& RandomDraws() { return random_; }
    static LocalizationManager* Locale() { return locale; }
    // ------------------------------------------------------------ events
#define QUILL_EVENT_MEMBER(name) Event name;
    QUILL_GAME_EVENTS(QUILL_EVENT_MEMBER)
#undef QUILL_EVENT_MEMBER

    // Calls `visit(name, event)` for every event, in the list's order.
    template <class Self, class Visitor>
    static void VisitEvents(Self& self, Visitor&& visit) {
#define QUILL_EVENT_VISIT(name) visit(#name, self.name);
        QUILL_GAME_EVENTS(QUILL_EVENT_VISIT)
#undef QUILL_EVENT_VISIT
    }

  private:
    friend struct ManagerAccess;

    // ------------------------------------------------------------ save storage (save_storage.cpp)
    void _InitializeSettings();
    // SaveConfigs with the write's result, for the saved game's own failure notice.
    engine::FileResult _WriteConfigs(const std::filesystem::path& path, const std::string& data,
                                     bool encode);
    void _InitializeLocalization();
    void _InitializeQuality();
    // Team places, companies, owned objects and every catalogue index a loaded model holds.
    void _RepairLoadedModel();
    // Every catalogue index the model holds is brought into range, one log line each.
    void _RepairIndices();

    // ------------------------------------------------------------ backups (save_transfer.cpp)
    // The session's play time, and a snapshot at each of its marks.
    void _CountPlayTime(float dt);
    // The current game into the backups folder, the oldest beyond the limit removed.
    bool _WriteBackup(const std::string& reason);
    // At start-up: the temporary files of interrupted snapshots and the backups past the cap.
    void _TidyBackups();

    // ------------------------------------------------------------ the day clock (day_clock.cpp)
    // One frame: the day clock, the state tick, then the trends.
    void _UpdateGameTime(float dt);
    void _StartNewDay();
    void _StateTick(float dt);

    // ------------------------------------------------------------ contracts (contracts.cpp)
    void _CompleteSkipContract(bool is_full_skip);

    // ------------------------------------------------------------ education (education.cpp)
    void _CompleteSkipEducation(bool is_full_skip);

    // ------------------------------------------------------------ research (research.cpp)
    void _CompleteSkipResearch(bool is_full_skip);

    // ------------------------------------------------------------ projects (projects.cpp)
    void _CompleteSkipProject(bool is_full_skip);

    // ------------------------------------------------------------ history (history.cpp)
    // The day just begun, after its income; once a day.
    void _RecordDay();
    // The project on sale as it closes.
    void _RecordClosedProject();
    // The review's word on each choice, kept for the wizard.
    void _RecordLessons(const ProjectInfo& project);
    // What a day's organic installs are multiplied by: the studio's level and team.
    float _ProjectReach() const;

    // ------------------------------------------------------------ legacy (legacy.cpp)
    // A new career's research points and first PC.
    void _ApplyStartingBonuses();
    // Every bonus level within the shop data's, the counts not negative, the hall of fame's
    // avatars in the catalogue.
    void _RepairLegacy();
    // (scene_fields.cpp) The new game's player: name, avatar, class perks, starting money and
    // rockets, the cat and the posters; nothing saved.
    void _SetUpNewPlayer(const std::string& name, int avatar, int classn);
    // (pc.cpp) The PC's power and graphics from the parts it holds.
    void _FitPCParts();

    // ------------------------------------------------------------ companies (companies.cpp)
    void _GenerateCompanies();
    // Generates the companies, or completes a generated list that has fewer than twenty.
    void _RepairCompanies();

    // ------------------------------------------------------------ statistics (stats.cpp)
    // The reports behind them; each does nothing when the service or the identifier is missing.
    void _UnlockAchievement(const std::string& key, const std::string& analytics_text);
    void _UnlockAchievementOnce(const std::string& key, const std::string& analytics_text);
    void _IncrementAchievement(const std::string& key, int goal, double value,
                               const std::string& analytics_text);
    void _ReportLeaderboard(const std::string& key, double counter,
                            const std::string& analytics_text);

    // ------------------------------------------------------------ game services
    // (game_services.cpp) Start-up: the platform activated, sign-in, analytics and attribution.
    void _StartServices();
    // Every frame: the results the services queued.
    void _PumpServices();
    void _OnSignInResult(bool success, const std::string& status);
    // A cloud copy is outside input: salvaged field by field and repaired like the local file.
    // A readable one further along replaces the local game, kept as the before-cloud file
    // first; any other that differs waits for the player's choice; an unreadable one is kept
    // as CloudUnreadablePath. False: not applied.
    bool _ApplyCloudCopy(const std::string& json);
    // The local game kept as the before-cloud file, then the copy in its place, repaired.
    bool _ReplaceWithCloudCopy(GameModel cloud);
    void _CloudReadFinished();

    // ------------------------------------------------------------ analytics (analytics.cpp)
    void _AnalyticsAppActive();

    // ------------------------------------------------------------ rewarded videos (ads.cpp)
    void _InitializeAds();
    void _ScheduleReminder();
    // A skip by video: remembers what the video grants and asks the service to show it.
    void _ShowRewardedVideo(const std::string& action);
    // The video service's notices.
    void _OnVideoReady(const std::string& placement);
    void _OnVideoStart(const std::string& placement);
    void _OnVideoFinish(const std::string& placement, bool watched_to_end);
    void _OnVideoError(const std::string& message);

    // ------------------------------------------------------------ state
    // The system's own fields, as it names them; ours follow, each ending in an underscore.
    static inline GameManager* instance = nullptr;
    static inline LocalizationManager* locale = nullptr;

    GameModel game_data;
    SettingsModel game_settings;
    GameDatas game_database;

    bool google_authenticated = false;
    bool _is_authentication_done = false;
    bool WITH_CLOUD = true;
    float states_update_timer = 4;
    int cycles_to_save = 3;
    bool is_saving = false;
    bool ads_is_ready = false;
    std::string ads_action;

    ShopData game_shop_;
    engine::Random random_;

    int cloud_reads_pending_ = 0;
    bool cloud_write_waiting_ = false;
    std::optional<CloudChoice> cloud_choice_;
    std::optional<GameModel> cloud_offer_;  // the copy the choice is about
    // Service answers hold a weak copy: one that arrives after this manager is gone is dropped.
    std::shared_ptr<char> services_alive_ = std::make_shared<char>();

    std::optional<Replacement> replacement_;
    std::optional<GameModel> replacement_model_;
    double session_play_seconds_ = 0;
    std::size_t next_backup_mark_ = 0;
    int save_batches_ = 0;
    MoneyFlow money_flow_ = MoneyFlow::Other;
    MoneyLedger ledger_;
    bool save_pending_ = false;
    SaveFailure save_failure_ = SaveFailure::None;
    // Kept between saves, so a save allocates nothing once the game has saved once.
    std::string save_json_;
    std::string save_file_text_;
    // The last save stamp written, and its time.
    std::string stamp_text_;
    std::int64_t stamp_seconds_ = 0;

    // Each rule group adds its script operations here (defined in its own file).
    static void _BindOperations(OperationTable& table);
    static void _BindStorageOperations(OperationTable& table);
    static void _BindTransferOperations(OperationTable& table);
    static void _BindAnalyticsOperations(OperationTable& table);
    static void _BindContractsOperations(OperationTable& table);
    static void _BindEducationOperations(OperationTable& table);
    static void _BindResearchOperations(OperationTable& table);
    static void _BindProjectsOperations(OperationTable& table);
    static void _BindSalesOperations(OperationTable& table);
    static void _BindAdsOperations(OperationTable& table);
    // The video listener holds a weak copy, so notices after the manager is gone do nothing.
    std::shared_ptr<int> ads_listener_alive_ = std::make_shared<int>(0);
    static void _BindDayClockOperations(OperationTable& table);
    static void _BindTeamOperations(OperationTable& table);
    static void _BindCompaniesOperations(OperationTable& table);
    static void _BindStatsOperations(OperationTable& table);
    static void _BindServicesOperations(OperationTable& table);
    static void _BindSceneFieldsOperations(OperationTable& table);

    // Steps of incremental achievements sent but not yet answered, so two reports in flight
    // never add up past a goal.
    std::map<std::string, int, std::less<>> achievement_steps_in_flight_;
    // Report callbacks hold a weak copy: an answer that arrives after this manager is gone
    // (a reload keeps the same services) is dropped.
    std::shared_ptr<char> report_token_ = std::make_shared<char>();
    static void _BindNeedsOperations(OperationTable& table);
    static void _BindCurrenciesOperations(OperationTable& table);
    static void _BindPerksOperations(OperationTable& table);
    static void _BindPCOperations(OperationTable& table);
    static void _BindQuestsOperations(OperationTable& table);
    static void _BindTutorialOperations(OperationTable& table);
    static void _BindBonusesOperations(OperationTable& table);
    static void _BindOfficesOperations(OperationTable& table);
    static void _BindCityOperations(OperationTable& table);
    static void _BindSkipsOperations(OperationTable& table);
    static void _BindLegacyOperations(OperationTable& table);

    // One analytics event and one attribution event; the attribution token is looked up in
    // the configuration by its key.
    void _Report(const std::string& event, const services::Parameters& params,
                 std::optional<double> value, const std::string& attribution_key,
                 const std::map<std::string, std::string>& attribution_params);
    // Whether an event would go anywhere: without services (the simulator, most tests) the
    // texts of a spend are not even written, since every purchase makes one.
    bool _Reporting() const {
        return services_ != nullptr;
    }
    void _StartAttribution();

    // Reads one encoded record file; an unreadable one is moved aside and the last good
    // backup is tried. False when neither gave a record.
    template <class T>
    // The file that was read (the save or its backup), or nothing; `fell_back` tells whether
    // some field kept its default instead of a value of the wrong type.
    std::optional<std::filesystem::path> _LoadRecordFile(const std::filesystem::path& path, T& out,
                                                         bool& fell_back);
    void _KeepBeforeRepair(const std::filesystem::path& path, const std::filesystem::path& read);
    void _QuarantineUnreadable(const std::filesystem::path& path, const std::string& reason);

    static inline std::filesystem::path _game_data_path;
    static inline std::filesystem::path _game_settings_path;
    static inline std::filesystem::path _game_log_path;

    services::Services* services_ = nullptr;
    SceneLoader* scenes_ = nullptr;
    std::string fallback_scene_;  // the active scene when no scene loader is given
    std::optional<std::string> pending_scene_;
    float pending_scene_wait_ = 0;
    engine::LogSubscription log_subscription_;
};

// The running game's manager, for scene code that reads it afresh each time.
inline GameManager& GM() {
    return *GameManager::Instance();
}

}  // namespace quill
