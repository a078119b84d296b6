#include "kolta/xml/xml_node_reader.h"

#include <algorithm>

#include "kolta/fw_helpers/path_helpers.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kolta::fw::xml {

namespace {

std::vector<std::string> split_path(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    std::vector<std::string> steps;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        steps.push_back(path.substr(start, slash == std::string::npos ? std::string::npos
                                                                        : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return steps;
}

// Pulls items until an element is complete; null at an end tag, at the end of the
// input, on a parser error or below the depth cap.
Node::Ptr read_element(FwXMLParser& parser, Node* parent, int depth) {
    if (depth > XmlNodeReader::max_depth) return nullptr;
    Fw::XMLItem item;
    while (parser.ReadNext(item)) {
        switch (item.kind) {
        case Fw::XMLItem::StartTag: {
            auto node = std::make_shared<Node>();
            node->set_name(narrow_xml_text(item.value));
            for (const auto& [name, value] : item.attributes)
                node->insert_attribute(Attribute(narrow_xml_text(name), value));
            while (Node::Ptr child = read_element(parser, node.get(), depth + 1))
                node->add_child(std::move(child));
            return node;
        }
        case Fw::XMLItem::EndTag:
            return nullptr;
        case Fw::XMLItem::Text:
            if (parent) parent->set_text(item.value);
            break;
        default:
            break;
        }
    }
    return nullptr;
}

// Attribute values and texts. The ampersand is escaped too, so that a saved file reads
// back to the same text.
std::wstring escape(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'"': out += L"&quot;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'\'': out += L"&apos;"; break;
        case L'\n': out += L"&cr;"; break;
        default: out.push_back(c); break;
        }
    }
    return out;
}

class NodeWriter {
public:
    explicit NodeWriter(int encoding) : encoding_(encoding) {}

    void write(const Node& node, int depth) {
        if (node.name().empty()) return;
        const std::string indent(2 * depth, ' ');
        out_ += indent + "<" + node.name();
        if (!node.attributes().empty()) {
            out_ += "\r\n";
            for (const Attribute& attribute : node.attributes()) {
                out_ += indent + "  " + attribute.name + "=\"" + bytes(escape(attribute.value)) +
                        "\"\r\n";
            }
            out_ += indent;
        }
        if (node.children().empty() && node.text().empty()) {
            out_ += "/>";
            return;
        }
        out_ += ">";
        for (const Node::Ptr& child : node.children()) {
            out_ += "\r\n";
            if (child) write(*child, depth + 1);
        }
        if (!node.text().empty()) out_ += "\r\n" + indent + "  " + bytes(escape(node.text()));
        out_ += "\r\n" + indent + "</" + node.name() + ">";
    }

    std::string& text() { return out_; }

private:
    std::string bytes(const std::wstring& text) const {
        return encoding_ == 1 ? platform::wide_to_utf8(text) : narrow_xml_text(text);
    }

    int encoding_;
    std::string out_;
};

}  // namespace

std::string narrow_xml_text(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        if (c >= 0 && c <= 0xFF) {
            out.push_back(static_cast<char>(c));
        } else {
            const unsigned char b = platform::wide_char_to_ansi(c);
            out.push_back(b ? static_cast<char>(b) : '?');
        }
    }
    return out;
}

XmlNodeReader::XmlNodeReader(const std::string& path) {
    // A failed load leaves the reader empty, which is what its users look at.
    if (!path.empty()) static_cast<void>(load(path));
}

bool XmlNodeReader::load(const std::string& path) {
    roots_.clear();
    std::string name = path;
    std::replace(name.begin(), name.end(), '/', '\\');
    if (name.empty()) return false;
    FwXMLParser parser;
    try {
        if (!parser.Open(name)) return false;
    } catch (...) {
        return false;
    }
    encoding_ = parser.GetDecoder() == Fw::XMLParser::Decoder::Utf8 ? 1 : 0;
    while (Node::Ptr root = read_element(parser, nullptr, 0)) roots_.push_back(std::move(root));
    return true;
}

Node::Ptr XmlNodeReader::node(const std::string& path) const {
    const std::vector<std::string> steps = split_path(path);
    const std::vector<Node::Ptr>* list = &roots_;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Node::Ptr found;
        for (const Node::Ptr& candidate : *list) {
            if (candidate && !steps[i].empty() && candidate->name() == steps[i]) {
                found = candidate;
                break;
            }
        }
        if (!found || i + 1 == steps.size()) return found;
        list = &found->children();
    }
    return nullptr;
}

Node::Ptr XmlNodeReader::add_node(const std::string& path) {
    std::vector<std::string> steps = split_path(path);
    steps.erase(std::remove(steps.begin(), steps.end(), std::string()), steps.end());
    std::vector<Node::Ptr>* list = &roots_;
    Node::Ptr current;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        Node::Ptr found;
        if (i + 1 < steps.size()) {
            for (const Node::Ptr& candidate : *list) {
                if (candidate && candidate->name() == steps[i]) {
                    found = candidate;
                    break;
                }
            }
        }
        if (!found) {
            found = std::make_shared<Node>();
            found->set_name(steps[i]);
            list->push_back(found);
        }
        current = found;
        list = &found->children();
    }
    return current;
}

bool XmlNodeReader::save(const std::string& name) const {
    try {
        const std::string path = platform::to_slashes(name);
        const std::string folder = Fw::PathDirectory(path, false);
        if (!folder.empty()) Fw::MakeDirectories(folder);
        NodeWriter writer(encoding_);
        std::string& out = writer.text();
        if (encoding_ == 1) out += "\xEF\xBB\xBF";
        out += encoding_ == 1 ? "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                              : "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n";
        for (const Node::Ptr& root : roots_) {
            if (root) writer.write(*root, 0);
        }
        // Never truncated in place: a kill while saving keeps the old file.
        return platform::replace_file_contents(path, out);
    } catch (...) {
        return false;
    }
}

}  // namespace kolta::fw::xml
