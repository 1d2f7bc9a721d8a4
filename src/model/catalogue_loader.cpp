// Catalogue checks: every index the rules take from the catalogue must land inside it.
#include "model/catalogue_loader.h"

#include <algorithm>
#include <map>

#include "model/record_json.h"

namespace quill {

namespace {

// Turns the catalogue text into GameDatas and refuses it at the first broken rule. LoadCatalogue
// parses, then ValidateCatalogue walks the lists one by one through the Check functions, which
// report by throwing from Fail. Sprite and name duplicates are looked for within one list, while
// contract needs and themes are also checked against the lists they point into. No state outlives
// a call, so a catalogue can be validated repeatedly.
[[noreturn]] void Fail(const std::string& where, const std::string& rule) {
    throw CatalogueError(where + ": " + rule);
}

// Gives the zero-based place used in messages: list "Components" and 3 become "Components[3]".
std::string At(std::string_view list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

std::string Quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    out += s;
    out += '"';
    return out;
}

// There is no entry to point at here, so the message names the list alone, as in "Genres: empty
// list".
template <class T>
void NotEmpty(std::string_view list, const std::vector<T>& items) {
    if (items.empty()) Fail(std::string(list), "empty list");
}

// Pictures identify items on their cards; two items with one picture are a copy-paste slip.
class SpriteNames final {
  public:
    explicit SpriteNames(std::string_view list) : list_(list) {}

    // On a repeat, emplace keeps the earlier entry, so the message can name both places: the same
    // sprite at 1 and 4 is reported at [4] as repeating [1].
    void Add(std::size_t i, const SpriteName& name) {
        if (name.empty()) Fail(At(list_, i), "empty sprite name");
        const auto [it, fresh] = seen_.emplace(name, i);
        if (!fresh)
            Fail(At(list_, i), "sprite name " + Quoted(name) + " repeats " + At(list_, it->second));
    }

  private:
    // Only a view is kept, so the list's name must outlive this object; the callers here pass
    // string literals.
    std::string_view list_;
    std::map<std::string, std::size_t> seen_;
};

void CheckAvatars(const std::vector<SpriteName>& avatars) {
    NotEmpty("PlayerAvatars", avatars);
    SpriteNames sprites("PlayerAvatars");
    for (std::size_t i = 0; i < avatars.size(); ++i) sprites.Add(i, avatars[i]);
}

// The shop marks every part at or below the installed index as owned, so a weaker part
// later in the list could never be bought after a stronger one.
void CheckPCParts(std::string_view list, const std::vector<PCDetail>& parts) {
    NotEmpty(list, parts);
    SpriteNames sprites(list);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const PCDetail& p = parts[i];
        const std::string where = At(list, i);
        sprites.Add(i, p.DetailSprite);
        if (p.NameSTR.empty()) Fail(where, "empty name");
        if (p.power < 0 || p.graphics < 0) Fail(where, "negative power or graphics");
        if (p.price < 0) Fail(where, "negative price");
        // The first part has nothing before it, and i - 1 would wrap around at zero.
        if (i == 0) continue;
        const PCDetail& prev = parts[i - 1];
        // The sum is compared, not each figure, and a tie passes: after 3 + 5, a part with 6 + 2
        // is accepted and one with 3 + 4 is refused.
        if (p.power + p.graphics < prev.power + prev.graphics)
            Fail(where, "weaker than " + At(list, i - 1));
        if (p.need_level < prev.need_level)
            Fail(where, "needs a lower level than " + At(list, i - 1));
    }
}

// Holds PerksDB to kPerkCodes entry by entry, because a perkID is a position in this list. An
// empty list skips the loop and is caught by the count at the end.
void CheckPerks(const std::vector<PerkDetail>& perks) {
    SpriteNames sprites("PerksDB");
    for (std::size_t i = 0; i < perks.size(); ++i) {
        const std::string where = At("PerksDB", i);
        if (!IsPerkCode(perks[i].Code))
            Fail(where, "code " + Quoted(perks[i].Code) + " is not a perk name");
        // The bound matters when the list is too long: a ninth perk has no expected code to read,
        // so it is left to the count check below.
        if (i < kPerkCodes.size() && perks[i].Code != kPerkCodes[i])
            Fail(where, "code " + Quoted(perks[i].Code) + " out of order, expected " +
                            Quoted(kPerkCodes[i]));
        sprites.Add(i, perks[i].DetailSprite);
    }
    // Counting last gives a more exact message for a missing perk: with "design" left out, entry 2
    // is reported as "art" where "design" was expected.
    if (perks.size() != kPerkCodes.size())
        Fail("PerksDB", "holds " + std::to_string(perks.size()) + " perks, not 8");
}

// A running contract keeps exactly three need places; a type without needs would pay at once.
void CheckContractTypes(const std::vector<ContractTypeDetail>& types, std::size_t perk_count) {
    NotEmpty("Components", types);
    SpriteNames sprites("Components");
    for (std::size_t i = 0; i < types.size(); ++i) {
        const ContractTypeDetail& c = types[i];
        const std::string where = At("Components", i);
        // The index is saved with each contract and later used to find the type's picture, so it
        // has to equal the position.
        if (c.index != static_cast<int>(i))
            Fail(where, "index " + std::to_string(c.index) + " differs from its position");
        sprites.Add(i, c.DetailSprite);
        if (c.Needs.empty()) Fail(where, "no needs");
        if (c.Needs.size() > 3) Fail(where, "more than three needs");
        for (std::size_t j = 0; j < c.Needs.size(); ++j) {
            const PerksNeeds& n = c.Needs[j];
            const std::string need = where + ".Needs[" + std::to_string(j) + "]";
            // With eight perks, 0 to 7 pass; -1 and 8 are refused.
            if (n.perkID < 0 || static_cast<std::size_t>(n.perkID) >= perk_count)
                Fail(need, "perkID " + std::to_string(n.perkID) + " outside PerksDB");
            if (n.NeedValue < 1) Fail(need, "NeedValue below 1");
        }
    }
}

// Names and icons must be unique within one list only; Genres and Other may share a name. A price
// of zero is allowed, but at least one point is required.
void CheckResearch(std::string_view list, const std::vector<ResearchDetail>& items) {
    NotEmpty(list, items);
    SpriteNames sprites(list);
    std::map<std::string, std::size_t> names;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ResearchDetail& r = items[i];
        const std::string where = At(list, i);
        if (r.Name.empty()) Fail(where, "empty name");
        if (const auto [it, fresh] = names.emplace(r.Name, i); !fresh)
            Fail(where, "name " + Quoted(r.Name) + " repeats " + At(list, it->second));
        sprites.Add(i, r.Icon);
        if (r.MoneyNeed < 0) Fail(where, "negative price");
        if (r.PointsNeed < 1) Fail(where, "PointsNeed below 1");
        if (!r.for_games && !r.for_apps) Fail(where, "for neither games nor apps");
    }
}

// A theme's ideal item must exist and be choosable for a project the theme is offered to.
void CheckPairing(const std::string& where, std::string_view field, int index,
                  std::string_view list, const std::vector<ResearchDetail>& items,
                  const ThemeDetail& theme) {
    // This must come before the lookup below; Fail does not return, so past this point the index
    // is inside the list.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        Fail(where,
             std::string(field) + " " + std::to_string(index) + " outside " + std::string(list));
    const ResearchDetail& r = items[static_cast<std::size_t>(index)];
    // One shared kind is enough: a theme for both games and apps may name a games-only item, but a
    // games-only theme may not name an apps-only one.
    if (!((theme.for_games && r.for_games) || (theme.for_apps && r.for_apps)))
        Fail(where, std::string(field) + " " + std::to_string(index) +
                        " is not usable by the projects the theme is for");
}

void CheckThemes(const GameDatas& d) {
    NotEmpty("Themes", d.Themes);
    for (std::size_t i = 0; i < d.Themes.size(); ++i) {
        const ThemeDetail& t = d.Themes[i];
        const std::string where = At("Themes", i);
        if (!t.for_games && !t.for_apps) Fail(where, "for neither games nor apps");
        CheckPairing(where, "best_platform", t.best_platform, "Platforms", d.Platforms, t);
        CheckPairing(where, "best_genre", t.best_genre, "Genres", d.Genres, t);
        // Add-ons are kept in the list called Other, the same one GameDatas::Category falls back
        // to.
        CheckPairing(where, "best_addon", t.best_addon, "Other", d.Other, t);
        CheckPairing(where, "best_tech", t.best_tech, "Techologies", d.Techologies, t);
    }
}

// "quests_complete" is counted once, on entering the quest, so any larger goal would stall
// the chain for good; and the first quest is entered by the tutorial, not by a completion.
void CheckQuests(const std::vector<QuestItem>& quests) {
    NotEmpty("QuestsDB", quests);
    for (std::size_t i = 0; i < quests.size(); ++i) {
        const QuestItem& q = quests[i];
        const std::string where = At("QuestsDB", i);
        if (!IsQuestType(q.type)) Fail(where, "type " + Quoted(q.type) + " is not a quest type");
        if (q.counter_max < 1) Fail(where, "counter_max below 1");
        if (q.add_exp < 0 || q.add_money < 0 || q.add_rockets < 0) Fail(where, "negative reward");
        if (q.type == "quests_complete") {
            if (i == 0) Fail(where, "quests_complete cannot be the first quest");
            if (q.counter_max != 1) Fail(where, "quests_complete can only ever count 1");
        }
    }
}

}  // namespace

// The match is exact and case-sensitive, so "Speed" and an empty code are both refused.
bool IsPerkCode(std::string_view code) {
    return std::find(kPerkCodes.begin(), kPerkCodes.end(), code) != kPerkCodes.end();
}

bool IsQuestType(std::string_view type) {
    return std::find(kQuestTypes.begin(), kQuestTypes.end(), type) != kQuestTypes.end();
}

void ValidateCatalogue(const GameDatas& d) {
    CheckAvatars(d.PlayerAvatars);
    CheckPCParts("PC_Monitors", d.PC_Monitors);
    CheckPCParts("PC_Blocks", d.PC_Blocks);
    CheckPerks(d.PerksDB);
    CheckContractTypes(d.Components, d.PerksDB.size());
    CheckResearch("Platforms", d.Platforms);
    CheckResearch("Genres", d.Genres);
    CheckResearch("Techologies", d.Techologies);
    CheckResearch("Other", d.Other);
    // Themes follow the research lists they index, so an empty Genres is reported as such and not
    // as a theme whose best_genre is outside it.
    CheckThemes(d);
    CheckQuests(d.QuestsDB);
}

// A format error from parsing is rethrown as CatalogueError with the prefix "catalogue: ", so
// callers can catch one type for unreadable records and broken rules. Data is returned only after
// every check has passed.
GameDatas LoadCatalogue(std::string_view json_text) {
    GameDatas data;
    try {
        data = FromJsonText<GameDatas>(json_text);
    } catch (const RecordFormatError& e) {
        throw CatalogueError(std::string("catalogue: ") + e.what());
    }
    ValidateCatalogue(data);
    return data;
}

}  // namespace quill
