#include "fw_game/lw_engine/objects/tasks/password_holder_scene_objects.h"

#include <gtest/gtest.h>

#include "fw_game/lw_engine/fakes.h"

using namespace lw_engine_fakes;

namespace {

class PasswordHoldersTest : public EngineTest {};

TEST_F(PasswordHoldersTest, AHolderKeepsItsPasswordThroughASave) {
    for (const std::string password : {"", "0427", "72815"}) {
        const auto read = read_reference<PasswordHolderSceneObject>(
            saved_reference(std::make_shared<PasswordHolderSceneObject>(password)));
        ASSERT_TRUE(read) << password;
        EXPECT_EQ(read->password(), password);
    }
    EXPECT_EQ(PasswordHolderSceneObject().password(), "");
}

TEST_F(PasswordHoldersTest, ThePrintedNotePutsItsPasswordIntoTheScene) {
    BrevinorScene scene("engine_hall");
    EXPECT_FALSE(find_password_holder(scene));
    scene.add_object(std::make_shared<PasswordHolderSceneObject>("1"));
    scene.add_object(std::make_shared<NotePadPrintPasswordHolderSceneObject>("note", 3));
    ASSERT_EQ(scene.objects_count(), 3u);
    const auto added = std::dynamic_pointer_cast<PasswordHolderSceneObject>(scene.object_at(2));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->password(), "72815");
    EXPECT_EQ(find_password_holder(scene)->password(), "1") << "the first in object order";
    const auto note = scene.object_at(1);
    scene.remove_object(note.get());
    scene.add_object(note);
    EXPECT_EQ(scene.objects_count(), 3u) << "attached again, as a reloaded scene does: no second holder";

    const auto read = read_reference<NotePadPrintPasswordHolderSceneObject>(
        saved_reference(std::make_shared<NotePadPrintPasswordHolderSceneObject>("note", 3)));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name(), "note");
}

// The holders go with the scene's saved game and come back with their passwords, the
// note's as well as one of its own; the note brings no second holder when read back.
TEST_F(PasswordHoldersTest, ASavedSceneRestoresItsHoldersWithTheirPasswords) {
    auto scene = std::make_shared<BrevinorScene>("engine_hall");
    scene->add_object(std::make_shared<NotePadPrintPasswordHolderSceneObject>("note", 3));
    scene->add_object(std::make_shared<PasswordHolderSceneObject>("0427"));
    const auto loaded = read_reference<BrevinorScene>(saved_reference(scene));
    ASSERT_TRUE(loaded);
    std::vector<std::string> passwords;
    for (size_t i = 0; i < loaded->objects_count(); ++i)
        if (const auto holder = std::dynamic_pointer_cast<PasswordHolderSceneObject>(loaded->object_at(i)))
            passwords.push_back(holder->password());
    EXPECT_EQ(passwords, (std::vector<std::string>{"72815", "0427"}));
    EXPECT_EQ(find_password_holder(*loaded)->password(), "72815");
}

}  // namespace
