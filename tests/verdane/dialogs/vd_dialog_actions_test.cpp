#include "verdane/dialogs/vd_dialog_actions.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/images/memory_image.h"
#include "kolta/io/stream.h"
#include "verdane/dialogs/fakes.h"
#include "kolta/fw/gui/fakes.h"
#include "verdane/widgets/fakes.h"

namespace {

using farm_dialogs_test::record;
using kolta::verdane::VDDialogPageActionDispatcher;
using kolta::verdane::VDDialogResources;

std::string saved(const kolta::io::Object& object) {
    std::stringbuf buffer;
    kolta::io::OStream s(&buffer);
    object.save(s);
    return buffer.str();
}

TEST(VDDialogPageActionDispatcherTest, AnEmptyListStillCompletesThePage) {
    farm_dialogs_test::Game game;
    VDDialogPageActionDispatcher dispatcher(&game);
    dispatcher.dispatch({});
    EXPECT_EQ(game.journal, std::vector<std::string>{"dialog_page_complete_action"});
}

TEST(VDDialogPageActionDispatcherTest, ActionsWhoseConditionsFailAreSkippedAndTheRestKeepTheirOrderAndKeys) {
    farm_dialogs_test::Game game;
    game.failing = {"never"};
    VDDialogPageActionDispatcher dispatcher(&game);
    dispatcher.dispatch({record("first", {{"conditions", "always"}, {"property_manager_id", "quests"}, {"n", "1"}}),
                         record("second", {{"conditions", "never"}, {"property_manager_id", "quests"}}),
                         record("third", {{"amount", "3"}})});
    EXPECT_EQ(game.journal, (std::vector<std::string>{"custom_action first", "custom_action third",
                                                      "dialog_page_complete_action"}));
    ASSERT_EQ(game.records.size(), 2u);
    EXPECT_EQ(game.records[0].parameters,
              (std::map<std::string, std::string>{{"conditions", "always"}, {"property_manager_id", "quests"}, {"n", "1"}}));
    EXPECT_EQ(game.records[1].parameters.at("amount"), "3");
}

TEST(VDDialogPageActionDispatcherTest, AnActionRunningEarlierChangesWhatLaterConditionsSee) {
    farm_dialogs_test::Game game;
    game.on_dispatch = [&game](const auto& action) {
        if (action.type.str() == "custom_action") game.failing.insert("after_first");
    };
    VDDialogPageActionDispatcher dispatcher(&game);
    dispatcher.dispatch({record("first"), record("second", {{"conditions", "after_first"}})});
    EXPECT_EQ(game.journal, (std::vector<std::string>{"custom_action first", "dialog_page_complete_action"}));
}

TEST(VDDialogPageActionDispatcherTest, WithoutAGameNothingIsSentNotEvenTheCompletion) {
    VDDialogPageActionDispatcher dispatcher;
    farm_dialogs_test::Game bystander;
    dispatcher.dispatch({record("first")});
    EXPECT_TRUE(bystander.journal.empty());
    EXPECT_EQ(dispatcher.game(), nullptr);
}

TEST(VDDialogPageActionDispatcherTest, AThrowingHandlerStopsTheRestOfTheList) {
    farm_dialogs_test::Game game;
    game.on_dispatch = [](const auto& action) {
        if (action.type.str() == "custom_action") throw std::runtime_error("handler failed");
    };
    VDDialogPageActionDispatcher dispatcher(&game);
    EXPECT_THROW(dispatcher.dispatch({record("first"), record("second")}), std::runtime_error);
    EXPECT_EQ(game.journal, std::vector<std::string>{"custom_action first"});
}

TEST(VDDialogSavedBlocksTest, EachIsOneVersionWordZeroAndReadsBackWhateverItsVersion) {
    farm_dialogs_test::Game game;
    const VDDialogPageActionDispatcher dispatcher(&game);
    const VDDialogResources resources;
    EXPECT_EQ(saved(dispatcher), std::string(4, '\0'));
    EXPECT_EQ(saved(resources), std::string(4, '\0'));
    // No data follows the version, so any version reads.
    for (const std::string& bytes : {std::string(4, '\0'), std::string("\x07\0\0\0", 4)}) {
        std::stringbuf first(bytes, std::ios::in);
        kolta::io::IStream s1(&first);
        VDDialogPageActionDispatcher().load(s1);
        EXPECT_TRUE(s1.ok());
        std::stringbuf second(bytes, std::ios::in);
        kolta::io::IStream s2(&second);
        VDDialogResources().load(s2);
        EXPECT_TRUE(s2.ok());
    }
}

TEST(VDDialogResourcesTest, ResourcesComeFromTheFarmsManagerWhateverTheCommonFlagAndAreNeverReleased) {
    widgets_test::Resources files;
    auto image = std::make_shared<Fw::MemoryImage>();
    image->Create(2, 2);
    files.images["data/frame"] = image;
    files.font = std::make_shared<gui_test::BoxFont>();
    VDDialogResources resources(files.manager());
    EXPECT_EQ(resources.image("data/frame", true), image);
    EXPECT_EQ(resources.image("data/frame", false), image);
    EXPECT_EQ(resources.image("data/missing", false), nullptr);
    // An unknown font falls back to the farm's default one.
    EXPECT_EQ(resources.font("nothing_like_it", true), files.font);
    EXPECT_EQ(resources.animation("", false), nullptr);
    resources.release_resource("data/frame", true);
    EXPECT_EQ(resources.image("data/frame", true), image);
}

}  // namespace
