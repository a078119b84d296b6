#include "fw_game/logic/base_game_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw_game/logic/base_game.h"
#include "fw_game/logic/user.h"

using namespace kolta::fw_game::logic;

namespace {

using Journal = std::vector<std::string>;

class JournalGame : public BaseGame {
public:
    JournalGame(std::string name, Journal& journal) : name(std::move(name)), journal(journal) {}
    void activate() override { journal.push_back(name + ":activate"); }
    void deactivate() override { journal.push_back(name + ":deactivate"); }
    void on_update(float) override { journal.push_back(name + ":update"); }
    std::string name;
    Journal& journal;
};

class JournalSession : public BaseGameSession {
public:
    explicit JournalSession(Journal& journal) : journal(journal) {}
    void on_user_changed() override { journal.push_back("user changed"); }
    void on_update(float) override { journal.push_back("session update"); }
    void on_game_attached() override { journal.push_back("attached " + name_of(game())); }
    void on_game_detaching() override { journal.push_back("detaching " + name_of(game())); }
    static std::string name_of(const std::shared_ptr<BaseGame>& game) {
        return game ? static_cast<JournalGame&>(*game).name : "none";
    }
    Journal& journal;
};

class JournalProfileObject : public BaseProfileObject {
public:
    JournalProfileObject(std::string name, Journal& journal) : BaseProfileObject(std::move(name)), journal(journal) {}
    void save(kolta::io::OStream&) const override {}
    void load(kolta::io::IStream&) override {}
    void update(float) override { journal.push_back(name() + ":update"); }
    void on_session_attached() override { journal.push_back(name() + ":attached"); }
    void on_session_detached() override { journal.push_back(name() + ":detached"); }
    Journal& journal;
};

TEST(BaseGameSession, AttachingAGameDetachesThePreviousOneFirst) {
    Journal journal;
    JournalSession session(journal);
    session.action_dispatcher().subscribe(attach_game_action(), [&](const BaseAction& action) {
        const auto& attach = static_cast<const AttachGameAction&>(action);
        journal.push_back("attach_game " + JournalSession::name_of(attach.game) +
                          (attach.game->session() == &session ? " linked" : " unlinked") +
                          (attach.show_game_screen ? " shown" : ""));
    });
    session.action_dispatcher().subscribe(detach_game_action(), [&](const BaseAction& action) {
        journal.push_back("detach_game " + JournalSession::name_of(static_cast<const DetachGameAction&>(action).game));
    });
    session.detach_game();
    EXPECT_TRUE(journal.empty());

    auto a = std::make_shared<JournalGame>("A", journal);
    auto b = std::make_shared<JournalGame>("B", journal);
    session.attach_game(a, true);
    journal.clear();
    session.attach_game(b, false);
    EXPECT_EQ(journal, (Journal{"detaching A", "A:deactivate", "detach_game A", "attach_game B linked", "B:activate",
                                "attached B"}));
    EXPECT_EQ(a->session(), nullptr);
    EXPECT_EQ(session.game(), b);
}

TEST(BaseGameSession, UpdateRunsTheGameTheProfileObjectsByNameThenItsOwnPart) {
    Journal journal;
    JournalSession session(journal);
    session.update(0.01f);
    EXPECT_EQ(journal, (Journal{"session update"}));

    auto user = std::make_shared<User>(L"Ann", "0");
    user->add_profile_object(std::make_shared<JournalProfileObject>("zoo", journal));
    user->add_profile_object(std::make_shared<JournalProfileObject>("barn", journal));
    user->add_profile_object(std::make_shared<JournalProfileObject>("gone", journal));
    user->remove_profile_object("gone");
    journal.clear();
    session.set_user(user);
    EXPECT_EQ(journal, (Journal{"user changed", "barn:attached", "zoo:attached"}));
    journal.clear();
    session.set_user(user);
    EXPECT_EQ(journal, (Journal{"barn:detached", "zoo:detached", "user changed", "barn:attached", "zoo:attached"}));

    session.attach_game(std::make_shared<JournalGame>("G", journal), false);
    journal.clear();
    session.update(0.01f);
    EXPECT_EQ(journal, (Journal{"G:update", "barn:update", "zoo:update", "session update"}));

    journal.clear();
    session.set_user(nullptr);
    session.update(0.01f);
    EXPECT_EQ(journal, (Journal{"barn:detached", "zoo:detached", "user changed", "G:update", "session update"}));
}

}  // namespace
