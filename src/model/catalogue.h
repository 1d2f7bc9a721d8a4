// The designers' read-only catalogues, referenced from the saved game by index.
#pragma once

#include <string>
#include <vector>

#include "model/game_model.h"

namespace quill {

// Pictures in the catalogues are sprite names ("perk_speed"), drawn by the scenes.
using SpriteName = std::string;

struct PCDetail {
    SpriteName DetailSprite;
    std::string NameSTR;
    int power = 0;
    int graphics = 0;
    double price = 0;
    int need_level = 0;
    QUILL_FIELDS(DetailSprite, NameSTR, power, graphics, price, need_level)
};

struct PerkDetail {
    SpriteName DetailSprite;
    std::string Code;
    QUILL_FIELDS(DetailSprite, Code)
};

// A contract type as the designers write it; contracts carry it as a ProductionDetail.
struct ContractTypeDetail {
    int index = 0;
    SpriteName DetailSprite;
    std::vector<PerksNeeds> Needs;
    QUILL_FIELDS(index, DetailSprite, Needs)
};

struct ResearchDetail {
    std::string Name;
    bool NameFromLocale = false;
    SpriteName Icon;
    double MoneyNeed = 0;
    int PointsNeed = 0;
    bool for_games = false;
    bool for_apps = false;
    QUILL_FIELDS(Name, NameFromLocale, Icon, MoneyNeed, PointsNeed, for_games, for_apps)
};

struct ThemeDetail {
    bool for_games = false;
    bool for_apps = false;
    int best_platform = 0;
    int best_genre = 0;
    int best_addon = 0;
    int best_tech = 0;
    QUILL_FIELDS(for_games, for_apps, best_platform, best_genre, best_addon, best_tech)

    // A theme is known by its position, as its title "THEMES_PRJ<n>" is, so old catalogues
    // need no picture field.
    static SpriteName Picture(std::size_t index) { return "theme_" + std::to_string(index); }
};

struct QuestItem {
    std::string type;
    int counter_max = 0;
    double add_exp = 0;
    double add_money = 0;
    double add_rockets = 0;
    QUILL_FIELDS(type, counter_max, add_exp, add_money, add_rockets)
};

struct GameDatas {
    std::vector<SpriteName> PlayerAvatars;
    std::vector<PCDetail> PC_Monitors;
    std::vector<PCDetail> PC_Blocks;
    std::vector<PerkDetail> PerksDB;
    std::vector<ContractTypeDetail> Components;
    std::vector<ResearchDetail> Platforms;
    std::vector<ResearchDetail> Genres;
    std::vector<ResearchDetail> Techologies;
    std::vector<ThemeDetail> Themes;
    std::vector<ResearchDetail> Other;
    std::vector<QuestItem> QuestsDB;
    // The game's page, offered in the pause menu; empty offers nothing.
    std::string GamePageLink;
    QUILL_FIELDS(PlayerAvatars, PC_Monitors, PC_Blocks, PerksDB, Components, Platforms, Genres,
                 Techologies, Themes, Other, QuestsDB, GamePageLink)

    // The research category of a work slot or a finished item: 0..2 by number, any other
    // value the add-ons.
    const std::vector<ResearchDetail>& Category(int category_id) const {
        switch (category_id) {
            case 0:
                return Platforms;
            case 1:
                return Genres;
            case 2:
                return Techologies;
            default:
                return Other;
        }
    }

    // The saved form of a contract type; its picture is found again by `index`.
    ProductionDetail ContractType(std::size_t i) const {
        const ContractTypeDetail& c = Components.at(i);
        return ProductionDetail{c.index, PictureRef{static_cast<int>(i) + 1}, c.Needs};
    }
};

}  // namespace quill
