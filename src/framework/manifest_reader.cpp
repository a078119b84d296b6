#include "framework/manifest_reader.h"

#include <pugixml.hpp>

#include <algorithm>

#include "kolta/data_files.h"
#include "kolta/fw_string_helpers.h"
#include "platform/text.h"

namespace Fw {

namespace {

int line_at(const std::string& bytes, std::ptrdiff_t offset) {
    if (offset < 0) return 1;
    auto end = bytes.begin() + std::min<std::ptrdiff_t>(offset, static_cast<std::ptrdiff_t>(bytes.size()));
    return 1 + static_cast<int>(std::count(bytes.begin(), end, '\n'));
}

struct Flattener {
    const std::string& bytes;
    bool utf8;
    std::vector<ManifestItem>& out;

    std::wstring widen(const char* text) const {
        // Text without a byte-order mark is taken byte for byte.
        return utf8 ? platform::utf8_to_wide(text) : Widen(text);
    }

    void walk(const pugi::xml_node& parent) {
        for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling()) {
            int line = line_at(bytes, node.offset_debug());
            switch (node.type()) {
                case pugi::node_element: {
                    ManifestItem start;
                    start.kind = ManifestItem::START;
                    start.value = widen(node.name());
                    start.line = line;
                    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
                        start.attributes[widen(a.name())] = widen(a.value());
                    }
                    out.push_back(std::move(start));
                    walk(node);
                    ManifestItem end;
                    end.kind = ManifestItem::END;
                    end.value = widen(node.name());
                    end.line = line;
                    out.push_back(std::move(end));
                    break;
                }
                case pugi::node_pcdata:
                case pugi::node_cdata: {
                    std::wstring text = widen(node.value());
                    // Runs of blanks become one; blank-only text between tags is no item.
                    std::wstring collapsed;
                    bool blank = false;
                    for (wchar_t c : text) {
                        if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n') {
                            blank = !collapsed.empty();
                        } else {
                            if (blank) collapsed += L' ';
                            blank = false;
                            collapsed += c;
                        }
                    }
                    if (collapsed.empty()) break;
                    ManifestItem item;
                    item.kind = ManifestItem::TEXT;
                    item.value = collapsed;
                    item.line = line;
                    out.push_back(std::move(item));
                    break;
                }
                case pugi::node_pi:
                case pugi::node_declaration: {
                    ManifestItem item;
                    item.kind = ManifestItem::INSTRUCTION;
                    item.value = widen(node.name());
                    item.line = line;
                    out.push_back(std::move(item));
                    break;
                }
                default:
                    break;  // comments are never handed out
            }
        }
    }
};

}  // namespace

ManifestReader::ManifestReader() = default;
ManifestReader::~ManifestReader() = default;

bool ManifestReader::Open(const std::string& file_name) {
    auto bytes = kolta::data_files().read(file_name);
    if (!bytes) {
        line_ = 0;
        failed_ = true;
        error_text_ = L"Unable to open file " + Widen(file_name);
        return false;
    }
    file_name_ = file_name;
    line_ = 1;
    failed_ = false;
    error_text_.clear();

    const std::string& data = *bytes;
    bool bom_utf8 = data.size() >= 3 && data.compare(0, 3, "\xEF\xBB\xBF") == 0;
    bool bom_utf16 = data.size() >= 2 && (data.compare(0, 2, "\xFF\xFE") == 0 || data.compare(0, 2, "\xFE\xFF") == 0);
    pugi::xml_document doc;
    unsigned options = pugi::parse_default | pugi::parse_pi | pugi::parse_declaration;
    pugi::xml_encoding encoding = (bom_utf8 || bom_utf16) ? pugi::encoding_auto : pugi::encoding_utf8;
    pugi::xml_parse_result result = doc.load_buffer(data.data(), data.size(), options, encoding);
    // Offsets count in the parsed text: with a 16-bit file they are approximate.
    const std::string& text = data;
    Flattener flattener{text, bom_utf8 || bom_utf16, items_};
    flattener.walk(doc);
    if (!result && result.status != pugi::status_no_document_element) {
        error_pending_ = true;
        error_line_ = line_at(text, result.offset);
        error_text_ = Widen(result.description());
    }
    return true;
}

bool ManifestReader::ReadNext(ManifestItem& item) {
    item = ManifestItem{};
    if (failed_) return false;
    if (error_pending_) {
        // A malformed file yields no items: the tree before the fault is not trusted.
        failed_ = true;
        line_ = error_line_;
        return false;
    }
    if (next_ >= items_.size()) return false;
    item = items_[next_++];
    line_ = item.line;
    return true;
}

}  // namespace Fw
