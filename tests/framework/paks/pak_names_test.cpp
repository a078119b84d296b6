#include "framework/paks/pak_names.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* name;
    const char* working_folder;
    const char* key;
};

TEST(PakNames, Normalise) {
    const NameCase cases[] = {
        {"Data//Images/../Fonts/x.txt", "", "DATA\\FONTS\\X.TXT"},
        {"A\\B\\..\\C", "", "A\\C"},
        {"A\\..\\B", "", "B"},
        {"a/b/c", "", "A\\B\\C"},
        {"a\\/\\b", "", "A\\B"},
        {"\\a", "", "\\A"},
        {"a/./b", "", "A\\.\\B"},
        {"a..b/c", "", "A..B\\C"},
        {"a/..b", "", "A\\..B"},
        {"A\\B\\..", "", "A\\"},
        {"", "", ""},
        {"\xE0\xC0z", "", "\xE0\xC0Z"},
        // A ".." with nothing before it to remove stays in the name.
        {"..\\a", "", "..\\A"},
        {"\\..\\a", "", "\\..\\A"},
        {"a\\..\\..\\b", "", "..\\B"},
        {"..\\..\\a", "", "..\\..\\A"},
        {"/..", "", "\\.."},
        // Absolute names inside the working folder become relative.
        {"c:\\game\\data\\x.xml", "c:\\game", "DATA\\X.XML"},
        {"C:/GAME/data/x.xml", "c:\\game\\", "DATA\\X.XML"},
        {"d:\\data\\x.xml", "c:\\game", "D:\\DATA\\X.XML"},
        {"c:\\gamer\\x.xml", "c:\\game", "C:\\GAMER\\X.XML"},
        {"/home/u/game/data/x.xml", "/home/u/game", "DATA\\X.XML"},
        {"/home/u/other/x.xml", "/home/u/game", "\\HOME\\U\\OTHER\\X.XML"},
        {"/home/u/game", "/home/u/game", "\\HOME\\U\\GAME"},
        {"home/u/game/x", "/home/u/game", "HOME\\U\\GAME\\X"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(Fw::NormalizePakName(c.name, c.working_folder), c.key) << c.name;
        EXPECT_LE(Fw::NormalizePakName(c.name, c.working_folder).size(), std::string_view(c.name).size());
    }
}

TEST(PakNames, KeysAndExtensions) {
    EXPECT_EQ(Fw::PakKey("Data/a.Txt"), "DATA/A.TXT");
    const std::pair<const char*, const char*> cases[] = {
        {"images/bg.png", "images/bg"}, {"images/bg", "images/bg"},   {"a.b/c", "a.b/c"},
        {"a.b\\c", "a.b\\c"},           {"a.b\\c.d.e", "a.b\\c.d"},   {".png", ""},
        {"x.", "x"},
    };
    for (const auto& [name, stem] : cases) EXPECT_EQ(Fw::DropExtension(name), stem) << name;
}

}  // namespace
