// Every text the catalogue and the shop can ask for is written in both shipped string tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "model/catalogue_loader.h"
#include "model/shop.h"
#include "text/localization_manager.h"

namespace quill {
namespace {

// ADD_FAILURE is used because ASSERT macros cannot return from a function with a result. The test
// is marked failed and the current directory serves as a fallback path.
std::filesystem::path Assets() {
    const char* root = std::getenv("QUILL_ASSETS");
    if (root == nullptr) ADD_FAILURE() << "QUILL_ASSETS is not set";
    return root ? root : ".";
}

// A file that cannot be opened marks the test failed and yields an empty string, which the caller
// still passes on to its loader.
std::string ReadAsset(const std::string& relative) {
    std::ifstream in(Assets() / relative, std::ios::binary);
    if (!in) ADD_FAILURE() << "cannot open " << relative;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys the cards, browsers and quest panel build from the data.
std::set<std::string> KeysOfContent(const GameDatas& d, const ShopData& shop) {
    // A set, because many items share a key, such as the three RES_DESC_ITEM texts. A new kind of
    // key must be added here before the test can notice that its text is missing.
    std::set<std::string> keys;
    for (const ContractTypeDetail& c : d.Components) keys.insert("COM_" + std::to_string(c.index));
    for (const QuestItem& q : d.QuestsDB) keys.insert("QUESTI_" + q.type);
    // Themes, monitors and blocks are keyed by position, so reordering them changes which text
    // they need. Components and courses carry their own index.
    for (std::size_t i = 0; i < d.Themes.size(); ++i) keys.insert("THEMES_PRJ" + std::to_string(i));
    for (std::size_t i = 0; i < d.PC_Monitors.size(); ++i)
        keys.insert("PC_DETAIL_0_" + std::to_string(i));
    for (std::size_t i = 0; i < d.PC_Blocks.size(); ++i)
        keys.insert("PC_DETAIL_1_" + std::to_string(i));
    for (int c = 0; c < 4; ++c) {
        for (const ResearchDetail& r : d.Category(c)) {
            // Without this flag, Name is not looked up in the tables and needs no entry.
            if (r.NameFromLocale) keys.insert(r.Name);
            // Both flags give ITEM0 and apps alone ITEM1; games alone, or neither flag, falls
            // through to ITEM2.
            keys.insert(r.for_games && r.for_apps ? "RES_DESC_ITEM0"
                        : r.for_apps              ? "RES_DESC_ITEM1"
                                                  : "RES_DESC_ITEM2");
        }
    }
    for (const CourseEntry& e : shop.Courses) {
        keys.insert("PC_EDUCATION_HEAD_" + std::to_string(e.EduIndex));
        keys.insert("PC_EDUCATION_DESC_" + std::to_string(e.EduIndex));
    }
    for (const FridgeEntry& f : shop.Fridge) {
        // These fields already hold complete keys, so nothing is put in front of them.
        keys.insert(f.HeadlineText);
        keys.insert(f.DescText);
    }
    return keys;
}

class ContentKeys : public ::testing::Test {
  protected:
    void SetUp() override {
        LocalizationManager::ResetInstanceForTests();
        tables_ = std::make_unique<LocalizationManager>();
        // Both tables must load, since the test switches between ids 0 and 1. Otherwise the body
        // is skipped, though TearDown still runs.
        ASSERT_EQ(tables_->LoadTables(LocalizationManager::ShippedTableFiles(Assets())), 2);
    }
    void TearDown() override {
        // The manager is destroyed before the reset, mirroring SetUp, where the reset comes before
        // it is built.
        tables_.reset();
        LocalizationManager::ResetInstanceForTests();
    }
    std::unique_ptr<LocalizationManager> tables_;
};

TEST_F(ContentKeys, EveryKeyOfTheShippedDataHasATextInBothTables) {
    const GameDatas d = LoadCatalogue(ReadAsset("data/catalogue.json"));
    const ShopData shop = LoadShop(ReadAsset("data/shop.json"));
    const std::set<std::string> keys = KeysOfContent(d, shop);
    // Guards the collection itself: a family that yields nothing would pass vacuously.
    EXPECT_TRUE(keys.count("COM_15") && keys.count("QUESTI_team_hired") &&
                keys.count("THEMES_PRJ17") && keys.count("PC_DETAIL_1_5") &&
                keys.count("PC_EDUCATION_DESC_40") && keys.count("RES_NAME_3_22"));
    for (int id : {0, 1}) {
        tables_->SetLocalizationID(id);
        for (const std::string& key : keys) {
            // A missing key comes back as kUndefined, while a key with a blank text comes back
            // empty, so both are checked. EXPECT lets the loop go on, and one run lists every gap
            // in both tables.
            const std::string text = tables_->GetText(key);
            EXPECT_NE(text, LocalizationManager::kUndefined) << "table " << id << " lacks " << key;
            EXPECT_FALSE(text.empty()) << "table " << id << " has an empty " << key;
        }
    }
}

}  // namespace
}  // namespace quill
