#include "verdane/game/startup/farm_paths.h"

#include <map>
#include <memory>
#include <sstream>

#include <pugixml.hpp>

#include "framework/paks/pak_interface.h"
#include "fw_game/flat_xml_reader.h"
#include "kolta/data_files.h"
#include "kolta/file_helpers.h"
#include "kolta/player_files.h"
#include "kolta/file_paths.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/profiler.h"
#include "resources/app_paths.h"
#include "resources/app_version.h"

namespace kolta::verdane {

namespace {

struct StartupCaches {
    std::string publisher;
    std::string language;
    std::set<std::string> locations;
};

StartupCaches& caches() {
    static StartupCaches kept;
    return kept;
}

// Reads one attribute of a publisher file while the cached text is still empty.
const std::string& cached_attribute(std::string& cache, const char* file, const char* key) {
    if (cache.empty()) {
        fw::xml::FlatXmlReader reader;
        if (reader.load(file)) cache = reader.get(key);
    }
    return cache;
}

const fw::xml::XmlNodeReader& kept_document(std::unique_ptr<fw::xml::XmlNodeReader>& slot, const std::string& path) {
    if (!slot) {
        slot = std::make_unique<fw::xml::XmlNodeReader>();
        // A missing file leaves the document empty: its readers keep their defaults.
        (void)slot->load(path);
    }
    return *slot;
}

}  // namespace

const std::string& publisher_folder() {
    return cached_attribute(caches().publisher, "publisher/publisher.xml", "path/@folder");
}

const std::string& language_id() {
    return cached_attribute(caches().language, "publisher/language_id.xml", "language/@lang");
}

std::set<std::string> parse_init_locations(const std::string& xml_text) {
    std::set<std::string> names;
    pugi::xml_document document;
    if (!document.load_buffer(xml_text.data(), xml_text.size())) return names;
    const pugi::xml_node root = document.document_element();
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element || std::string(child.name()) != "location.") continue;
        const pugi::xml_attribute name = child.attribute("name");
        if (name) names.insert(name.value());
    }
    return names;
}

std::set<std::string> init_locations() {
    auto& kept = caches().locations;
    if (kept.empty()) {
        if (auto text = data_files().read(xml_folder() + "/init_locations.xml")) kept = parse_init_locations(*text);
    }
    return kept;
}

void clear_startup_caches() { caches() = StartupCaches{}; }

std::string version_text(const fw::VersionBlock& block) {
    return std::string(fw::version_field(block, fw::version_text)) + "-(" + fw::version_field(block, fw::build_text) +
           ")_rev(" + fw::version_field(block, fw::revision_text) + ")";
}

std::string version_text() { return version_text(fw::version_block()); }

bool file_exists(const std::string& path) {
    // The pak interface looks in the mounted paks and then on disk.
    return GlobalPakInterface().FileExists(path);
}

std::wstring delimiter_int(int value, const std::wstring& separator) {
    ProfileBlock block("delimiter_int()");
    std::wostringstream out;
    out << value;
    std::wstring text = out.str();
    if (separator.empty() || value < 0) return text;
    const int digits = static_cast<int>(text.size());
    for (int i = 0; i < (digits - 1) / 3; ++i) text.insert(static_cast<std::size_t>(digits - 3 - 3 * i), 1, separator[0]);
    return text;
}

std::wstring delimiter_int(int value) {
    return delimiter_int(value, fw::skin_text("root/delimiter/@text"));
}

const std::string& xml_folder() {
    static const std::string folder = "xml";
    return folder;
}

const std::string& scripts_folder() {
    static const std::string folder = "scripts";
    return folder;
}

const std::string& profiles_folder() {
    static const std::string folder = fw::user_file_path("") + "/profiles";
    return folder;
}

const std::string& legacy_profiles_folder() {
    static const std::string folder = fw::user_file_path("profiles");
    return folder;
}

std::string high_score_file(const std::string& name) {
    const std::string current = profiles_folder() + "/" + name + ".hs";
    const std::string legacy = legacy_profiles_folder() + "/" + name + ".hs";
    if (!kolta::file_exists(current) && kolta::file_exists(legacy)) (void)kolta::copy_player_file(legacy, current);
    return current;
}

const std::string& default_scores_file() {
    static const std::string file = [] {
        const std::string language = fw::current_language();
        return xml_folder() + "/" + language + "/default_scores_" + language + ".xml";
    }();
    return file;
}

const std::string& items_file() {
    static const std::string file = xml_folder() + "/locations/items.xml";
    return file;
}

const std::string& skills_file() {
    static const std::string file = xml_folder() + "/locations/skills.xml";
    return file;
}

std::string champings_file() { return xml_folder() + "/champings/champings.xml"; }

std::string location_file(const std::string& location) { return xml_folder() + "/locations/" + location + ".xml"; }

namespace {

std::unique_ptr<fw::xml::XmlNodeReader>& kept_items() {
    static std::unique_ptr<fw::xml::XmlNodeReader> kept;
    return kept;
}

}  // namespace

const fw::xml::XmlNodeReader& items_xml() { return kept_document(kept_items(), items_file()); }

void clear_items_xml() { kept_items().reset(); }

const fw::xml::XmlNodeReader& skills_xml() {
    static std::unique_ptr<fw::xml::XmlNodeReader> kept;
    return kept_document(kept, skills_file());
}

}  // namespace kolta::verdane
