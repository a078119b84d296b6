#pragma once
// Reads an XML file with the framework's streaming reader into a tree of Node records,
// finds nodes by "/"-separated paths of element names, extends the tree and writes it
// back in the encoding it was read in.
#include <string>
#include <vector>

#include "kolta/fw_helpers/xml_parser.h"
#include "kolta/xml/xml_node.h"

namespace kolta::fw::xml {

// The framework's reader as the node readers use it; it adds nothing.
class FwXMLParser : public Fw::XMLParser {};

class XmlNodeReader {
public:
    // Element nesting deeper than this ends the reading, as a parser error does.
    static constexpr int max_depth = 256;

    // Loads the file when the path is not empty; a failed load leaves the reader empty.
    explicit XmlNodeReader(const std::string& path = std::string());

    // Replaces the roots with the file's contents; false when the file cannot be
    // opened. A parser error part-way keeps the nodes read so far.
    [[nodiscard]] bool load(const std::string& path);
    // The first node of each name along the path; null when a step finds nothing.
    Node::Ptr node(const std::string& path) const;
    // Appends a new node at the path, creating missing parents on the way.
    Node::Ptr add_node(const std::string& path);
    // Writes the whole tree; false when the file cannot be created or written.
    bool save(const std::string& path) const;

    const std::vector<Node::Ptr>& roots() const { return roots_; }
    std::vector<Node::Ptr>& roots() { return roots_; }
    // 1 when the file was read as UTF-8, 0 otherwise (written back as windows-1251).
    int encoding() const { return encoding_; }
    void set_encoding(int encoding) { encoding_ = encoding; }

private:
    std::vector<Node::Ptr> roots_;
    int encoding_ = 0;
};

// Wide text of an XML file read byte for byte, back to narrow: characters up to 255
// are the bytes they came from; others go through the windows-1251 table.
std::string narrow_xml_text(const std::wstring& text);

}  // namespace kolta::fw::xml
