#include "verdane/samples/walks/dialog_sample.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "fw_game/lw_engine/fakes.h"
#include "kolta/fakes.h"
#include "kolta/log_channels.h"

namespace {

// The sample garden with the language file its dialog texts read their fonts from.
class DialogSampleTest : public lw_engine_fakes::EngineGameTest {
protected:
    void SetUp() override {
        EngineGameTest::SetUp();
        registry.register_property_manager(kolta::fw::lang_property_manager_id, "xml/en/properties_en.xml");
    }
};

// Both dialogs play through; the coin is handed over once, across the save and load.
TEST_F(DialogSampleTest, TalkAndCoinDialogPlayThroughAndTheCoinIsHandedOverOnce) {
    kolta::testing::CapturedLog log("dialog_sample.log");
    kolta::testing::ChannelCapture capture(kolta::channels::information(), log.stream());
    EXPECT_TRUE(kolta::verdane::play_dialog_sample(std::filesystem::absolute("profiles").string()));
    log.stream().flush();
    const std::string text = log.text();
    for (const char* line : {"the gardener's talk shows page 1 of 2", "the gardener's talk shows page 2 of 2",
                             "a page action sets the mark garden_talk_heard", "the gardener's talk ended",
                             "garden_talk_heard set, garden_talk_over set", "the dialog hands coin over",
                             "the inventory holds the coin", "the loaded coin's dialog shows page 2 of 2",
                             "handed over 1 time; the loaded inventory holds it"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

}  // namespace
