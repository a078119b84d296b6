#include "verdane/game/profiles/difficult_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kolta/exception.h"
#include "properties/property_manager_selecter.h"

namespace {

namespace fs = std::filesystem;
using kolta::verdane::DifficultSettings;

class DifficultSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("vd_difficult_" + std::to_string(::getpid()) + ".xml");
        kolta::fw::PropertyManagerSelecter::set_instance(&registry_);
    }
    void TearDown() override {
        if (registered_) registry_.unregister_property_manager("common_property_manager_id");
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        std::error_code ignored;
        fs::remove(file_, ignored);
    }
    void use_common(const std::string& text) {
        std::ofstream(file_, std::ios::binary) << text;
        registry_.register_property_manager("common_property_manager_id", file_.string());
        registered_ = true;
    }

    kolta::fw::PropertyManagerSelecter registry_;
    fs::path file_;
    bool registered_ = false;
};

TEST_F(DifficultSettingsTest, EachDifficultyReadsItsOwnNodeAndAMissingFactorIsOne) {
    use_common(R"(<root><difficult>
        <dif_0_casual buy_price="0.8" sell_price="1.2" bug_life="0.5" pour_count="2" exp_k="0.9"/>
        <dif_1_hardcore buy_price="1.5" exp_k="1.25"/>
      </difficult></root>)");
    DifficultSettings settings;
    EXPECT_EQ(settings.current(), 0);
    EXPECT_FLOAT_EQ(settings.buy_price(), 0.8f);
    EXPECT_FLOAT_EQ(settings.sell_price(), 1.2f);
    EXPECT_FLOAT_EQ(settings.bug_life(), 0.5f);
    EXPECT_FLOAT_EQ(settings.pour_count(), 2.0f);
    EXPECT_FLOAT_EQ(settings.exp_k(), 0.9f);
    settings.set_current(kolta::verdane::kDifficultHardcore);
    EXPECT_FLOAT_EQ(settings.buy_price(), 1.5f);
    EXPECT_FLOAT_EQ(settings.exp_k(), 1.25f);
    EXPECT_FLOAT_EQ(settings.sell_price(), 1.0f) << "a missing factor is 1.0";
    EXPECT_FLOAT_EQ(settings.bug_life(), 1.0f);
    // An id that names neither difficulty has every factor 1.0.
    settings.set_current(2);
    EXPECT_FLOAT_EQ(settings.buy_price(), 1.0f);
    EXPECT_FLOAT_EQ(settings.exp_k(), 1.0f);
}

TEST_F(DifficultSettingsTest, WithoutTheCommonDatabaseEveryFactorIsOne) {
    DifficultSettings settings;
    for (int id : {0, 1}) {
        settings.set_current(id);
        EXPECT_FLOAT_EQ(settings.buy_price() * settings.sell_price() * settings.bug_life() * settings.pour_count() *
                            settings.exp_k(),
                        1.0f);
    }
}

TEST(DifficultNames, NamesTheTwoDifficultiesAndNothingElse) {
    EXPECT_STREQ(kolta::verdane::difficult_name(0), "casual");
    EXPECT_STREQ(kolta::verdane::difficult_name(1), "hardcore");
    EXPECT_STREQ(kolta::verdane::difficult_name(2), "unknown");
    EXPECT_STREQ(kolta::verdane::difficult_name(-1), "unknown");
}

// The settings are current only while their owner lets them be.
// Outside the loop every factor is 1.0.
TEST(CurrentDifficult, ExistsOnlyWhileItsScopeLasts) {
    EXPECT_FALSE(kolta::verdane::has_current_difficult());
    auto& plain = kolta::verdane::current_difficult();
    EXPECT_EQ(plain.current(), 0);
    for (const float factor : {plain.buy_price(), plain.sell_price(), plain.bug_life(), plain.pour_count(), plain.exp_k()})
        EXPECT_EQ(factor, 1.0f);
    {
        DifficultSettings settings;
        kolta::verdane::CurrentDifficult current(settings);
        EXPECT_EQ(&kolta::verdane::current_difficult(), &settings);
    }
    EXPECT_FALSE(kolta::verdane::has_current_difficult());
}

}  // namespace
