#include "properties/property_file_scanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "kolta/data_files.h"
#include "kolta/xml/pugi_xml_node_reader.h"
#include "properties/fw_property_manager.h"

namespace {

using kolta::fw::FwPropertyManager;
using kolta::fw::PropertyFileEvents;
using kolta::fw::ScannedAttribute;
using kolta::fw::xml::PugiXmlNodeReader;

// What a load made: every set's path and its properties in order, or the error.
std::vector<std::string> load_outcome(const std::string& file) {
    std::vector<std::string> lines;
    FwPropertyManager manager;
    manager.set_read_only();
    try {
        manager.load(file);
    } catch (const std::exception& e) {
        return {std::string("error: ") + e.what()};
    }
    for (const auto& [path, set] : manager.all_properties()) {
        std::string line = path + ":";
        for (const auto& property : set->property_order()) line += " [" + property->name() + "=" + property->value() + "]";
        lines.push_back(line);
    }
    return lines;
}

// One file held in memory.
class MemoryFile : public kolta::DataFileSource {
public:
    bool exists(const std::string& file) override { return file == name; }
    std::optional<std::string> read(const std::string& file) override {
        if (!exists(file)) return std::nullopt;
        return bytes;
    }
    const std::string name = "memory/props.xml";
    std::string bytes;
};

class Recorder : public PropertyFileEvents {
public:
    void element_start(std::string_view name, const std::vector<ScannedAttribute>& attributes) override {
        text += "<" + std::string(name);
        for (const ScannedAttribute& a : attributes) text += " " + std::string(a.name) + "=" + std::string(a.value);
        text += ">";
    }
    void element_end() override { text += "</>"; }
    std::string text;
};

using namespace std::string_view_literals;

struct Case {
    std::string_view bytes;
    // Read by the scanner itself, not left to the full parser.
    bool scanned;
};

const Case cases[] = {
    {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n\n<root>\n  <a x=\"1\" y='2' />\n</root>\n"sv, true},
    {"<?xml version=\"1.0\" encoding=\"utf-8\"?><r><i. v=\"1\"/><i. v=\"2\"/><j><i. v=\"3\"/></j></r>"sv, true},
    {"<?xml version=\"1.0\" encoding='UTF-8'?>\r\n<r a = \"x\"\r\n b=\"y\"></r >"sv, true},
    {"<r><a v=\"a&quot;b&amp;c&lt;d&gt;e&apos;f&#09;g&#10;h&#x41;\"/></r>"sv, true},
    {"<r><a v=\"line\r\nnext\rthird\nfourth\tfifth\" w=\"it's\" z='say \"hi\"'/></r>"sv, true},
    {"<!-- before --><r><!-- inside <a x=\"1\"/> --><?pi some data?><a x=\"1\">text &amp; more > here"
     "<![CDATA[<b y=\"2\"/>]]></a></r><!-- after -->\n"sv, true},
    {"<r><button v=\"first\"><k z=\"1\"/></button><button v=\"second\"><m y=\"2\"/></button></r>"sv, true},
    {"<r><a v=\"1\" v=\"2\" w=\"3\"/></r>"sv, true},
    {"<r><\xD0\xB4\xD0\xBE\xD0\xBC \xD0\xB8\xD0\xBC\xD1\x8F=\"\xD0\xB4\xD0\xB0\" plain=\"caf\xC3\xA9\"/></r>"sv, true},
    {"<r><a.b.c. x=\"1\"/><a.b.c. x=\"2\"/><item.51615 n=\"last\"/><n:s-x_1 k=\"\"/></r>"sv, true},
    // Left to the full parser: it must read them exactly as before.
    {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"caf\xE9\"/>"sv, false},
    {"\xFF\xFE<\0r\0 \0a\0=\0\"\0x\0\"\0/\0>\0"sv, false},
    {"<!DOCTYPE r><r a=\"1\"/>"sv, false},
    {"<r a=\"&#1078;\" b=\"&unknown;\"/>"sv, false},
    {"<r a=\"&#0;\"/>"sv, false},
    {"<r a=\"&#X41;\"/>"sv, false},
    {"<r a=\"x<y\"/>"sv, false},
    {"<r a=\"1\"b=\"2\"/>"sv, false},
    {"<r/><s a=\"1\"/>"sv, false},
    {"text<r a=\"1\"/>"sv, false},
    {"<r><?xml version=\"1.0\"?></r>"sv, false},
    {"<r><!-x--></r>"sv, false},
    {"<r><a x=\"1\"></b></r>"sv, false},
    {"<a><b></a>"sv, false},
    {"<r><a x=\"1\">"sv, false},
    {"<r><a x=\"1\"/></r><!-- open"sv, false},
    {"<r a=1/>"sv, false},
    {"<r a=\"1\x00\"/>"sv, false},
    {""sv, false},
    {"   \n"sv, false},
    {"<r a=\"unterminated/>"sv, false},
    {"<r><a x=\"1\"/></ra>"sv, false},
    {"< r/>"sv, false},
};

class PropertyFileScanner : public ::testing::Test {
protected:
    void TearDown() override {
        kolta::set_data_files(nullptr);
        PugiXmlNodeReader::clear_overlays();
        std::filesystem::remove(file_);
    }
    const std::string file_ = "scanner_case.xml";
};

TEST_F(PropertyFileScanner, ReadsWhatTheDocumentReaderReads) {
    for (const Case& c : cases) {
        const std::string bytes(c.bytes);
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
        Recorder recorder;
        EXPECT_EQ(kolta::fw::scan_property_file(bytes, recorder), c.scanned) << bytes;
        const std::vector<std::string> streamed = load_outcome(file_);
        // A missing overlay sends the load through the document and changes nothing else.
        PugiXmlNodeReader::register_overlay(file_, "no_such_overlay.xml");
        const std::vector<std::string> documented = load_outcome(file_);
        PugiXmlNodeReader::clear_overlays();
        EXPECT_EQ(streamed, documented) << bytes;
    }
}

// A file with an overlay is read from the merged document's text: the merged values, with
// the characters its text has to escape, and the listed elements numbered in order.
TEST_F(PropertyFileScanner, ReadsTheMergedDocumentOfAnOverlay) {
    std::ofstream(file_, std::ios::binary | std::ios::trunc)
        << "<r><a x=\"1\" y=\"a&amp;b &lt;c&gt; &quot;d&quot;\"/><i. n=\"1\"/></r>";
    const std::string overlay = "scanner_overlay.xml";
    std::ofstream(overlay, std::ios::binary | std::ios::trunc)
        << "<r><a x=\"#prev_value#0\" z=\"line&#10;next&#9;tab \xD0\xB4\"/><i. n=\"2\"/><b v=\"'\"/></r>";
    PugiXmlNodeReader::register_overlay(file_, overlay);
    const std::vector<std::string> merged = load_outcome(file_);
    std::filesystem::remove(overlay);
    const std::vector<std::string> expected = {
        "r/a: [x=10] [y=a&b <c> \"d\"] [z=line\nnext\ttab \xE4]", "r/b: [v=']", "r/i.00001: [n=1]", "r/i.00002: [n=2]"};
    EXPECT_EQ(merged, expected);
}

// Files a byte or a few away from good ones, read both ways: wherever the scanner reads a
// file itself, the sets and values are the document reader's.
TEST_F(PropertyFileScanner, MutatedFilesReadAsTheDocumentReaderReadsThem) {
    const std::string seeds[] = {
        std::string(cases[0].bytes), std::string(cases[1].bytes), std::string(cases[3].bytes),
        std::string(cases[4].bytes), std::string(cases[5].bytes), std::string(cases[8].bytes)};
    const std::string alphabet("<>/=\"'&;#x!?-[] \r\n\tab.:1\xD0\xB4\0", 27);
    std::mt19937 random(20261214);
    int scanned = 0;
    MemoryFile memory;
    kolta::set_data_files(&memory);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes = seeds[round % std::size(seeds)];
        for (int edit = 0, edits = 1 + static_cast<int>(random() % 3); edit < edits; ++edit) {
            const std::size_t at = random() % (bytes.size() + 1);
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0: if (at < bytes.size()) bytes[at] = c; break;
                case 1: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), c); break;
                default: if (at < bytes.size()) bytes.erase(at, 1 + random() % 3); break;
            }
        }
        Recorder recorder;
        if (!kolta::fw::scan_property_file(bytes, recorder)) continue;
        ++scanned;
        memory.bytes = bytes;
        const std::vector<std::string> streamed = load_outcome(memory.name);
        PugiXmlNodeReader::register_overlay(memory.name, "no_such_overlay.xml");
        const std::vector<std::string> documented = load_outcome(memory.name);
        PugiXmlNodeReader::clear_overlays();
        ASSERT_EQ(streamed, documented) << bytes;
    }
    kolta::set_data_files(nullptr);
    EXPECT_GT(scanned, 100);
}

}  // namespace
