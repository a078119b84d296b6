#include "fw_game/flat_xml_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "fw_game/fakes.h"

using kolta::fw::xml::FlatXmlReader;
using Values = std::map<std::string, std::string>;

namespace {

class FlatXmlReaderTest : public fw_game_fakes::ScratchFolderTest {
protected:
    Values read(const std::string& xml) {
        write_file("flat.xml", xml);
        FlatXmlReader reader;
        EXPECT_TRUE(reader.load("flat.xml"));
        return reader.values();
    }
};

TEST_F(FlatXmlReaderTest, KeysNumberRepeatedElementsAndDropTheDocumentElement) {
    struct Case {
        const char* xml;
        Values expected;
    };
    const Case cases[] = {
        {"<root><item. a=\"1\"/><item. a=\"2\"/><other b=\"3\"/></root>",
         {{"item.00001/@a", "1"}, {"item.00002/@a", "2"}, {"other/@b", "3"}}},
        {"<root><a. x=\"1\"><b. y=\"1\"/><b. y=\"2\"/></a.><a. x=\"2\"><b. y=\"3\"/></a.></root>",
         {{"a.00001/@x", "1"},
          {"a.00001/b.00001/@y", "1"},
          {"a.00001/b.00002/@y", "2"},
          {"a.00002/@x", "2"},
          {"a.00002/b.00001/@y", "3"}}},
        // Plain siblings share keys, the later wins; a repeated element without attributes is not counted.
        {"<root><s v=\"1\"/><s v=\"2\"/><g.><c w=\"1\"/></g.><g.><c w=\"2\"/></g.></root>",
         {{"s/@v", "2"}, {"g./c/@w", "2"}}},
        // Closing item. resets the counter of a path that merely continues its path.
        {"<root><item. a=\"1\"/><item.x. b=\"1\"/><item. a=\"2\"/><item.x. b=\"2\"/></root>",
         {{"item.00001/@a", "1"}, {"item.00002/@a", "2"}, {"item.x.00001/@b", "2"}}},
        {"<language lang=\"en\">text only<p>words</p></language>", {{"language/@lang", "en"}}},
        {"<root><path folder=\"koltrane\"/></root>", {{"path/@folder", "koltrane"}}},
        {"<path folder=\"alone\"/>", {{"path/@folder", "alone"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(read(c.xml), c.expected) << c.xml;
}

TEST_F(FlatXmlReaderTest, TheHundredThousandthOccurrenceHasSixDigits) {
    std::string xml = "<root>";
    for (int i = 0; i < 100000; ++i) xml += "<item. a=\"x\"/>";
    xml += "</root>";
    const Values values = read(xml);
    EXPECT_EQ(values.size(), 100000u);
    EXPECT_EQ(values.count("item.100000/@a"), 1u);
    EXPECT_EQ(values.count("item.99999/@a"), 1u);
}

TEST_F(FlatXmlReaderTest, LoadsReplaceMissingFilesFailAndBrokenFilesKeepTheirStart) {
    write_file("a.xml", "<root><one v=\"1\"/></root>");
    write_file("b.xml", "<root><two v=\"2\"/><three v=\"3");
    FlatXmlReader reader("a.xml");
    EXPECT_EQ(reader.get("one/@v"), "1");
    EXPECT_TRUE(reader.load("b.xml"));
    EXPECT_FALSE(reader.has("one/@v"));
    EXPECT_EQ(reader.get("two/@v"), "2");
    EXPECT_FALSE(reader.has("three/@v"));
    EXPECT_EQ(reader.get("absent/@v", "none"), "none");
    EXPECT_FALSE(reader.load("missing.xml"));
    EXPECT_TRUE(reader.values().empty());
}

TEST_F(FlatXmlReaderTest, AttributesOfAnElementByItsKeyPath) {
    write_file("c.xml", "<root><item. a=\"1\" b=\"2\"/><item. a=\"3\"/><item.s z=\"9\"/></root>");
    FlatXmlReader reader("c.xml"), target;
    target = FlatXmlReader("c.xml");
    reader.attributes_of("item.00001", target);
    EXPECT_EQ(target.values(), (Values{{"a", "1"}, {"b", "2"}}));
    reader.attributes_of("item.00002", target);
    EXPECT_EQ(target.values(), (Values{{"a", "3"}}));
}

}  // namespace
