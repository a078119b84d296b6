// Town decorations: their configuration, fades queued one behind the other, a fade of no
// time ending at once, and the saved record (a fade running when saved goes on) read back
// byte for byte.
#include "verdane/bouquets/town_decoration.h"

#include <gtest/gtest.h>

#include <sstream>

#include "verdane/bouquets/town.h"
#include "verdane/farm/farm_data_fixture.h"

namespace {

using namespace kolta::verdane;

class TownDecorationTest : public farm_fakes::FarmDataTest {
protected:
    void SetUp() override {
        FarmDataTest::SetUp();
        write_file("decorations.xml", R"(<root><locations><location_1><town><decorations decorations="flag; well">
            <flag draw_priority="7" position="10; 20"/><well visible="true" link_point_name="pole"/>
            </decorations></town></location_1></locations></root>)");
        register_database("town_decoration_location_1", "decorations.xml");
    }
    SimpleTown town{nullptr, "location_1"};
};

std::string bytes_of(const TownDecoration& d) {
    std::stringbuf buffer;
    kolta::io::OStream out(&buffer);
    d.save(out);
    return buffer.str();
}

bool read_into(TownDecoration& d, const std::string& bytes) {
    std::stringbuf buffer(bytes, std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        d.load(in);
    } catch (const std::exception&) {
        return false;
    }
    return in.ok();
}

TEST_F(TownDecorationTest, ReadsItsConfiguration) {
    TownDecoration flag("flag", &town);
    EXPECT_EQ(flag.draw_priority(), 7);
    EXPECT_EQ(flag.position(), (kolta::math::Point2<int>{10, 20}));
    EXPECT_FALSE(flag.visible());
    EXPECT_EQ(flag.animation_path(), "data/game/towns/a3d/location_1/decoration/flag/flag.a3d");
    TownDecoration well("well", &town);
    EXPECT_TRUE(well.visible());
    EXPECT_EQ(well.link_point_name(), "pole");
    EXPECT_THROW(TownDecoration("", &town), std::logic_error);
    SimpleTown nowhere(nullptr, "");
    EXPECT_THROW(TownDecoration("flag", &nowhere), std::logic_error);
}

TEST_F(TownDecorationTest, AShowFadesInOverItsTimeAndAHideWaitsForIt) {
    TownDecoration flag("flag", &town);
    flag.show(1.0f);
    flag.show(1.0f);
    EXPECT_EQ(flag.fades().size(), 1u) << "a second show adds nothing";
    flag.hide(0.5f);
    EXPECT_EQ(flag.fades().size(), 2u);
    flag.update(0.25f);
    EXPECT_TRUE(flag.visible());
    EXPECT_FLOAT_EQ(flag.alpha(), 0.25f);
    for (int i = 0; i < 3; ++i) flag.update(0.25f);
    EXPECT_FLOAT_EQ(flag.alpha(), 1.0f) << "after one second";
    flag.update(0.125f);
    EXPECT_EQ(flag.fades().size(), 1u) << "the show is over, the hide runs next";
    flag.update(0.25f);
    EXPECT_FLOAT_EQ(flag.alpha(), 0.5f);
    EXPECT_TRUE(flag.visible());
    flag.update(0.5f);
    EXPECT_FALSE(flag.visible());
    EXPECT_TRUE(flag.fades().empty());

    flag.hide(1.0f);
    EXPECT_TRUE(flag.fades().empty()) << "already hidden";
}

TEST_F(TownDecorationTest, AFadeOfNoTimeEndsAtOnce) {
    TownDecoration flag("flag", &town);
    for (float seconds : {0.0f, -1.0f}) {
        flag.show(seconds);
        flag.update(0.01f);
        EXPECT_TRUE(flag.visible());
        EXPECT_FLOAT_EQ(flag.alpha(), 1.0f);
        EXPECT_TRUE(flag.fades().empty());
        flag.hide(seconds);
        flag.update(0.01f);
        EXPECT_FALSE(flag.visible());
        EXPECT_FLOAT_EQ(flag.alpha(), 0.0f);
        EXPECT_TRUE(flag.fades().empty());
    }
}

TEST_F(TownDecorationTest, ASaveMidFadeKeepsTimeAndAlpha) {
    TownDecoration flag("flag", &town);
    flag.show(1.0f);
    flag.hide(2.0f);
    flag.update(0.25f);
    const std::string bytes = bytes_of(flag);
    TownDecoration read;
    ASSERT_TRUE(read_into(read, bytes));
    EXPECT_EQ(bytes_of(read), bytes);
    EXPECT_TRUE(read.visible());
    EXPECT_FLOAT_EQ(read.alpha(), flag.alpha());
    ASSERT_EQ(read.fades().size(), 2u);
    EXPECT_FLOAT_EQ(read.fades()[0].remaining, 0.75f);
    EXPECT_EQ(read.draw_priority(), 7) << "the configuration is read again";
    read.update(0.75f);
    read.update(0.01f);
    EXPECT_FLOAT_EQ(read.alpha(), 1.0f);
}

TEST_F(TownDecorationTest, ABadRecordFailsTheStream) {
    TownDecoration flag("flag", &town);
    const std::string good = bytes_of(flag);
    struct Case {
        const char* what;
        std::string bytes;
    };
    auto with_names = [](const std::string& name, const std::string& location) {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out << std::uint32_t(1);
        kolta::io::write_string(out, name);
        kolta::io::write_string(out, location);
        kolta::io::write_byte(out, true);
        out << 1.0f << std::uint32_t(0);
        return buffer.str();
    };
    std::string many = good.substr(0, good.size() - 4);
    many += std::string("\xff\xff\xff\x0f", 4);
    for (const Case& c : {Case{"climbing name", with_names("../flag", "location_1")},
                          Case{"climbing location", with_names("flag", "..")},
                          Case{"a slash", with_names("flag", "a/b")}, Case{"empty name", with_names("", "location_1")},
                          Case{"a count past the end", many}, Case{"cut short", good.substr(0, good.size() - 2)}}) {
        TownDecoration read;
        EXPECT_FALSE(read_into(read, c.bytes)) << c.what;
    }
}

}  // namespace
