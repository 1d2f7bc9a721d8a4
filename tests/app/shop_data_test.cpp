// One price changed in a copy of the shop data: the panel shows it, and the rule and the
// automatic player charge it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/session.h"
#include "app/sim.h"
#include "core/culture.h"
#include "core/game_manager.h"
#include "core/manager_access.h"
#include "office_fixture.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// The shipped assets with the bar's first meal repriced.
class RepricedShop : public testing::OfficeFixture {
  protected:
    // Must differ from the shipped price, which SetUp asserts. It is a whole number, so paying it
    // leaves exactly 0 and the doubles can be compared with EXPECT_EQ.
    static constexpr double kNewPrice = 612;

    void SetUp() override {
        engine::ResetPlatformForTests();
        assets_ = fs::temp_directory_path() / ("quill_repriced_" + std::to_string(::getpid()));
        fs::remove_all(assets_);
        // Without the recursive option the contents of subfolders, data/shop.json among them,
        // would not be copied.
        fs::copy(testing::AssetsFolder(), assets_, fs::copy_options::recursive);
        const fs::path shop = assets_ / "data" / "shop.json";
        std::stringstream text;
        text << std::ifstream(shop).rdbuf();
        Json j = Json::parse(text.str());
        // With equal prices the test could not tell the edited file from the shipped one. A fatal
        // failure here also keeps the test body from running.
        ASSERT_NE(j["Bar"][0]["price"].get<double>(), kNewPrice);
        j["Bar"][0]["price"] = kNewPrice;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before a session loads it.
        std::ofstream(shop) << j.dump(2);
    }
    // The base class finishes first, and only then does the folder its session was started on
    // disappear.
    void TearDown() override {
        OfficeFixture::TearDown();
        fs::remove_all(assets_);
    }

    fs::path assets_;
};

TEST_F(RepricedShop, ThePanelTheRuleAndTheAutomaticPlayerUseTheNewPrice) {
    StartSession("quill_repriced_office_", 7, assets_);
    model().player_info.tutorial_launched = false;
    model().player_info.player_created = true;
    model().player_info.sleep = 50;
    Open();
    Tap("Canvas/CityButton");
    Tap("Canvas/Map/BarButton");
    const std::string buy = "Canvas/BarUI/Card/Item0/BuyButton";
    EXPECT_EQ(Text(buy + "/Label"), FormatN0(kNewPrice));
    // Exactly the price: a charge of any other amount could not leave 0.
    model().player_info.money = kNewPrice;
    Tap(buy);
    EXPECT_EQ(model().player_info.money, 0);
    session_.reset();

    SimOptions o;
    o.seed = 3;
    o.assets = assets_;
    Simulation sim(o);
    GameManager& gm = sim.manager();
    // A reference into the manager's own model, so the lines below change what the rule and the
    // automatic player see.
    auto& p = ManagerAccess::game_data(gm).player_info;
    p.tutorial_launched = false;
    p.tutorial_step = 18;
    p.sleep = 50;

    // One short of the price, 611, must be refused by both; the exact 612 below must be accepted
    // by both.
    p.money = kNewPrice - 1;
    EXPECT_EQ(gm.BuyBarElement(0), Purchase::NoMoney);
    EXPECT_FALSE(sim.player().BuyBarElement(0));
    p.money = kNewPrice;
    ASSERT_EQ(gm.BuyBarElement(0), Purchase::Done);
    EXPECT_EQ(p.money, 0);
    // The purchase through the rule has emptied the purse, so the price is put back before the
    // player buys.
    p.money = kNewPrice;
    ASSERT_TRUE(sim.player().BuyBarElement(0));
    EXPECT_EQ(p.money, 0);
}

}  // namespace
}  // namespace quill
