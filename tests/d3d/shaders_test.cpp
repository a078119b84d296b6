#include "d3d/shaders.h"

#include <gtest/gtest.h>

#include "d3d/device.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"
#include <sstream>
#include <vector>

namespace kolta::g::d3d {
namespace {

ShaderType key(std::initializer_list<std::pair<int, std::uint32_t>> values) {
    ShaderType type;
    for (auto [index, value] : values) type.values[static_cast<std::size_t>(index)] = value;
    return type;
}

class ShaderData : public ::testing::Test {
protected:
    void SetUp() override { register_shader_classes(); }
};

TEST_F(ShaderData, KeysOrderByTheirFirstDifferingValueUnsigned) {
    EXPECT_LT(key({{14, 1}}), key({{14, 2}}));
    EXPECT_FALSE(key({{14, 2}}) < key({{14, 1}}));
    EXPECT_LT(key({{1, 5}, {14, 99}}), key({{0, 1}}));
    EXPECT_LT(key({{0, 1}}), key({{0, 0x80000000u}}));
    EXPECT_FALSE(key({}) < key({}));
}

TEST_F(ShaderData, AnEmptyDictionaryIsFiveBytesAndLoadsBackEmpty) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        io::OStream out(&buffer);
        ShadersDictionary().save(out);
    }
    EXPECT_EQ(buffer.str(), std::string(5, '\0'));
    ShadersDictionary loaded;
    loaded.entries[key({})] = Ptr<ShaderPair>(new ShaderPair);
    io::IStream in(&buffer);
    loaded.load(in);
    EXPECT_TRUE(in.ok());
    EXPECT_TRUE(loaded.entries.empty());
}

TEST_F(ShaderData, EntriesRoundTripAndARepeatedKeyKeepsTheLastPair) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        io::OStream out(&buffer);
        out.write_header();
        // Written by hand: a dictionary cannot hold a key twice.
        io::write_byte(out, std::uint8_t{0});
        out << std::uint32_t{3};
        const char* texts[] = {"first", "other", "last"};
        const ShaderType keys[] = {key({{2, 7}}), key({{3, 1}}), key({{2, 7}})};
        // Alive until the stream is written, so that no two share an address.
        std::vector<Ptr<ShaderPair>> pairs;
        for (int i = 0; i < 3; ++i) {
            keys[i].save(out);
            pairs.emplace_back(new ShaderPair);
            pairs.back()->vertex_shader = texts[i];
            out << pairs.back();
        }
    }
    ShadersDictionary loaded;
    io::IStream in(&buffer);
    in.read_header();
    loaded.load(in);
    ASSERT_TRUE(in.ok());
    ASSERT_EQ(loaded.entries.size(), 2u);
    EXPECT_EQ(loaded.entries.at(key({{2, 7}}))->vertex_shader, "last");
    EXPECT_EQ(loaded.entries.at(key({{3, 1}}))->vertex_shader, "other");
}

TEST_F(ShaderData, ACountBeyondTheBytesLeftFailsTheLoadCleanly) {
    std::stringbuf buffer{std::ios::in | std::ios::out};
    {
        io::OStream out(&buffer);
        io::write_byte(out, std::uint8_t{0});
        out << std::uint32_t{0x7FFFFFFF};
        key({}).save(out);
    }
    ShadersDictionary loaded;
    io::IStream in(&buffer);
    loaded.load(in);
    EXPECT_FALSE(in.ok());
    EXPECT_TRUE(loaded.entries.empty());
}

TEST(ShaderParameters, TheTableHoldsTheTwentyRowsInOrder) {
    const auto& table = shader_parameters();
    EXPECT_STREQ(table.front().name, "light_ambient");
    EXPECT_STREQ(table[17].declaration, "world_view_proj");
    EXPECT_STREQ(table.back().declaration, "bones[48]");
    EXPECT_EQ(table.back().first_register, 64);
    EXPECT_EQ(table.back().is_array, 1);
    for (std::size_t i = 0; i + 1 < table.size(); ++i) EXPECT_EQ(table[i].is_array, 0) << table[i].name;
}

TEST(ShadersProcessor, ADeviceMakesItsProcessorWithOneZeroEntry) {
    Device device;
    const auto& processor = device.shaders_processor();
    ASSERT_NE(processor, nullptr);
    EXPECT_EQ(processor->device(), &device);
    ASSERT_EQ(processor->entries().size(), 1u);
    EXPECT_EQ(processor->entries()[0].type, ShaderType{});
    EXPECT_EQ(processor->parameter_groups[4], (std::vector<float>{-1, 0, 0}));
    EXPECT_TRUE(device.shaders_dictionary().entries.empty());
    EXPECT_EQ(device.font(), nullptr);
}

}  // namespace
}  // namespace kolta::g::d3d
