#include "fw_game/flat_xml_reader.h"

#include "kolta/fw_helpers/xml_parser.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"

namespace kolta::fw::xml {

namespace {

using Counters = std::map<std::string, int>;

// The raw path with the count of every numbered prefix written after its component.
std::string numbered_path(const std::string& raw, Counters& counters) {
    if (!raw.empty() && raw.back() == '.') ++counters[raw];
    std::string numbered, prefix;
    size_t start = 0;
    for (;;) {
        const size_t slash = raw.find('/', start);
        const std::string component = raw.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        numbered += component;
        prefix += component;
        auto counter = counters.find(prefix);
        if (counter != counters.end()) numbered += format_index(counter->second);
        if (slash == std::string::npos) break;
        numbered += '/';
        prefix += '/';
        start = slash + 1;
    }
    return numbered;
}

// Drops the counters below a closed element: every raw path holding its section with
// more after it, wherever that occurs.
void close_section(const std::string& section, Counters& counters) {
    for (auto entry = counters.begin(); entry != counters.end();) {
        bool below = false;
        for (size_t at = entry->first.find(section); at != std::string::npos && !below;
             at = entry->first.find(section, at + 1))
            below = at + section.size() < entry->first.size();
        entry = below ? counters.erase(entry) : std::next(entry);
    }
}

}  // namespace

bool FlatXmlReader::load(const char* file_name) {
    values_.clear();
    Fw::XMLParser parser;
    if (!file_name || !parser.Open(file_name)) return false;
    Counters counters;
    Fw::XMLItem item;
    while (parser.ReadNext(item)) {
        if (item.kind == Fw::XMLItem::StartTag && !item.attributes.empty()) {
            const std::string raw = to_ansi_string(item.section) + "/" + to_ansi_string(item.value);
            const std::string element = numbered_path(raw, counters) + "/@";
            for (const auto& [name, value] : item.attributes) {
                std::string key = element + to_ansi_string(name);
                key.erase(0, key.find('/') + 1);
                values_[key] = to_ansi_string(value);
            }
        } else if (item.kind == Fw::XMLItem::EndTag) {
            close_section(to_ansi_string(item.section), counters);
        }
    }
    // The entries read before the fault stay, and the load still counts as done.
    if (parser.Failed())
        channels::warning().stream() << "FlatXmlReader: " << file_name << " line " << parser.LineNumber() << ": "
                                     << to_ansi_string(parser.ErrorText()) << '\n';
    return true;
}

std::string FlatXmlReader::get(const char* key, const std::string& fallback) const {
    auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
}

void FlatXmlReader::attributes_of(const std::string& element_path, FlatXmlReader& target) const {
    target.values_.clear();
    const std::string prefix = element_path + "/@";
    for (auto entry = values_.lower_bound(prefix); entry != values_.end() && entry->first.compare(0, prefix.size(), prefix) == 0;
         ++entry)
        target.values_[entry->first.substr(prefix.size())] = entry->second;
}

}  // namespace kolta::fw::xml
