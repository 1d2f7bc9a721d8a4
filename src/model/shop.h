// The shop data: education courses, fridge food, office cards and the city's prices.
//
// assets/data/shop.json holds one object with these lists:
//
//   "Courses": one entry per education card, in card order
//     EduIndex    int     the course's text number: "PC_EDUCATION_HEAD_"/"PC_EDUCATION_DESC_" + it;
//                         equal to the entry's position
//     PerkItem    text    the perk the course raises ("speed" ... "games"); the list runs
//                         through the perks in their catalogue order, each at least once;
//                         the courses after that first round may teach any perk
//     PerkAdds    int     perk points gained (>= 1; also 20 experience per point)
//     ScoresNeed  int     job size in work points (>= 1)
//     Price       number  money price (>= 0)
//     LevelNeed   int     player level from which the card unlocks
//
//   "Fridge": one entry per food card
//     HeadlineText, DescText  text  string-table keys of the card's title and description
//     Icon        text    sprite name, unique in the list
//     RequiredLevel int   player level from which the card unlocks; at least one card
//                         unlocks at level 1 (the tutorial asks for a purchase)
//     MoneyNeed   number  price (>= 0)
//     FoodAdds    int     added to the "eat" need (>= 1)
//     MoodAdds    int     added to the "happy" need when above 0 (>= 0)
//
//   "Offices": exactly four office cards, office 0 to 3
//     office_id   int     equal to the entry's position
//     level_need  int     player level from which the card unlocks (non-decreasing)
//     price       number  money price (> 0)
//     team_places int     team places the office adds (>= 1; all four together fit the
//                         team's 14 desks)
//     exp         number  experience granted on purchase (>= 0)
//
//   "Bar": exactly four meals, in the order of the bar's buttons
//     need        text    the need the meal raises ("happy", "eat", "heal", "communication")
//     price       number  money price (> 0)
//
//   "Businesses": exactly three, the bar, the store and the consulting firm
//     price       number  money price (> 0)
//     exp         number  experience granted on purchase (>= 0)
//     income      number  money paid at every new day once owned (>= 0)
//
//   "RoomObjects": exactly six, the mall's boombox, lamp, cat, posters, stickers, vinyl player
//     price       number  money price (> 0)
//
//   "Energizers": exactly three, in the order of the energizer panel's buttons
//     adds        int     added to every need (>= 1)
//     rockets     number  rocket price (> 0)
//
//   "TrendReport": one object, the consulting firm's report
//     price       number  money price (> 0)
//     exp         number  experience granted on purchase (>= 0)
//
//   "Companies": exactly twenty investable companies, largest first (the position is also the
//                logo's number)
//     name, ceo   text    the company's name and its chief's, shown as written
//     capital     number  the company's worth at the start; a share's price is a part of it (> 0)
//     clients     number  its users at the start; the daily dividend is clients × U(0.005, 0.15)
//                         × k, k an integer 1..profit − 1 (>= 0)
//     profit      number  shown as revenue per user and the bound of k (>= 2)
//
//   "ProjectSales": one object, how far a released project reaches
//     reach_per_level_head  number  each day's organic installs are multiplied by
//                           1 + this × level × heads (heads: the player and each hired
//                           employee), so a hit earns with the studio's means (>= 0; 0 sells
//                           the review band's installs as they stand)
//
//   "Legacy": one object, selling the studio and the lasting bonuses it buys
//     level_need  int     player level from which the studio can be sold (>= 2)
//     office_need int     the office that must be owned as well (0 to 3)
//     points_unit number  the money a career earns for its first legacy point; the points
//                         are the cube root of the career's earnings in these units (> 0)
//     bonuses     list    exactly eight, in this order: "money", "exp", "courses", "pc",
//                         "research", "capital", "candidates", "office"; each with
//       key         text    the bonus's name, as BuyLegacy takes it
//       price       int     points the first level costs (>= 1)
//       growth      number  each further level costs this many times the one before (>= 1)
//       max_level   int     the last level; 0 for a bonus without an end (>= 0)
//       step        number  what one level adds (> 0): money: a share of every gain;
//                           exp: a share of every experience gain;
//                           courses: a share off a course's work points (all levels < 1);
//                           pc: a better first PC part; research: points at the start;
//                           capital: money at the start;
//                           candidates: offers and hires in each list; office: a share off
//                           the first office's price (all levels < 1)
//
// Missing keys keep the defaults below; unknown keys are ignored.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "model/catalogue.h"
#include "model/catalogue_loader.h"

namespace quill {

struct CourseEntry {
    int EduIndex = 0;
    std::string PerkItem;
    int PerkAdds = 0;
    int ScoresNeed = 0;
    double Price = 0;
    int LevelNeed = 0;
    QUILL_FIELDS(EduIndex, PerkItem, PerkAdds, ScoresNeed, Price, LevelNeed)
};

struct FridgeEntry {
    std::string HeadlineText;
    std::string DescText;
    SpriteName Icon;
    int RequiredLevel = 0;
    double MoneyNeed = 0;
    int FoodAdds = 0;
    int MoodAdds = 0;
    QUILL_FIELDS(HeadlineText, DescText, Icon, RequiredLevel, MoneyNeed, FoodAdds, MoodAdds)
};

struct OfficeEntry {
    int office_id = 0;
    int level_need = 0;
    double price = 0;
    int team_places = 0;
    double exp = 0;
    QUILL_FIELDS(office_id, level_need, price, team_places, exp)
};

struct BarEntry {
    std::string need;
    double price = 0;
    QUILL_FIELDS(need, price)
};

struct BusinessEntry {
    double price = 0;
    double exp = 0;
    double income = 0;
    QUILL_FIELDS(price, exp, income)
};

struct RoomObjectEntry {
    double price = 0;
    QUILL_FIELDS(price)
};

struct EnergizerEntry {
    int adds = 0;
    double rockets = 0;
    SpriteName Icon;  // in sprites/city
    QUILL_FIELDS(adds, rockets, Icon)
};

struct TrendReportEntry {
    double price = 0;
    double exp = 0;
    QUILL_FIELDS(price, exp)
};

struct CompanyEntry {
    std::string name;
    std::string ceo;
    double capital = 0;
    double clients = 0;
    double profit = 0;
    QUILL_FIELDS(name, ceo, capital, clients, profit)
};

struct ProjectSalesEntry {
    double reach_per_level_head = 0;
    QUILL_FIELDS(reach_per_level_head)
};

// The investment screen's fixed number of companies.
inline constexpr std::size_t kCompanies = 20;

struct LegacyBonusEntry {
    std::string key;
    int price = 1;
    double growth = 1;
    int max_level = 0;
    double step = 0;
    QUILL_FIELDS(key, price, growth, max_level, step)
};

struct LegacyEntry {
    int level_need = 30;
    int office_need = 3;
    double points_unit = 1000000;
    std::vector<LegacyBonusEntry> bonuses;
    QUILL_FIELDS(level_need, office_need, points_unit, bonuses)
};

// The lasting bonuses, in the shop data's order; each names a field of LegacyBonuses.
inline constexpr std::array<std::string_view, 8> kLegacyBonusKeys = {
    "money", "exp", "courses", "pc", "research", "capital", "candidates", "office"};

struct ShopData {
    std::vector<CourseEntry> Courses;
    std::vector<FridgeEntry> Fridge;
    std::vector<OfficeEntry> Offices;
    std::vector<BarEntry> Bar;
    std::vector<BusinessEntry> Businesses;
    std::vector<RoomObjectEntry> RoomObjects;
    std::vector<EnergizerEntry> Energizers;
    TrendReportEntry TrendReport;
    LegacyEntry Legacy;
    std::vector<CompanyEntry> Companies;
    ProjectSalesEntry ProjectSales;
    QUILL_FIELDS(Courses, Fridge, Offices, Bar, Businesses, RoomObjects, Energizers, TrendReport,
                 Legacy, Companies, ProjectSales)
};

// Desk slots of the team; the offices together may not promise more places than this.
inline constexpr int kTeamDesks = 14;

// Parses the shop text and checks it; throws CatalogueError naming the list, entry and rule.
ShopData LoadShop(std::string_view json_text);

void ValidateShop(const ShopData& shop);

}  // namespace quill
