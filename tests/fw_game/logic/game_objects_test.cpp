#include "fw_game/logic/game_objects.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fw_game/logic/actions.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/logic/base_game_session.h"
#include "fw_game/logic/base_scene.h"
#include "fw_game/registrations.h"
#include "kolta/factory.h"
#include "kolta/io/ptr_io.h"

using namespace kolta::fw_game::logic;

namespace {

using Journal = std::vector<std::string>;

// Writes every hook into the shared journal as "<name>:<hook>"; one made by the reader
// writes into read_journal.
class JournalObject : public BaseSceneObject {
public:
    inline static Journal* read_journal = nullptr;

    JournalObject() : journal(read_journal) {}
    JournalObject(std::string name, Journal& journal) : name(std::move(name)), journal(&journal) {}

    void save(kolta::io::OStream& s) const override { kolta::io::write_string(s, name); }
    void load(kolta::io::IStream& s) override { kolta::io::read_string(s, name); }
    void update(float) override {
        note("update");
        if (on_update) on_update();
    }
    void on_attached() override { note("attached"); }
    void on_detached() override { note("detached"); }
    void activate() override { note("activate"); }
    void deactivate() override { note("deactivate"); }

    void note(const char* what) {
        if (journal) journal->push_back(name + ":" + what);
    }

    std::string name;
    Journal* journal = nullptr;
    std::function<void()> on_update;
};

class JournalScene : public BaseScene {
public:
    JournalScene(std::string name, Journal& journal) : BaseScene(name), journal(journal) {}
    void on_object_added(const std::shared_ptr<BaseSceneObject>&) override { journal.push_back(name() + ":added"); }
    void on_object_removing(const std::shared_ptr<BaseSceneObject>&) override {
        journal.push_back(name() + ":removing");
    }
    void on_object_activated(const std::shared_ptr<BaseSceneObject>&) override {
        journal.push_back(name() + ":activated");
    }
    void on_object_deactivated(const std::shared_ptr<BaseSceneObject>&) override {
        journal.push_back(name() + ":deactivated");
    }
    Journal& journal;
};

class GameObjects : public ::testing::Test {
protected:
    void SetUp() override { kolta::fw_game::register_fw_game(); }
    kolta::Factory<JournalObject, 2> object_factory{"class kolta::fw_game::test::JournalObject"};
    Journal journal;
};

TEST_F(GameObjects, MovingAnObjectBetweenActiveScenesRunsBothHookSequencesInOrder) {
    JournalScene first("first", journal), second("second", journal);
    auto object = std::make_shared<JournalObject>("o", journal);
    auto other = std::make_shared<JournalObject>("p", journal);
    first.activate();
    second.activate();
    second.add_object(other);
    first.add_object(object);
    journal.clear();

    second.insert_object(object, 0);
    EXPECT_EQ(journal, (Journal{"first:removing", "o:deactivate", "first:deactivated", "o:detached", "o:attached",
                                "o:activate", "second:added", "second:activated"}));
    EXPECT_EQ(object->scene(), &second);
    EXPECT_EQ(first.objects_count(), 0u);
    ASSERT_EQ(second.objects_count(), 2u);
    EXPECT_EQ(second.object_at(0), object);
    EXPECT_THROW(second.object_at(2), std::out_of_range);

    // A position past the end appends; an object of another scene is not removed here.
    auto last = std::make_shared<JournalObject>("q", journal);
    second.insert_object(last, 99);
    EXPECT_EQ(second.object_at(2), last);
    journal.clear();
    EXPECT_EQ(first.remove_object(last.get()), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(GameObjects, UpdateWalksACopySkippingObjectsRemovedMeanwhile) {
    JournalScene scene("s", journal);
    auto a = std::make_shared<JournalObject>("a", journal);
    auto b = std::make_shared<JournalObject>("b", journal);
    auto c = std::make_shared<JournalObject>("c", journal);
    for (const auto& o : {a, b, c}) scene.add_object(o);
    a->on_update = [&] {
        scene.remove_object(b.get());
        scene.add_object(std::make_shared<JournalObject>("late", journal));
    };
    journal.clear();
    scene.update(0.01f);
    EXPECT_EQ(journal, (Journal{"a:update", "s:removing", "b:detached", "late:attached", "s:added", "c:update"}));
}

TEST_F(GameObjects, SavedScenesRoundTripAndReadSharedObjectsOnceInTheLongCountForm) {
    BaseScene scene("meadow");
    scene.add_object(std::make_shared<JournalObject>("a", journal));
    scene.add_object(std::make_shared<JournalObject>("b", journal));
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << std::shared_ptr<BaseScene>(&scene, [](BaseScene*) {});
    }
    kolta::io::IStream in(&buffer);
    in.read_header();
    std::shared_ptr<BaseScene> read;
    in >> read;
    ASSERT_TRUE(in.ok());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name(), "meadow");
    ASSERT_EQ(read->objects_count(), 2u);
    EXPECT_EQ(static_cast<JournalObject&>(*read->object_at(1)).name, "b");
    EXPECT_EQ(read->object_at(1)->scene(), read.get());

    // Version, name, 0xFFFFFFFE and the real count, then three references, two of them to one object.
    std::stringbuf long_form{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&long_form);
        out.write_header();
        out << uint32_t{0};
        kolta::io::write_string(out, "pond");
        out << uint32_t{0xFFFFFFFE} << uint32_t{3};
        auto twice = std::make_shared<JournalObject>("twice", journal);
        out << twice << std::make_shared<JournalObject>("once", journal) << twice;
    }
    kolta::io::IStream long_in(&long_form);
    long_in.read_header();
    BaseScene pond;
    pond.load(long_in);
    EXPECT_TRUE(long_in.ok());
    ASSERT_EQ(pond.objects_count(), 3u);
    EXPECT_EQ(pond.object_at(0), pond.object_at(2));
    EXPECT_EQ(static_cast<JournalObject&>(*pond.object_at(1)).name, "once");
}

// A read object joins its scene as an added one does, so that it can build what is not
// saved: each hears on_attached once, one the list holds twice too, before activation.
TEST_F(GameObjects, ReadObjectsAreAttachedOnceEachBeforeTheyAreActivated) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << uint32_t{0};
        kolta::io::write_string(out, "pond");
        out << uint32_t{0xFFFFFFFE} << uint32_t{3};
        auto twice = std::make_shared<JournalObject>("twice", journal);
        out << twice << std::make_shared<JournalObject>("once", journal) << twice;
    }
    kolta::io::IStream in(&buffer);
    in.read_header();
    JournalObject::read_journal = &journal;
    JournalScene pond("", journal);
    pond.load(in);
    JournalObject::read_journal = nullptr;
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(journal, (Journal{"twice:attached", "once:attached"}));
    EXPECT_EQ(pond.object_at(1)->scene(), &pond);
}

class CountingGame : public BaseGame {
public:
    void on_update(float) override { ++updates; }
    int updates = 0;
};

TEST_F(GameObjects, GameUpdatesOnlyWhileItsRunLevelIsNotNegative) {
    CountingGame game;
    game.lower_run_level();
    game.change_run_level(false);
    game.change_run_level(true);
    game.update(0.01f);
    EXPECT_EQ(game.updates, 0);
    EXPECT_FALSE(game.is_running());
    game.change_run_level(true);
    game.update(0.01f);
    EXPECT_EQ(game.updates, 1);
}

class Handler : public BaseInputHandler {
public:
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}
    void on_cursor_move(bool processed) override { moves.push_back({cursor_x(), cursor_y(), processed}); }
    void on_select_press(bool) override {}
    void on_select_release(bool) override {}
    struct Move {
        int x, y;
        bool processed;
    };
    std::vector<Move> moves;
};

TEST_F(GameObjects, InputHandlersAnnounceThemselvesOnTheSessionOfTheirScenesGame) {
    BaseGameSession session;
    std::vector<std::string> seen;
    auto record = [&](const char* what) {
        return [&seen, what](const BaseAction& action) {
            seen.push_back(std::string(what) + (static_cast<const InputHandlerAction&>(action).handler ? "" : " null"));
        };
    };
    session.action_dispatcher().subscribe(attach_input_handler_action(), record("attach"));
    session.action_dispatcher().subscribe(detach_input_handler_action(), record("detach"));
    auto game = std::make_shared<BaseGame>();
    auto scene = std::make_shared<JournalScene>("scene", journal);
    game->add_object(scene);
    auto handler = std::make_shared<Handler>();
    scene->add_object(handler);
    // The game activates its scene, which activates the handler.
    session.attach_game(game, false);
    scene->deactivate();
    EXPECT_EQ(seen, (std::vector<std::string>{"attach", "detach"}));
    handler->move_cursor(120, 40, true);
    ASSERT_EQ(handler->moves.size(), 1u);
    EXPECT_EQ(handler->moves[0].x, 120);
    EXPECT_TRUE(handler->moves[0].processed);
    session.detach_game();
}

}  // namespace
