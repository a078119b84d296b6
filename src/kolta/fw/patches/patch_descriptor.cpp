#include "kolta/fw/patches/patch_descriptor.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "framework/paks/pak_interface.h"
#include "kolta/file_paths.h"
#include "kolta/fw/patches/installed_patches.h"
#include "kolta/fw/patches/patch_names.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "kolta/xml/pugi_xml_node_reader.h"
#include "platform/c_locale.h"
#include "platform/text.h"

namespace kolta::fw::patches {

namespace {

pugi::xml_node descriptor_element(xml::PugiXmlNodeReader& reader, const std::string& path) {
    (void)reader.load(path);
    return reader.document().first_element_by_path("root/patch", '/');
}

std::wstring wide_attribute(const pugi::xml_node& element, const std::string& name) {
    return platform::utf8_to_wide(element.attribute(name.c_str()).value());
}

std::string ansi_attribute(const pugi::xml_node& element, const char* name) {
    return to_ansi_string(wide_attribute(element, name));
}

}  // namespace

std::map<std::string, std::string>& patch_digests() {
    static auto* digests = new std::map<std::string, std::string>;
    return *digests;
}

std::string find_patch_descriptor(const std::string& pak_path) {
    for (const std::string& stored : pak_entry_names(pak_path)) {
        if (normalized_name(last_component(stored)) == patch_descriptor_name) return stored;
    }
    return std::string();
}

float read_patch_game_version(const std::string& path) {
    xml::PugiXmlNodeReader reader;
    const pugi::xml_node element = descriptor_element(reader, path);
    if (!element) return no_patch_version;
    return static_cast<float>(platform::strtod_c(element.attribute("game_version").value()));
}

std::string read_patch_id(const std::string& path) {
    xml::PugiXmlNodeReader reader;
    const pugi::xml_node element = descriptor_element(reader, path);
    return element ? ansi_attribute(element, "id") : std::string();
}

void register_patch(const std::string& descriptor_path, const std::string& pak_path, const std::string& language) {
    xml::PugiXmlNodeReader reader;
    const pugi::xml_node element = descriptor_element(reader, descriptor_path);
    if (!element) return;
    PatchesDownloader::Patch patch;
    patch.id = ansi_attribute(element, "id");
    patch.size = parse_patch_size(element.attribute("patch_size").value());
    patch.url = ansi_attribute(element, "url");
    patch.name = wide_attribute(element, "name_" + language);
    patch.description = wide_attribute(element, "desc_" + language);
    if (!pak_path.empty()) {
        const auto it = patch_digests().find(pak_path);
        if (it != patch_digests().end()) {
            patch.md5 = it->second;
            const SplitPath parts = split_path(pak_path);
            patch.file_name = std::string(parts.name) + std::string(parts.extension);
        }
    }
    add_installed_patch(patch);
}

std::uint32_t parse_patch_size(const char* text) {
    const unsigned long long size = std::strtoull(text, nullptr, 10);
    return static_cast<std::uint32_t>(std::min<unsigned long long>(size, 0xFFFFFFFFull));
}

bool is_acceptable_patch_id(const std::string& id) {
    if (id.empty() || id.size() > 64 || id == "." || id == "..") return false;
    for (const char c : id) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.' && c != '-') return false;
    }
    return true;
}

bool patch_applies(const std::string& descriptor_path, float program_version, const std::string& place) {
    if (!accepts_version(read_patch_game_version(descriptor_path), program_version)) return false;
    const std::string id = read_patch_id(descriptor_path);
    if (is_acceptable_patch_id(id)) return true;
    channels::warning().stream() << "Patch " << place << ": unacceptable id \"" << id << "\", not used\n";
    return false;
}

}  // namespace kolta::fw::patches
