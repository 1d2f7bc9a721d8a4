// The saved game and the settings: plain records whose field names are the save file's keys.
#pragma once

#include <string>
#include <vector>

#include "model/record_json.h"

namespace quill {

// Describes the whole saved game as plain structs nested by value under GameModel, with
// SettingsModel as a separate root. Each struct names its saved members in QUILL_FIELDS, so a new
// field needs both a declaration and a place in that list. Since field names are the file's keys,
// renaming one, even to correct its spelling, changes the save format. The initial values describe
// a fresh record, and many numbers are positions in the catalogue lists, so reordering those lists
// changes what an existing save means.
struct PerksNeeds {
    int perkID = 0;
    int NeedValue = 0;
    QUILL_FIELDS(perkID, NeedValue)
};

// A contract type; also copied into every contract on offer.
struct ProductionDetail {
    // Position of the type in GameDatas::Components, which the catalogue check enforces; the
    // picture is found again through it.
    int index = 0;
    // GameDatas::ContractType fills this with the position plus one, so the type at index 2
    // carries 3.
    PictureRef DetailSprite;
    // The catalogue allows one to three needs for a type; a default record has none.
    std::vector<PerksNeeds> Needs;
    QUILL_FIELDS(index, DetailSprite, Needs)
};

// The type is held as a full copy, so a saved offer carries its own needs and does not have to
// read them from the catalogue.
struct ContractInfo {
    ProductionDetail contractType;
    int contractValue = 0;
    int contractDeadline = 0;
    double moneyAdds = 0;
    double expAdds = 0;
    QUILL_FIELDS(contractType, contractValue, contractDeadline, moneyAdds, expAdds)
};

struct BasePlayer {
    bool player_created = false;
    std::string name = "Player";
    int avatar = 0;
    double player_scores = 0;
    bool tutorial_launched = true;
    int tutorial_step = 0;
    double diamonds = 100;
    // A double counts whole units exactly up to 2^53, far beyond the 2,147,483,647 where a 32-bit
    // int ends.
    double money = 5000;
    int day_number = 0;
    float time = 0;
    int level = 1;
    double exp = 0;
    int happy = 100;
    int eat = 100;
    int sleep = 100;
    int heal = 100;
    int communication = 100;
    bool is_sleep = false;
    bool is_work = false;
    bool is_chating = false;
    bool is_playing = false;
    bool is_on_map = false;
    // The eight fields from here to games carry the names in kPerkCodes, in the same order, so
    // perkID 0 matches speed and perkID 2 matches design.
    int speed = 1;
    int development = 1;
    int design = 1;
    int art = 1;
    int marketing = 1;
    int management = 1;
    int apps = 1;
    int games = 1;
    int energizer_time = 0;
    QUILL_FIELDS(player_created, name, avatar, player_scores, tutorial_launched, tutorial_step,
                 diamonds, money, day_number, time, level, exp, happy, eat, sleep, heal,
                 communication, is_sleep, is_work, is_chating, is_playing, is_on_map, speed,
                 development, design, art, marketing, management, apps, games, energizer_time)
};

struct GameState {
    bool privacy_shown = false;
    bool welcome_shown = false;
    int latest_ads_day = 0;
    bool has_ads = true;
    bool has_beginner_pack = false;
    bool has_boombox = false;
    bool has_lamp = false;
    bool has_kitty = false;
    bool has_vinyl = false;
    bool has_stickers = false;
    bool has_posters = false;
    float special_time = 7200;
    std::string latest_date;
    double current_fans = 0;
    int latest_project_release_day = 0;
    int current_room = 0;
    bool office_0 = false;
    bool office_1 = false;
    bool office_2 = false;
    bool office_3 = false;
    // Ours, after the Part's: `latest_date` as seconds since 1970 in UTC (0: a save from before
    // it), so a change of time zone pays for no time; the office's play time over every
    // session, by the monotonic clock; that play time at the last payment for time away; and
    // whether the clock has been seen behind a save since then.
    double latest_date_utc = 0;
    double play_seconds = 0;
    double away_paid_at_play = 0;
    bool clock_set_back = false;
    QUILL_FIELDS(privacy_shown, welcome_shown, latest_ads_day, has_ads, has_beginner_pack,
                 has_boombox, has_lamp, has_kitty, has_vinyl, has_stickers, has_posters,
                 special_time, latest_date, current_fans, latest_project_release_day, current_room,
                 office_0, office_1, office_2, office_3, latest_date_utc, play_seconds,
                 away_paid_at_play, clock_set_back)
};

struct WorkState {
    bool has_new_contracts = false;
    int latest_generation_day = 0;
    std::vector<ContractInfo> available_contracts;
    bool work_started = false;
    // Four separate flags tell the kinds of work apart, and all are false in a fresh record. The
    // record itself does not keep them exclusive.
    bool is_contract = false;
    bool is_project = false;
    bool is_research = false;
    bool is_education = false;
    bool deadline_complete = true;
    double latest_money = 0;
    double latest_exp = 0;
    int contract_deadline = 0;
    // Held by value, so it stays intact when available_contracts is refilled or cleared.
    ContractInfo currentContract;
    std::vector<PerksNeeds> generatedContract;
    int current_points = 0;
    int max_points = 0;
    // Text, unlike the numeric perkID in PerksNeeds.
    std::string edu_perk;
    int edu_value = 0;
    // Read as in GameDatas::Category: 0 is Platforms, 1 Genres, 2 Techologies, anything else
    // Other. The default pair 0 and 0 is a real entry, the first platform, so it cannot stand for
    // "no research".
    int res_cat_id = 0;
    int res_item_id = 0;
    QUILL_FIELDS(has_new_contracts, latest_generation_day, available_contracts, work_started,
                 is_contract, is_project, is_research, is_education, deadline_complete,
                 latest_money, latest_exp, contract_deadline, currentContract, generatedContract,
                 current_points, max_points, edu_perk, edu_value, res_cat_id, res_item_id)
};

struct RoomObjectsStates {
    bool boomBox = false;
    bool lavaLamp = true;
    // Zero is already the first part in the catalogue, so -1 stands for none. The shop counts
    // parts at or below the installed index as owned: -1 owns nothing, 2 owns entries 0 to 2.
    int pc_box = -1;
    int pc_monitor = -1;
    int pc_power = 0;
    int pc_graphics = 0;
    int pc_tune = 0;
    bool is_damaged = false;
    QUILL_FIELDS(boomBox, lavaLamp, pc_box, pc_monitor, pc_power, pc_graphics, pc_tune, is_damaged)
};

struct QuestState {
    // Position in QuestsDB; -1 comes before the first quest, which the tutorial enters.
    int current_quest = -1;
    int cuest_counter = 0;
    QUILL_FIELDS(current_quest, cuest_counter)
};

struct BusinessStates {
    bool has_bar = false;
    bool has_store = false;
    bool has_consulting = false;
    QUILL_FIELDS(has_bar, has_store, has_consulting)
};

// The two ids together name one catalogue entry: category 1 with item 4 is Genres[4]. Inserting an
// item in the middle of a list would make saved entries point at its neighbours.
struct RI_Value {
    int category_id = 0;
    int item_id = 0;
    bool is_opened = false;
    int usage = 0;
    QUILL_FIELDS(category_id, item_id, is_opened, usage)
};

struct ResearchModel {
    int points = 0;
    std::vector<RI_Value> list;
    QUILL_FIELDS(points, list)
};

// Running totals; the field names are the quest types and the statistics keys.
struct player_stats {
    // The order differs from kQuestTypes, so totals and quest types can be matched by name but not
    // by position.
    double contract_complete = 0;
    double education_complete = 0;
    double research_complete = 0;
    double project_complete = 0;
    double day_ended = 0;
    double work_speedup = 0;
    double money_earn = 0;
    double eat_purchased = 0;
    double happy_purchased = 0;
    double sleep_purchased = 0;
    double heal_purchased = 0;
    double comm_purchased = 0;
    double add_player_perk = 0;
    double pc_upgraded = 0;
    double pc_tuned = 0;
    double pc_broken = 0;
    double pc_fixed = 0;
    double quests_complete = 0;
    double bar_item_purchased = 0;
    double level_up = 0;
    double bonuses_used = 0;
    double rpoints_taked = 0;
    double events_completed = 0;
    double team_hired = 0;
    double energizers_used = 0;
    double fights_complete = 0;
    double viruses_killed = 0;
    // Has no counterpart in kQuestTypes, so the catalogue check refuses a quest of this type.
    double wait_new_quests = 0;
    double ads_launched = 0;
    QUILL_FIELDS(contract_complete, education_complete, research_complete, project_complete,
                 day_ended, work_speedup, money_earn, eat_purchased, happy_purchased,
                 sleep_purchased, heal_purchased, comm_purchased, add_player_perk, pc_upgraded,
                 pc_tuned, pc_broken, pc_fixed, quests_complete, bar_item_purchased, level_up,
                 bonuses_used, rpoints_taked, events_completed, team_hired, energizers_used,
                 fights_complete, viruses_killed, wait_new_quests, ads_launched)
};

struct TeamMemeber {
    bool has_employer = false;
    std::string name;
    int skin = 0;
    int level = 1;
    double update_price = 0;
    double salary = 0;
    int power = 0;
    int energy = 0;
    int energy_max = 100;
    bool in_otpusk = false;
    QUILL_FIELDS(has_employer, name, skin, level, update_price, salary, power, energy, energy_max,
                 in_otpusk)
};

struct TeamInfo {
    int max_team = 0;
    std::vector<TeamMemeber> members;
    std::vector<TeamMemeber> available_team;
    // Separate from the field of the same name in WorkState; nesting keeps the two keys apart in
    // the save.
    int latest_generation_day = 0;
    QUILL_FIELDS(max_team, members, available_team, latest_generation_day)
};

struct TrandInfo {
    // Days start at 0 in BasePlayer::day_number, so -1 cannot be mistaken for a day that was
    // played.
    int update_day = -1;
    int popular_platform = 0;
    int popular_genre = 0;
    int popular_theme = 0;
    int popular_addon = 0;
    QUILL_FIELDS(update_day, popular_platform, popular_genre, popular_theme, popular_addon)
};

struct Trands {
    TrandInfo current;
    TrandInfo my;
    QUILL_FIELDS(current, my)
};

struct CompanyInfo {
    int company_logo = 0;
    bool my_company = false;
    std::string name;
    std::string ceo_name;
    double capital = 0;
    double profit = 0;
    double clients = 0;
    bool is_software = false;
    float my_percentage = 0;
    QUILL_FIELDS(company_logo, my_company, name, ceo_name, capital, profit, clients, is_software,
                 my_percentage)

    // The logo's picture, by the number the save already keeps for it.
    std::string LogoPicture() const { return "logo_" + std::to_string(company_logo); }
};

struct Companies {
    // Tells a list that was never made from one that is merely empty.
    bool generated = false;
    double payouts = 0;
    double payments = 0;
    std::vector<CompanyInfo> list;
    QUILL_FIELDS(generated, payouts, payments, list)
};

struct ProjectInfo {
    bool is_released = false;
    std::string project_name;
    int project_logo = 0;
    double project_price = 0;
    int project_points = 0;
    int project_score = 0;
    int project_reviews = 0;
    double project_installs = 0;
    double project_revenue = 0;
    int project_type = 0;
    // Zero is a valid entry in the catalogue lists, so these defaults do not show whether a choice
    // was made.
    int project_platform = 0;
    int project_genre = 0;
    int project_theme = 0;
    int project_tech = 0;
    int project_other = 0;
    int steps_to_review = 3;
    QUILL_FIELDS(is_released, project_name, project_logo, project_price, project_points,
                 project_score, project_reviews, project_installs, project_revenue, project_type,
                 project_platform, project_genre, project_theme, project_tech, project_other,
                 steps_to_review)
};

// One day of the player's road, kept for the statistics charts.
struct DayRecord {
    int day = 0;
    // The balance can fall through spending, so income comes from earned: 1200 one day and 1500
    // the next is an income of 300, even if money went down.
    double money = 0;
    double fans = 0;
    double earned = 0;  // everything earned since the start, so a day's income is a difference
    int level = 1;
    QUILL_FIELDS(day, money, fans, earned, level)
};
template <>
inline constexpr bool kTextKeptBetweenSaves<DayRecord> = true;

// A project as it left the shelves.
struct ReleasedProject {
    // Repeats values from ProjectInfo under shorter names, so the two records are copied field by
    // field. Being its own copy, it survives when GameModel::project is reused.
    std::string name;
    int type = 0;
    int logo = 0;
    int score = 0;
    int reviews = 0;
    double installs = 0;
    double revenue = 0;
    int release_day = 0;
    int close_day = 0;
    QUILL_FIELDS(name, type, logo, score, reviews, installs, revenue, release_day, close_day)
};
template <>
inline constexpr bool kTextKeptBetweenSaves<ReleasedProject> = true;

// What a review told about one choice of a project: whether it suited the project's theme.
// `category` is the research category (0 platform, 1 genre, 2 technology, 3 add-on).
struct ThemeLesson {
    int theme = 0;
    int category = 0;
    int item = 0;
    bool suited = false;
    QUILL_FIELDS(theme, category, item, suited)
};

// Optional in a save: games from before it load with an empty history.
struct GameHistory {
    std::vector<DayRecord> days;
    std::vector<ReleasedProject> projects;
    // One entry per theme, category and item, the latest review's word.
    std::vector<ThemeLesson> lessons;
    QUILL_FIELDS(days, projects, lessons)
};

// One finished career, as the hall of fame keeps it.
struct CareerSummary {
    int career = 1;  // counted from 1
    std::string name;
    int avatar = 0;
    int days = 0;
    int level = 1;
    double money_earned = 0;
    std::string best_project;
    int best_score = 0;
    double fans = 0;
    float best_share = 0;  // the largest share held of one company, in percent
    int legacy_earned = 0;
    QUILL_FIELDS(career, name, avatar, days, level, money_earned, best_project, best_score, fans,
                 best_share, legacy_earned)
};

// The levels bought of each lasting bonus, by the bonus's key in the shop data.
struct LegacyBonuses {
    int money = 0;
    int courses = 0;
    int pc = 0;
    int research = 0;
    int candidates = 0;
    int office = 0;
    int exp = 0;
    int capital = 0;
    QUILL_FIELDS(money, courses, pc, research, candidates, office, exp, capital)
};

// What outlives a sold studio. Optional in a save: games from before it load as a first
// career with no points.
struct LegacyState {
    int points = 0;
    int careers = 0;  // studios sold so far
    LegacyBonuses bonuses;
    std::vector<CareerSummary> hall_of_fame;
    // The lifetime money total when this career began, so a career's own earnings are a
    // difference, as the statistics keep counting across careers.
    double career_start_earned = 0;
    int player_class = 0;  // the class chosen at creation; a new career keeps its perks
    QUILL_FIELDS(points, careers, bonuses, hall_of_fame, career_start_earned, player_class)
};

struct GameModel {
    bool is_paused = false;
    GameState game_state;
    BasePlayer player_info;
    WorkState work_info;
    RoomObjectsStates room_state;
    QuestState quest_state;
    BusinessStates business;
    ResearchModel research;
    player_stats stats;
    TeamInfo team;
    Trands trands;
    Companies companies;
    ProjectInfo project;
    GameHistory history;
    LegacyState legacy;
    QUILL_FIELDS(is_paused, game_state, player_info, work_info, room_state, quest_state, business,
                 research, stats, team, trands, companies, project, history, legacy)
};

// A hotkey the player chose: the action's name and the key's code (SDL's keycode numbers).
struct KeyBinding {
    std::string action;
    int key = 0;
    QUILL_FIELDS(action, key)
};

struct SettingsModel {
    bool sounds = true;
    bool music = true;
    int current_language_id = -1;
    int quality_mode = -1;
    // 0: figures grouped as N0; 1: short notation (1.23 K ... Dc, then scientific).
    int number_notation = 0;
    // The desktop window as it was last left; a width of 0 is a window never opened.
    bool fullscreen = false;
    int window_x = 0;
    int window_y = 0;
    int window_width = 0;
    int window_height = 0;
    // Only the keys moved from their defaults; an older file without them plays the defaults.
    std::vector<KeyBinding> key_bindings;
    // The panels' size in percent, 100 to 200 in steps of 25; 0 until a window first opens
    // and picks one for its size.
    int ui_scale = 0;
    // The need indicators' colours: 0 the warm palette, 1 one told apart without red and green.
    int need_palette = 0;
    QUILL_FIELDS(sounds, music, current_language_id, quality_mode, number_notation, fullscreen,
                 window_x, window_y, window_width, window_height, key_bindings, ui_scale,
                 need_palette)
};

}  // namespace quill
