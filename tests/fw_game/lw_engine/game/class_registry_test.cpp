#include "fw_game/lw_engine/game/class_registry.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "fw_game/lw_engine/game/difficult_rules.h"
#include "kolta/io/ptr_io.h"

using namespace kolta::fw_game::lw_engine;

namespace {

TEST(ClassRegistryTest, NamesAreDistinctAndFollowTheirNamespaces) {
    const auto& names = engine_class_names();
    ASSERT_EQ(names.size(), 84u);
    std::set<std::string> all;
    for (const auto& name : names) {
        all.insert(present_type_name(name));
        all.insert(legacy_key(name));
    }
    EXPECT_EQ(all.size(), 168u);
    EXPECT_EQ(present_type_name("BrevinorScene"), "class kolta::fw_game::lw_engine::BrevinorScene");
    EXPECT_EQ(legacy_key("BrevinorScene"), "class kolta::brevinor::BrevinorScene");
    EXPECT_EQ(legacy_key("Quillmere3Scene"), "class kolta::fw_game::quillmere_3::Quillmere3Scene");
    EXPECT_EQ(legacy_key("MonolithMiniGameSceneObject"), "class kolta::brevinor::MonolithMiniGameSceneObject");
}

TEST(ClassRegistryTest, BothNamesCreateThePresentClassAndTheFactoryCannotCopy) {
    register_engine_classes();
    register_engine_classes();
    for (const char* name : {"class kolta::fw_game::lw_engine::LWGameDifficultRules",
                             "class kolta::brevinor::LWGameDifficultRules"}) {
        kolta::AbstractFactory* factory = kolta::AbstractFactory::find(name);
        ASSERT_NE(factory, nullptr) << name;
        EXPECT_EQ(factory->next(), nullptr) << "registered once";
        auto* object = static_cast<kolta::io::Object*>(factory->create_obj());
        EXPECT_NE(dynamic_cast<LWGameDifficultRules*>(object), nullptr);
        char storage[64];
        try {
            factory->uninitialized_copy(storage, object);
            ADD_FAILURE() << "copied";
        } catch (const kolta::FactoryExc& error) {
            EXPECT_EQ(error.factory_name, "q::Factory::uninitialized_copy(): The factory does not support this method.");
        }
        factory->delete_obj(object);
    }
    LWGameDifficultRules rules;
    EXPECT_STREQ(kolta::saved_class_name_of(rules), "class kolta::fw_game::lw_engine::LWGameDifficultRules");
}

TEST(DifficultRulesTest, ModesAndSavedForm) {
    LWGameDifficultRules rules;
    EXPECT_EQ(rules.difficulty_name(), "casual");
    EXPECT_TRUE(rules.is_casual());
    EXPECT_EQ(rules.factor(), 1.0f);
    std::string name = "hint";
    rules.append_suffix(name);
    EXPECT_EQ(name, "hint");
    rules.mode = 1;
    rules.append_suffix(name);
    EXPECT_EQ(name, "hint_expert");
    EXPECT_EQ(rules.difficulty_name(), "expert");

    std::stringbuf buffer;
    const uint32_t words[] = {0, 2};
    buffer.sputn(reinterpret_cast<const char*>(words), sizeof(words));
    kolta::io::IStream in(&buffer);
    LWGameDifficultRules loaded;
    loaded.load(in);
    EXPECT_EQ(loaded.mode, 2u);
    EXPECT_EQ(loaded.difficulty_name(), "unknown");
    EXPECT_FALSE(loaded.is_casual());
    EXPECT_EQ(loaded.factor(), 2.0f);
    name = "x";
    loaded.append_suffix(name);
    EXPECT_EQ(name, "x");

    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    loaded.save(out);
    EXPECT_EQ(out_buffer.str(), std::string(reinterpret_cast<const char*>(words), sizeof(words)));
}

}  // namespace

#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/lw_engine/game/engine_actions.h"
#include "fw_game/lw_engine/game/guide_profile_object.h"

namespace {

TEST(GuideProfileObjectTest, EnteredScenesAreKeptOnce) {
    kolta::fw_game::logic::BaseGameSession session;
    GuideUnlockedScenesProfileObject guide;
    EXPECT_EQ(guide.name(), "guide_unlocked_scenes");
    guide.set_session(&session);
    auto hall = std::make_shared<kolta::fw_game::logic::BaseScene>("hall");
    for (int i = 0; i < 2; ++i) session.action_dispatcher().dispatch(SceneAction(attach_scene_action(), hall));
    EXPECT_TRUE(guide.is_unlocked("hall"));
    EXPECT_FALSE(guide.is_unlocked("hal"));
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    guide.save(out);
    EXPECT_EQ(buffer.str().size(), 4u + 4u + 4u + 4u) << "version, count 1, one name";
    guide.set_session(nullptr);
    session.action_dispatcher().dispatch(SceneAction(attach_scene_action(),
                                                     std::make_shared<kolta::fw_game::logic::BaseScene>("cellar")));
    EXPECT_FALSE(guide.is_unlocked("cellar"));
    GuideUnlockedScenesProfileObject read;
    kolta::io::IStream in(&buffer);
    read.load(in);
    EXPECT_EQ(read.unlocked_scenes(), (std::set<std::string>{"hall"}));
}

}  // namespace
