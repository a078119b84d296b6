#include "verdane/game/startup/farm_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kolta/fakes.h"
#include "resources/app_version.h"

namespace {

using kolta::verdane::delimiter_int;

kolta::fw::VersionBlock block_of(const char* version, const char* build, const char* revision) {
    kolta::fw::VersionBlock block{};
    std::strcpy(block.fields[kolta::fw::version_text], version);
    std::strcpy(block.fields[kolta::fw::build_text], build);
    std::strcpy(block.fields[kolta::fw::revision_text], revision);
    return block;
}

TEST(FarmPaths, VersionTextJoinsVersionBuildAndRevision) {
    EXPECT_EQ(kolta::verdane::version_text(block_of("2.036", "4330", "24730")), "2.036-(4330)_rev(24730)");
    // A build whose revision was never stamped.
    EXPECT_EQ(kolta::verdane::version_text(block_of("2.036", "4330", "")), "2.036-(4330)_rev()");
    EXPECT_EQ(kolta::verdane::version_text(), std::string(kolta::fw::app_version()) + "-(" + kolta::fw::app_build() +
                                                  ")_rev(" + kolta::fw::app_revision() + ")");
}

TEST(FarmPaths, DelimiterIntPutsTheSeparatorEveryThreeDigits) {
    struct Case {
        int value;
        const wchar_t* separator;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {999, L",", L"999"},
        {1000, L",", L"1,000"},
        {12345, L",", L"12,345"},
        {1234567, L",", L"1,234,567"},
        {12345678, L",", L"12,345,678"},
        {0, L",", L"0"},
        {-5000, L",", L"-5000"},
        {1000, L"", L"1000"},
        {1000000, L" .", L"1 000 000"},
        {2147483647, L",", L"2,147,483,647"},
    };
    for (const auto& c : cases) EXPECT_EQ(delimiter_int(c.value, c.separator), c.expected) << c.value;
}

TEST(FarmPaths, InitLocationsAreSortedUniqueAndNamedByTheDottedElement) {
    const auto names = kolta::verdane::parse_init_locations(
        "<root>"
        "<location. name=\"location_2\"/>"
        "<location. name=\"location_10\"/>"
        "<location. name=\"location_2\"/>"
        "<location name=\"location_3\"/>"
        "<other. name=\"location_4\"/>"
        "<location./>"
        "</root>");
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
              (std::vector<std::string>{"location_10", "location_2"}));
    EXPECT_TRUE(kolta::verdane::parse_init_locations("<root><location. name=").empty());
    EXPECT_TRUE(kolta::verdane::parse_init_locations("").empty());
}

TEST(FarmPaths, PublisherTextsAreReadAgainWhileEmpty) {
    fixtures::ScratchFolder scratch("publisher");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.path());
    kolta::verdane::clear_startup_caches();
    EXPECT_EQ(kolta::verdane::publisher_folder(), "");
    EXPECT_EQ(kolta::verdane::language_id(), "");
    std::filesystem::create_directories("publisher");
    std::ofstream("publisher/publisher.xml") << "<root><path folder=\"Acme\"/></root>";
    std::ofstream("publisher/language_id.xml") << "<root><language lang=\"de\"/></root>";
    EXPECT_EQ(kolta::verdane::publisher_folder(), "Acme");
    EXPECT_EQ(kolta::verdane::language_id(), "de");
    // Once read the texts stay.
    std::filesystem::remove_all("publisher");
    EXPECT_EQ(kolta::verdane::publisher_folder(), "Acme");
    kolta::verdane::clear_startup_caches();
    std::filesystem::current_path(previous);
}

TEST(FarmPaths, DataFilePaths) {
    EXPECT_EQ(kolta::verdane::xml_folder(), "xml");
    EXPECT_EQ(kolta::verdane::scripts_folder(), "scripts");
    EXPECT_EQ(kolta::verdane::items_file(), "xml/locations/items.xml");
    EXPECT_EQ(kolta::verdane::skills_file(), "xml/locations/skills.xml");
    EXPECT_EQ(kolta::verdane::champings_file(), "xml/champings/champings.xml");
    EXPECT_EQ(kolta::verdane::location_file("location_1"), "xml/locations/location_1.xml");
}

}  // namespace
