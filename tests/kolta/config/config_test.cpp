#include "kolta/config/config.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "kolta/fakes.h"
#include "kolta/log_channels.h"
#include "platform/fakes.h"

namespace {

using kolta::fw::Config;
using kolta::fw::ConfigAttribute;

std::string read_file(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void write_file(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
}

const char* const sample =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
    "<root>\r\n"
    "  <app\r\n"
    "    dt=\"0.032\"\r\n"
    "    allow_sleep=\"1\"/>\r\n"
    "  <debug>\r\n"
    "    <draw\r\n"
    "      mask=\"0\"/>\r\n"
    "  </debug>\r\n"
    "  <options\r\n"
    "    name=\"\xC8\xE2\xE0\xED &amp; &lt;\xEA&quot;\"\r\n"
    "    volume=\"75\"/>\r\n"
    "</root>\r\n";

TEST(ConfigAttribute, BoolReadsOnlyTrueAndOne) {
    for (const char* text : {"true", "1"}) EXPECT_TRUE(bool(ConfigAttribute(text))) << text;
    for (const char* text : {"TRUE", "yes", "2", "", "false", "0"})
        EXPECT_FALSE(bool(ConfigAttribute(text))) << text;
}

TEST(ConfigAttribute, Integers) {
    EXPECT_EQ(int(ConfigAttribute("-2147483648")), std::numeric_limits<int>::min());
    EXPECT_EQ(int(ConfigAttribute("+12")), 12);
    EXPECT_EQ(unsigned(ConfigAttribute("-1")), 4294967295u);
    EXPECT_EQ(unsigned(ConfigAttribute("4294967295")), 4294967295u);
    for (const char* text : {"2147483648", "", "-", "1.5", " 1", "1 ", "x"}) {
        try {
            (void)int(ConfigAttribute(text));
            ADD_FAILURE() << text;
        } catch (const std::domain_error& e) {
            EXPECT_STREQ(e.what(), "Cannot convert value to Int");
        }
    }
    EXPECT_THROW((void)unsigned(ConfigAttribute("4294967296")), std::domain_error);
    EXPECT_THROW((void)unsigned(ConfigAttribute("abc")), std::domain_error);
}

TEST(ConfigAttribute, Floats) {
    ConfigAttribute value;
    value = 0.1f;
    EXPECT_EQ(value.text(), "0.100000001");
    EXPECT_FLOAT_EQ(float(value), 0.1f);
    value = std::numeric_limits<float>::infinity();
    EXPECT_EQ(value.text(), "inf");
    value = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(value.text(), "-inf");
    value = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(value.text(), "nan");
    EXPECT_TRUE(std::isnan(float(value)));
    value = true;
    EXPECT_EQ(value.text(), "true");
    EXPECT_THROW((void)float(ConfigAttribute("1.5x")), std::domain_error);
    EXPECT_THROW((void)float(ConfigAttribute("")), std::domain_error);
    EXPECT_THROW((void)float(ConfigAttribute("1e400")), std::domain_error);
}

TEST(Config, LoadsSectionsAndSavesByteForByte) {
    write_file("sample.cfg.xml", sample);
    Config config;
    ASSERT_TRUE(config.load("sample.cfg.xml"));
    EXPECT_EQ(config.get("app/@dt", 0.0f), 0.032f);
    EXPECT_TRUE(config.get("app/@allow_sleep", false));
    EXPECT_FALSE(config.get("debug/draw/@mask", true));
    EXPECT_EQ(config.get("options/@name", ""), "\xC8\xE2\xE0\xED & <\xEA\"");
    // The parser hands attributes over in name order.
    EXPECT_EQ(config.sections().at("app")[0].first, "allow_sleep");
    ASSERT_TRUE(config.save("sample_out.cfg.xml"));
    write_file("sample_sorted.cfg.xml",
               "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n"
               "<root>\r\n"
               "  <app\r\n"
               "    allow_sleep=\"1\"\r\n"
               "    dt=\"0.032\"/>\r\n"
               "  <debug>\r\n"
               "    <draw\r\n"
               "      mask=\"0\"/>\r\n"
               "  </debug>\r\n"
               "  <options\r\n"
               "    name=\"\xC8\xE2\xE0\xED &amp; &lt;\xEA&quot;\"\r\n"
               "    volume=\"75\"/>\r\n"
               "</root>\r\n");
    EXPECT_EQ(read_file("sample_out.cfg.xml"), read_file("sample_sorted.cfg.xml"));
    Config again;
    ASSERT_TRUE(again.load("sample_out.cfg.xml"));
    ASSERT_TRUE(again.save("sample_again.cfg.xml"));
    EXPECT_EQ(read_file("sample_again.cfg.xml"), read_file("sample_out.cfg.xml"));
}

TEST(Config, SectionsFromElementsWithAttributesOnly) {
    write_file("shape.cfg.xml", "<top a=\"1\"><empty><inner b=\"2\"/></empty><x/></top>");
    Config config;
    ASSERT_TRUE(config.load("shape.cfg.xml"));
    std::vector<std::string> names;
    for (const auto& [name, section] : config.sections()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"empty/inner", "top"}));
}

TEST(Config, MissingFile) {
    Config config;
    config.add_attribute("a/@b", "1");
    EXPECT_FALSE(config.load("no_such.cfg.xml"));
    EXPECT_TRUE(config.sections().empty());
    EXPECT_EQ(config.get("a/@b", 7), 7);
}

TEST(Config, SetReplacesAddAppends) {
    Config config;
    config.set("s/@v", 5);
    config.set("s/@v", 6);
    ASSERT_EQ(config.sections().at("s").size(), 1u);
    EXPECT_EQ(config.get("s/@v", 0), 6);
    config.add_attribute("s/@v", "9");
    EXPECT_EQ(config.sections().at("s").size(), 2u);
    EXPECT_EQ(config.get("s/@v", 0), 6);
    config.set("s/@b", true);
    config.set("s/@u", 7u);
    config.set("s/@f", 0.5f);
    config.set("s/@t", "text");
    ASSERT_TRUE(config.save("set.cfg.xml"));
    EXPECT_EQ(read_file("set.cfg.xml"),
              "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<root>\r\n  <s\r\n"
              "    v=\"6\"\r\n    v=\"9\"\r\n    b=\"1\"\r\n    u=\"7\"\r\n    f=\"0.5\"\r\n"
              "    t=\"text\"/>\r\n</root>\r\n");
    EXPECT_THROW(config.get("s/@t", 0), std::domain_error);
}

TEST(Config, SaveReportsFailure) {
    Config config;
    config.set("s/@v", 1);
    // The folders on the way are made, but none under a file.
    std::ofstream("a_file_not_a_folder") << "x";
    EXPECT_FALSE(config.save("a_file_not_a_folder/x.cfg.xml"));
    std::filesystem::remove("a_file_not_a_folder");
}

}  // namespace

namespace {

std::string captured_errors(const std::function<void()>& run) {
    kolta::testing::CapturedLog log("config_errors.log");
    {
        kolta::testing::ChannelCapture capture(kolta::channels::error(), log.stream());
        run();
    }
    return log.text();
}

// A broken file is reported with its name and line, kept as ".bad" and read as empty,
// so that the defaults written in its place do not wipe the only copy.
TEST(Config, BrokenFileIsLoggedKeptAndReadAsEmpty) {
    struct Case {
        const char* text;
        const char* line;
    };
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\r\n<root>\r\n  <options\r\n    music_volume=\"", "line 4"},
        {"<root>\r\n  <options volume=\"5\"/>\r\n</wrong>\r\n", "line 3"},
        {"<root>\r\n  <options volume=\"5\"/>\r\n", "line 3"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove("broken.cfg.xml.bad");
        write_file("broken.cfg.xml", c.text);
        Config config;
        bool loaded = true;
        const std::string errors = captured_errors([&] { loaded = config.load("broken.cfg.xml"); });
        EXPECT_FALSE(loaded) << c.text;
        EXPECT_TRUE(config.sections().empty()) << c.text;
        EXPECT_NE(errors.find("broken.cfg.xml does not read (" + std::string(c.line)), std::string::npos) << errors;
        EXPECT_NE(errors.find("kept as"), std::string::npos) << errors;
        EXPECT_FALSE(std::filesystem::exists("broken.cfg.xml"));
        EXPECT_EQ(read_file("broken.cfg.xml.bad"), c.text);
    }
}

TEST(Config, KilledWriterLeavesOneCompleteVersion) {
    Config versions[2];
    versions[0].set("options/@music_volume", 10);
    versions[1].set("options/@music_volume", 90);
    for (int i = 0; i < 300; ++i) versions[1].set("more/@key" + std::to_string(i), i);
    ASSERT_TRUE(versions[1].save("killed.cfg.xml"));
    const std::string second = read_file("killed.cfg.xml");
    ASSERT_TRUE(versions[0].save("killed.cfg.xml"));
    const std::string first = read_file("killed.cfg.xml");
    const auto seen = platform_test::kill_while_saving(
        "killed.cfg.xml", [&](int n) { versions[n % 2].save("killed.cfg.xml"); }, 60);
    for (const std::string& bytes : seen) EXPECT_TRUE(bytes == first || bytes == second) << bytes.size();
}

}  // namespace
