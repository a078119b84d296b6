#include "verdane/screens/menus/champing_list.h"

#include <pugixml.hpp>

#include <cstdlib>

#include "kolta/log_channels.h"

namespace kolta::verdane {

namespace {

int int_attribute(const pugi::xml_node& node, const char* name) {
    const char* text = node.attribute(name).value();
    // strtol stops at the first non-digit and saturates: "12x" is 12, a huge value clamps.
    const long value = std::strtol(text, nullptr, 10);
    if (value > 1000000) return 1000000;
    if (value < -1000000) return -1000000;
    return static_cast<int>(value);
}

}  // namespace

std::vector<InfoChamping> parse_champing_list(const std::string& xml_text) {
    std::vector<InfoChamping> list;
    pugi::xml_document document;
    if (!document.load_buffer(xml_text.data(), xml_text.size())) return list;
    const pugi::xml_node champings = document.child("root").child("champings");
    for (pugi::xml_node child : champings.children()) {
        if (child.type() != pugi::node_element) continue;
        InfoChamping info;
        info.champing_name = child.attribute("champing_name").value();
        info.hero_level = int_attribute(child, "hero_level");
        info.tamsel_level = int_attribute(child, "tamsel_level");
        info.locations = child.attribute("locations").value();
        list.push_back(std::move(info));
    }
    return list;
}

bool is_safe_champing_name(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    return true;
}

std::string champing_file(const std::string& name) {
    if (!is_safe_champing_name(name)) {
        // Control characters are not written into the log.
        std::string shown;
        for (unsigned char c : name) shown += c < 0x20 || c == 0x7F ? '?' : char(c);
        channels::warning().stream() << "Challenges: the name \"" << shown << "\" is refused; the challenge stays locked\n";
        return std::string();
    }
    return "xml/champings/" + name + ".xml";
}

bool champing_unlocked(const InfoChamping& challenge, int hero_level, int tamsel_level, bool town_opened) {
    if (!is_safe_champing_name(challenge.champing_name)) return false;
    return hero_level + 1 >= challenge.hero_level && tamsel_level + 1 >= challenge.tamsel_level && town_opened;
}

}  // namespace kolta::verdane
