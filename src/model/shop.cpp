// Shop data checks: what the cards show and sell must make sense before the office opens.
#include "model/shop.h"

#include <algorithm>
#include <array>
#include <map>

#include "model/record_json.h"

namespace quill {

namespace {

// Every check reports through here and stops at the first broken rule, so a later line may rely on
// what the earlier ones established. A negative price in the third course reads "Courses[2]:
// negative price".
[[noreturn]] void Fail(const std::string& where, const std::string& rule) {
    throw CatalogueError(where + ": " + rule);
}

std::string At(std::string_view list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "]";
}

// Gives the perk's position in kPerkCodes, or kPerkCodes.size() for an unknown code. That value is
// one past the end of the taught flags, so a code must pass IsPerkCode before its order is used as
// an index.
std::size_t PerkOrder(std::string_view code) {
    return static_cast<std::size_t>(std::find(kPerkCodes.begin(), kPerkCodes.end(), code) -
                                    kPerkCodes.begin());
}

void CheckCourses(const std::vector<CourseEntry>& courses) {
    if (courses.empty()) Fail("Courses", "empty list");
    // One flag per perk, indexed by PerkOrder. The flags decide whether the first round is still
    // running and, after the loop, whether a perk was left out.
    std::vector<bool> taught(kPerkCodes.size(), false);
    for (std::size_t i = 0; i < courses.size(); ++i) {
        const CourseEntry& c = courses[i];
        const std::string where = At("Courses", i);
        if (c.EduIndex != static_cast<int>(i))
            Fail(where, "EduIndex " + std::to_string(c.EduIndex) + " differs from its position");
        if (!IsPerkCode(c.PerkItem)) Fail(where, "perk \"" + c.PerkItem + "\" is not a perk name");
        // The first courses teach every perk in order; the later ones, any perk at its level.
        const bool first_round =
            !std::all_of(taught.begin(), taught.end(), [](bool t) { return t; });
        // Equal neighbours pass, so a perk may have several courses in a row. Orders 0, 2, 1 fail
        // at the third entry, because the round stays open while perk 1 is untaught; a skipped
        // perk cannot be made up later.
        if (i > 0 && first_round && PerkOrder(c.PerkItem) < PerkOrder(courses[i - 1].PerkItem))
            Fail(where, "perk \"" + c.PerkItem + "\" out of order");
        if (c.PerkAdds < 1) Fail(where, "PerkAdds below 1");
        if (c.ScoresNeed < 1) Fail(where, "ScoresNeed below 1");
        if (c.Price < 0) Fail(where, "negative price");
        // Set only after the order check, so the course that completes the round is still held to
        // the order itself.
        taught[PerkOrder(c.PerkItem)] = true;
    }
    for (std::size_t p = 0; p < kPerkCodes.size(); ++p)
        if (!taught[p])
            Fail("Courses", "no course for perk \"" + std::string(kPerkCodes[p]) + "\"");
}

void CheckFridge(const std::vector<FridgeEntry>& fridge) {
    if (fridge.empty()) Fail("Fridge", "empty list");
    // Maps each sprite name to the position of the first card that uses it.
    std::map<std::string, std::size_t> icons;
    bool first_level = false;
    for (std::size_t i = 0; i < fridge.size(); ++i) {
        const FridgeEntry& f = fridge[i];
        const std::string where = At("Fridge", i);
        if (f.HeadlineText.empty() || f.DescText.empty()) Fail(where, "empty text key");
        if (f.Icon.empty()) Fail(where, "empty sprite name");
        // A failed emplace leaves the stored position alone, so the message can name both cards: a
        // sprite used at 1 and again at 4 gives "Fridge[4]" repeating "Fridge[1]".
        if (const auto [it, fresh] = icons.emplace(f.Icon, i); !fresh)
            Fail(where, "sprite name \"" + f.Icon + "\" repeats " + At("Fridge", it->second));
        if (f.MoneyNeed < 0) Fail(where, "negative price");
        if (f.FoodAdds < 1) Fail(where, "FoodAdds below 1");
        if (f.MoodAdds < 0) Fail(where, "negative MoodAdds");
        // Level 0, which a card without the key keeps, counts as unlocked from the start too.
        if (f.RequiredLevel <= 1) first_level = true;
    }
    if (!first_level) Fail("Fridge", "nothing to buy at level 1, which the tutorial asks for");
}

void CheckOffices(const std::vector<OfficeEntry>& offices) {
    if (offices.size() != 4)
        Fail("Offices", "holds " + std::to_string(offices.size()) + " offices, not 4");
    int places = 0;
    for (std::size_t i = 0; i < offices.size(); ++i) {
        const OfficeEntry& o = offices[i];
        const std::string where = At("Offices", i);
        if (o.office_id != static_cast<int>(i))
            Fail(where, "office_id " + std::to_string(o.office_id) + " differs from its position");
        if (o.price <= 0) Fail(where, "price not above 0");
        if (o.team_places < 1) Fail(where, "team_places below 1");
        if (o.exp < 0) Fail(where, "negative exp");
        // Equal levels are allowed: 1, 5, 5, 9 passes, while 1, 5, 4, 9 fails at Offices[2].
        if (i > 0 && o.level_need < offices[i - 1].level_need)
            Fail(where, "needs a lower level than " + At("Offices", i - 1));
        places += o.team_places;
    }
    // The limit is on the sum, so it can only be judged after the loop: places of 2, 3, 4 and 5
    // just fit the 14 desks, 2, 3, 4 and 6 do not.
    if (places > kTeamDesks)
        Fail("Offices", std::to_string(places) + " team places in all, more than the " +
                            std::to_string(kTeamDesks) + " desks");
}

// Sleep is listed although the bar may not sell it, so that it gets its own message in CheckCity
// instead of being called an unknown need.
constexpr std::array<std::string_view, 5> kNeedNames = {"happy", "eat", "sleep", "heal",
                                                        "communication"};

void CheckCount(std::string_view list, std::size_t size, std::size_t wanted) {
    if (size != wanted)
        Fail(std::string(list),
             "holds " + std::to_string(size) + " entries, not " + std::to_string(wanted));
}

// Zero is refused, and zero is also the default price, so an entry that lacks the key fails here
// rather than being given away.
void CheckPrice(const std::string& where, double price) {
    if (price <= 0) Fail(where, "price not above 0");
}

void CheckCity(const ShopData& shop) {
    CheckCount("Bar", shop.Bar.size(), 4);
    for (std::size_t i = 0; i < shop.Bar.size(); ++i) {
        const BarEntry& b = shop.Bar[i];
        const std::string where = At("Bar", i);
        if (std::find(kNeedNames.begin(), kNeedNames.end(), b.need) == kNeedNames.end())
            Fail(where, "need \"" + b.need + "\" is not a need name");
        // The bar costs sleep, so a meal for sleep would only take away what it gives.
        if (b.need == "sleep") Fail(where, "the bar cannot sell sleep");
        CheckPrice(where, b.price);
    }
    CheckCount("Businesses", shop.Businesses.size(), 3);
    for (std::size_t i = 0; i < shop.Businesses.size(); ++i) {
        CheckPrice(At("Businesses", i), shop.Businesses[i].price);
        if (shop.Businesses[i].exp < 0) Fail(At("Businesses", i), "negative exp");
        if (shop.Businesses[i].income < 0) Fail(At("Businesses", i), "negative income");
    }
    CheckCount("RoomObjects", shop.RoomObjects.size(), 6);
    for (std::size_t i = 0; i < shop.RoomObjects.size(); ++i)
        CheckPrice(At("RoomObjects", i), shop.RoomObjects[i].price);
    CheckCount("Energizers", shop.Energizers.size(), 3);
    for (std::size_t i = 0; i < shop.Energizers.size(); ++i) {
        if (shop.Energizers[i].adds < 1) Fail(At("Energizers", i), "adds below 1");
        if (shop.Energizers[i].rockets <= 0) Fail(At("Energizers", i), "rockets not above 0");
    }
    CheckPrice("TrendReport", shop.TrendReport.price);
    if (shop.TrendReport.exp < 0) Fail("TrendReport", "negative exp");
}

void CheckMarket(const ShopData& shop) {
    CheckCount("Companies", shop.Companies.size(), kCompanies);
    for (std::size_t i = 0; i < shop.Companies.size(); ++i) {
        const CompanyEntry& c = shop.Companies[i];
        const std::string where = At("Companies", i);
        if (c.name.empty() || c.ceo.empty()) Fail(where, "empty name");
        // The negated comparisons in this function also refuse NaN, for which a plain "<= 0" would
        // be false and let it through.
        if (!(c.capital > 0)) Fail(where, "capital not above 0");
        if (!(c.clients >= 0)) Fail(where, "negative clients");
        // k is drawn from 1 to profit - 1: below 2 there is nothing to draw from.
        if (!(c.profit >= 2)) Fail(where, "profit below 2");
    }
    if (!(shop.ProjectSales.reach_per_level_head >= 0))
        Fail("ProjectSales", "negative reach_per_level_head");
}

// Shares taken off a price or a job must leave something of it at the last level.
void CheckLegacy(const LegacyEntry& legacy) {
    if (legacy.level_need < 2) Fail("Legacy", "level_need below 2");
    // Matches the four positions that CheckOffices demands; the range is fixed here and not read
    // from the Offices list.
    if (legacy.office_need < 0 || legacy.office_need > 3)
        Fail("Legacy", "office_need " + std::to_string(legacy.office_need) + " is not an office");
    if (!(legacy.points_unit > 0)) Fail("Legacy", "points_unit not above 0");
    // Must come before the loop, which indexes kLegacyBonusKeys with the same i. It also refuses
    // data without any bonuses, as that list is empty by default.
    CheckCount("Legacy.bonuses", legacy.bonuses.size(), kLegacyBonusKeys.size());
    for (std::size_t i = 0; i < legacy.bonuses.size(); ++i) {
        const LegacyBonusEntry& b = legacy.bonuses[i];
        const std::string where = At("Legacy.bonuses", i);
        // Comparing by position catches swapped, repeated and misspelt keys alike.
        if (b.key != kLegacyBonusKeys[i])
            Fail(where,
                 "key \"" + b.key + "\" is not \"" + std::string(kLegacyBonusKeys[i]) + "\"");
        if (b.price < 1) Fail(where, "price below 1");
        if (!(b.growth >= 1)) Fail(where, "growth below 1");
        if (b.max_level < 0) Fail(where, "negative max_level");
        if (!(b.step > 0)) Fail(where, "step not above 0");
        const bool share_off = b.key == "courses" || b.key == "office";
        // A max_level of 0 means no last level, so the share would grow past the whole. A step of
        // 0.25 passes with 3 levels (0.75 off) and fails with 4 (1.0 off).
        if (share_off && (b.max_level == 0 || b.step * b.max_level >= 1))
            Fail(where, "takes the whole of what it shortens by its last level");
    }
}

}  // namespace

// The checks do not depend on one another; their order only decides which fault is reported first
// when there are several.
void ValidateShop(const ShopData& shop) {
    CheckCourses(shop.Courses);
    CheckFridge(shop.Fridge);
    CheckOffices(shop.Offices);
    CheckCity(shop);
    CheckMarket(shop);
    CheckLegacy(shop.Legacy);
}

ShopData LoadShop(std::string_view json_text) {
    ShopData shop;
    try {
        shop = FromJsonText<ShopData>(json_text);
    } catch (const RecordFormatError& e) {
        // Rethrown as CatalogueError, so a caller handles malformed records and broken rules with
        // one catch.
        throw CatalogueError(std::string("shop: ") + e.what());
    }
    // Kept outside the try: rule failures already name their list and need no "shop: " prefix. The
    // data is returned only once every check has passed.
    ValidateShop(shop);
    return shop;
}

}  // namespace quill
