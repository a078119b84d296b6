#include "kolta/xml/pugi_xml_node_reader.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <pugixml.hpp>
#include <vector>

#include "kolta/data_files.h"
#include "kolta/exception.h"
#include "platform/paths.h"

namespace kolta::fw::xml {

namespace {

struct OverlayRegistry {
    std::mutex lock;
    std::map<std::string, std::vector<std::string>> overlays;
};

OverlayRegistry& overlay_registry() {
    static OverlayRegistry registry;
    return registry;
}

std::vector<std::string> registered_overlays(const std::string& path) {
    OverlayRegistry& registry = overlay_registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    const auto it = registry.overlays.find(path);
    return it == registry.overlays.end() ? std::vector<std::string>() : it->second;
}

std::vector<std::string> split_components(const std::string& path) {
    std::vector<std::string> components;
    std::string current;
    for (char c : path) {
        if (c == '/' || c == '\\') {
            components.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    components.push_back(current);
    return components;
}

const std::string prev_value_marker = "#prev_value#";

// The overlay's value with every "#prev_value#" standing for the value it replaces; the
// search goes on after an inserted value, so a value holding the marker cannot loop.
std::string merged_value(std::string value, const std::string& previous) {
    for (std::size_t at = value.find(prev_value_marker); at != std::string::npos;
         at = value.find(prev_value_marker, at + previous.size())) {
        value.replace(at, prev_value_marker.size(), previous);
    }
    return value;
}

// A new element is filled once from its overlay: the marker stands for the empty
// previous value there, rather than being copied into the document.
void append_filled(pugi::xml_node target, pugi::xml_node source) {
    pugi::xml_node element = target.append_child(source.name());
    for (pugi::xml_attribute attribute : source.attributes()) {
        element.append_attribute(attribute.name()).set_value(merged_value(attribute.value(), "").c_str());
    }
    for (pugi::xml_node child = source.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            append_filled(element, child);
        } else {
            element.append_copy(child);
        }
    }
}

void merge_children(pugi::xml_node target, pugi::xml_node source) {
    for (pugi::xml_node element = source.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element) continue;
        const std::string name = element.name();
        pugi::xml_node match;
        if (name.empty() || name.back() != '.') match = target.child(element.name());
        if (!match) {
            append_filled(target, element);
            continue;
        }
        for (pugi::xml_attribute attribute : element.attributes()) {
            pugi::xml_attribute existing = match.attribute(attribute.name());
            const std::string previous = existing ? existing.value() : "";
            if (!existing) existing = match.append_attribute(attribute.name());
            existing.set_value(merged_value(attribute.value(), previous).c_str());
        }
        merge_children(match, element);
    }
}

bool is_name_start(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool is_name_char(unsigned char c) {
    return is_name_start(c) || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// Splits "name.[3]" into the element name and the index (0 without brackets); false
// for a component that an XPath name step could never find.
bool parse_indexed_component(const std::string& component, std::string& name, int& index) {
    index = 0;
    name = component;
    const std::size_t open = component.find('[');
    if (open != std::string::npos) {
        if (component.back() != ']' || open + 2 >= component.size()) return false;
        const std::string digits = component.substr(open + 1, component.size() - open - 2);
        if (digits.size() > 5 || digits[0] == '0') return false;
        for (char d : digits) {
            if (d < '0' || d > '9') return false;
        }
        index = std::stoi(digits);
        name = component.substr(0, open);
    }
    if (name.empty() || !is_name_start(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return is_name_char(static_cast<unsigned char>(c)); });
}

}  // namespace

PakLoadResult load_from_pak(const std::string& path, pugi::xml_document& document) {
    PakLoadResult result;
    document.reset();
    std::optional<std::string> bytes = kolta::data_files().read(path);
    if (!bytes) {
        result.status = pugi::status_file_not_found;
        pugi::xml_parse_result missing;
        missing.status = pugi::status_file_not_found;
        result.description = missing.description();
        return result;
    }
    result.found = true;
    const pugi::xml_parse_result parsed =
        document.load_buffer(bytes->data(), bytes->size(), pugi::parse_default, pugi::encoding_auto);
    result.status = parsed.status;
    result.offset = parsed.offset;
    result.description = parsed.description();
    result.encoding = parsed.encoding;
    return result;
}

void merge_overlay(pugi::xml_document& document, const pugi::xml_document& overlay) {
    merge_children(document, overlay);
}

PugiXmlNodeReader::PugiXmlNodeReader(const std::string& path)
    : document_(std::make_unique<pugi::xml_document>()) {
    // A failed load leaves the document empty, which is what its users look at.
    if (!path.empty()) static_cast<void>(load(path));
}

PugiXmlNodeReader::~PugiXmlNodeReader() = default;

bool PugiXmlNodeReader::load(const std::string& path) {
    const PakLoadResult result = load_from_pak(path, *document_);
    if (!result.found) {
        encoding_ = 0;
    } else if (!result.ok()) {
        const std::string message = "Error loading " + path +
                                    " error offset: " + std::to_string(result.offset) +
                                    " error description: " + result.description;
        kolta::throw_runtime_error(
            kolta::SourceLocation{__FILE__, __LINE__, "kolta::fw::xml::PugiXmlNodeReader::load"},
            message.c_str());
    } else {
        encoding_ = result.encoding;
    }
    for (const std::string& overlay_path : registered_overlays(path)) {
        if (overlay_path.empty()) continue;
        pugi::xml_document overlay;
        if (load_from_pak(overlay_path, overlay).ok()) merge_overlay(*document_, overlay);
    }
    return true;
}

pugi::xml_document& PugiXmlNodeReader::document() { return *document_; }
const pugi::xml_document& PugiXmlNodeReader::document() const { return *document_; }
pugi::xml_node PugiXmlNodeReader::root() const { return document_->document_element(); }

bool PugiXmlNodeReader::save(const std::string& path) const {
    return document_->save_file(platform::to_slashes(path).c_str(), "  ",
                                pugi::format_default | pugi::format_write_bom,
                                static_cast<pugi::xml_encoding>(encoding_));
}

void PugiXmlNodeReader::register_overlay(const std::string& path, const std::string& overlay_path) {
    std::string key = path;
    std::replace(key.begin(), key.end(), '\\', '/');
    OverlayRegistry& registry = overlay_registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    // The same overlay twice would merge its listed ("name.") elements twice.
    auto& overlays = registry.overlays[key];
    if (std::find(overlays.begin(), overlays.end(), overlay_path) == overlays.end()) overlays.push_back(overlay_path);
}

bool PugiXmlNodeReader::has_overlays(const std::string& path) { return !registered_overlays(path).empty(); }

void PugiXmlNodeReader::clear_overlays() {
    OverlayRegistry& registry = overlay_registry();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.overlays.clear();
}

pugi::xml_node create_node(pugi::xml_document& document, const std::string& path) {
    const std::vector<std::string> components = split_components(path);
    for (const std::string& component : components) {
        if (component.empty()) return pugi::xml_node();
    }
    pugi::xml_node current = document;
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        pugi::xml_node child = current.child(components[i].c_str());
        if (!child) child = current.append_child(components[i].c_str());
        current = child;
    }
    return current.append_child(components.back().c_str());
}

pugi::xml_node create_node_indexed(pugi::xml_document& document, const std::string& path) {
    const std::vector<std::string> components = split_components(path);
    std::vector<std::string> names(components.size());
    std::vector<int> indexes(components.size());
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (!parse_indexed_component(components[i], names[i], indexes[i])) return pugi::xml_node();
    }
    auto select = [&document](const std::string& location) {
        try {
            return document.select_node(location.c_str()).node();
        } catch (const pugi::xpath_exception&) {
            return pugi::xml_node();
        }
    };
    pugi::xml_node current = document;
    std::string so_far;
    for (std::size_t i = 0; i < components.size(); ++i) {
        so_far += (i ? "/" : "") + components[i];
        pugi::xml_node found = select(so_far);
        if (!found) {
            // Only the element found for the previous components can gain the missing
            // siblings; they are appended at once, not one lookup per index step (an index
            // of 51615 took minutes that way).
            const auto siblings = current.children(names[i].c_str());
            const auto have = std::distance(siblings.begin(), siblings.end());
            for (auto missing = std::max(indexes[i], 1) - have; missing > 0; --missing) {
                current.append_child(names[i].c_str());
            }
            found = select(so_far);
        }
        if (!found) return pugi::xml_node();
        current = found;
    }
    return current;
}

}  // namespace kolta::fw::xml
