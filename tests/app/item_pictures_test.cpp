// Every item the catalogue and the shop name, every theme and every company has a picture of its
// own, no two alike; an item a designer adds without art shows its family's picture and says so
// once.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/game_manager.h"
#include "engine/assets.h"
#include "office_fixture.h"
#include "platform/platform.h"
#include "scene/widgets/ui_kit.h"

namespace quill {
namespace {

// Checks the pictures behind the item names in two directions. The first test gathers the names
// from the database, the shop and the companies, requires each to resolve to its own sprite, and
// compares the files' contents to find repeats. The second asks for names without art and follows
// both the family picture returned and the messages sent to the diagnostic log.
class ItemPictures : public testing::OfficeFixture {
  protected:
    void SetUp() override { StartSession("quill_pictures_"); }
};

// The field is a pointer to a member, so one template serves lists of different entry types. Order
// and repeats are kept: two entries naming the same sprite later show up as the same picture.
template <typename List, typename Field>
std::vector<std::string> Names(const List& list, Field field) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry.*field);
    return names;
}

// A file that cannot be opened gives an empty text, not an error, so the caller first makes sure
// that the sprite exists.
std::string FileText(const std::string& sprite) {
    std::ostringstream text;
    text << std::ifstream(engine::SpritePath(sprite)).rdbuf();
    return text.str();
}

TEST_F(ItemPictures, EveryItemHasAPictureOfItsOwn) {
    const GameDatas& db = gm().Database();
    std::vector<std::string> themes;
    // A theme's picture name is made from its index, as in theme_42 for 42, so the loop counts
    // instead of reading a field.
    for (std::size_t i = 0; i < db.Themes.size(); ++i) themes.push_back(ThemeDetail::Picture(i));
    std::vector<std::string> logos;
    for (const CompanyInfo& c : model().companies.list) logos.push_back(c.LogoPicture());
    struct Family {
        std::string folder;
        std::string list;
        std::vector<std::string> names;
    };
    const std::vector<Family> families = {
        {"office", "PC_Monitors", Names(db.PC_Monitors, &PCDetail::DetailSprite)},
        {"office", "PC_Blocks", Names(db.PC_Blocks, &PCDetail::DetailSprite)},
        {"office", "PerksDB", Names(db.PerksDB, &PerkDetail::DetailSprite)},
        {"office", "Components", Names(db.Components, &ContractTypeDetail::DetailSprite)},
        {"office", "Platforms", Names(db.Platforms, &ResearchDetail::Icon)},
        {"office", "Genres", Names(db.Genres, &ResearchDetail::Icon)},
        {"office", "Techologies", Names(db.Techologies, &ResearchDetail::Icon)},
        {"office", "Other", Names(db.Other, &ResearchDetail::Icon)},
        {"office", "Themes", themes},
        {"office", "Fridge", Names(gm().Shop().Fridge, &FridgeEntry::Icon)},
        {"city", "Energizers", Names(gm().Shop().Energizers, &EnergizerEntry::Icon)},
        {"invest", "Companies", logos},
    };
    // Whose picture a drawing is: the same art under two names is still one picture.
    std::map<std::string, std::string> drawn;
    for (const auto& [folder, list, names] : families) {
        EXPECT_FALSE(names.empty()) << list;
        for (const std::string& name : names) {
            const std::string where = list + ": " + name;
            // A name without art would come back as its family's picture. The assertion ends the
            // test there, before the wrong file is compared.
            ASSERT_EQ(ui::FamilySprite(folder, name), folder + "/" + name)
                << where << " has no picture of its own";
            // The map is keyed by file contents and shared by all the families. When emplace finds
            // the key taken it keeps the first entry, so it->second names the item that already
            // has this drawing.
            const auto [it, fresh] = drawn.emplace(FileText(folder + "/" + name), where);
            EXPECT_TRUE(fresh) << where << " looks the same as " << it->second;
        }
    }
    // Avatars only have to exist; they are not compared with one another.
    for (const std::string& avatar : db.PlayerAvatars) {
        EXPECT_FALSE(engine::SpritePath("avatars/" + avatar).empty())
            << "PlayerAvatars: " << avatar;
    }
}

TEST_F(ItemPictures, AnItemWithoutArtShowsItsFamilysPictureAndSaysSoOnce) {
    std::vector<std::string> told;
    auto sub = engine::DiagnosticLog::Subscribe(
        [&told](const std::string& message, const std::string&, engine::LogKind) {
            // rfind from position 0 matches only at the start of the message, which keeps other
            // diagnostics out of the list.
            if (message.rfind("No picture of its own", 0) == 0) told.push_back(message);
        });
    // Three rounds of four lookups must leave four messages, not twelve.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ui::OfficeSprite("monitor_99"), "office/monitor");
        // Both numbers are dropped at once: res_3_42 falls back to res, not to res_3.
        EXPECT_EQ(ui::OfficeSprite("res_3_42"), "office/res");
        EXPECT_EQ(ui::OfficeSprite(ThemeDetail::Picture(42)), "office/theme");
        EXPECT_EQ(ui::FamilySprite("invest", "logo_77"), "invest/logo");
    }
    // This one has art, so it must add nothing to the list compared below.
    EXPECT_EQ(ui::OfficeSprite("monitor_2"), "office/monitor_2");
    EXPECT_EQ(told,
              (std::vector<std::string>{"No picture of its own for monitor_99: shown as monitor",
                                        "No picture of its own for res_3_42: shown as res",
                                        "No picture of its own for theme_42: shown as theme",
                                        "No picture of its own for logo_77: shown as logo"}));
}

}  // namespace
}  // namespace quill
