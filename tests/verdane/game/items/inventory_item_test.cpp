// The inventory item base: the removed flag and its saved block, and the prices after the
// trade skills and the difficulty.
#include "verdane/game/items/inventory_item.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "kolta/io/stream.h"
#include "properties/property_manager_selecter.h"
#include "verdane/farm/fakes.h"
#include "verdane/game/progress/character_skills.h"
#include "verdane/game/profiles/difficult_settings.h"

namespace kolta::verdane {
namespace {

namespace fs = std::filesystem;

class PricedItem : public InventoryItem {
public:
    explicit PricedItem(int price = 0) : price_(price) {}
    int base_buy_price() const override { return price_; }
    int base_sell_price() const override { return price_; }
    std::string name() const override { return "priced"; }
    std::string kind() const override { return "test"; }
    std::shared_ptr<InventoryItem> clone() const override { return std::make_shared<PricedItem>(price_); }

private:
    int price_;
};

TEST(InventoryItem, TheRemovedFlagIsSavedInTheBaseBlock) {
    for (const bool removed : {false, true}) {
        PricedItem item;
        EXPECT_FALSE(item.is_removed()) << "a fresh item";
        if (removed) item.mark_removed();
        std::stringbuf buffer;
        {
            io::OStream out(&buffer);
            item.save(out);
            ASSERT_TRUE(out.ok());
        }
        EXPECT_EQ(buffer.str(), farm_fakes::u32(0) + std::string(1, removed ? '\1' : '\0'));
        PricedItem read;
        if (!removed) read.mark_removed();
        io::IStream in(&buffer);
        read.load(in);
        ASSERT_TRUE(in.ok());
        EXPECT_EQ(read.is_removed(), removed);
    }
    PricedItem item;
    item.mark_removed();
    item.clear_removed();
    EXPECT_FALSE(item.is_removed());
}

// Casual buys at half the price and sells at one and a half; hardcore has no factors of
// its own (1.0). The skills' trade bonuses may go as far as 0.5.
class InventoryItemPrices : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string stem = "vd_prices_" + std::to_string(::getpid());
        properties_ = fs::temp_directory_path() / (stem + ".xml");
        skills_file_ = fs::temp_directory_path() / (stem + "_skills.xml");
        std::ofstream(properties_, std::ios::binary)
            << R"(<root><difficult><dif_0_casual buy_price="0.5" sell_price="1.5"/></difficult></root>)";
        std::ofstream(skills_file_, std::ios::binary)
            << R"(<character><skill_limits buy_goods="0.5" sell_goods="0.5"/></character>)";
        fw::PropertyManagerSelecter::set_instance(&registry_);
        registry_.register_property_manager("common_property_manager_id", properties_.string());
        settings_ = std::make_unique<DifficultSettings>();
        current_ = std::make_unique<CurrentDifficult>(*settings_);
    }
    void TearDown() override {
        current_.reset();
        settings_.reset();
        registry_.unregister_property_manager("common_property_manager_id");
        fw::PropertyManagerSelecter::set_instance(nullptr);
        std::error_code ignored;
        fs::remove(properties_, ignored);
        fs::remove(skills_file_, ignored);
    }
    CharacterSkills skills() const {
        fw::xml::XmlNodeReader document;
        EXPECT_TRUE(document.load(skills_file_.string()));
        return CharacterSkills(document);
    }

    fw::PropertyManagerSelecter registry_;
    fs::path properties_;
    fs::path skills_file_;
    std::unique_ptr<DifficultSettings> settings_;
    std::unique_ptr<CurrentDifficult> current_;
};

TEST_F(InventoryItemPrices, PricesApplyTheTradeSkillAndTheDifficultyRoundingHalfUp) {
    struct Case {
        int base;
        float skill;  // applied to "buy_goods" and "sell_goods"
        int difficulty;
        int buy;
        int sell;
    };
    const Case cases[] = {
        {0, 0.05f, kDifficultCasual, 0, 0},           // nothing costs nothing
        {10, 0.0f, kDifficultHardcore, 10, 10},       // every factor 1: the base price
        {3, 0.0f, kDifficultCasual, 2, 5},            // 1.5 and 4.5 round up
        {5, 0.0f, kDifficultCasual, 3, 8},            // 2.5 and 7.5 round up
        {100, 0.05f, kDifficultHardcore, 95, 105},    // buying 0.95, selling 1.05
        {20, 0.1f, kDifficultHardcore, 18, 22},
        {INT_MAX, 0.0f, kDifficultCasual, 1073741824, INT_MAX},  // held at the int range
    };
    for (const Case& c : cases) {
        CharacterSkills trade = skills();
        if (c.skill != 0.0f) {
            trade.apply_bonus("buy_goods", c.skill);
            trade.apply_bonus("sell_goods", c.skill);
        }
        settings_->set_current(c.difficulty);
        const PricedItem item(c.base);
        EXPECT_EQ(buy_price(item, trade), c.buy) << c.base << " " << c.skill << " " << c.difficulty;
        EXPECT_EQ(sell_price(item, trade), c.sell) << c.base << " " << c.skill << " " << c.difficulty;
    }
}

TEST_F(InventoryItemPrices, TheBuyGoodsSkillMakesBuyingCheaper) {
    CharacterSkills trade = skills();
    trade.apply_bonus("buy_goods", 0.05f);
    EXPECT_FLOAT_EQ(trade.value("buy_goods"), 0.95f);
    settings_->set_current(kDifficultHardcore);
    EXPECT_EQ(buy_price(PricedItem(40), trade), 38);
    EXPECT_EQ(sell_price(PricedItem(40), trade), 40) << "selling keeps its own factor";
}

}  // namespace
}  // namespace kolta::verdane
