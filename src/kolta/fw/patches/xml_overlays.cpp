#include "kolta/fw/patches/xml_overlays.h"

#include <exception>

#include "framework/paks/pak_interface.h"
#include "kolta/fw/patches/patch_descriptor.h"
#include "kolta/fw/patches/patch_names.h"
#include "kolta/log_channels.h"
#include "kolta/xml/pugi_xml_node_reader.h"
#include "platform/find_files.h"

namespace kolta::fw::patches {

namespace {

// Visits every result of a search through the process-wide pak interface but "." and "..".
template <class Visit>
void search(const std::string& pattern, Visit visit) {
    PakInterface& paks = GlobalPakInterface();
    platform::FindData data;
    PakSearch* found = paks.FindFirst(pattern, &data);
    if (!found) return;
    do {
        const std::string name = data.file_name;
        if (name != "." && name != "..") visit(name, (data.attributes & platform::file_attribute_directory) != 0);
    } while (paks.FindNext(found, &data));
    paks.FindEnd(found);
}

// An overlay location from a patch must stay below "patches/".
bool stays_inside(const std::string& location) {
    if (location.empty() || location[0] == '/' || location[0] == '\\' || location.find(':') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= location.size()) {
        const std::size_t end = location.find_first_of("/\\", start);
        const std::size_t stop = end == std::string::npos ? location.size() : end;
        if (location.compare(start, stop - start, "..") == 0 && stop - start == 2) return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

void collect_folder_xml_files(const std::string& folder, const std::string& base, XmlLocations& locations) {
    search(folder + "\\*.*", [&](const std::string& name, bool directory) {
        if (directory) {
            if (name.find(".svn") == std::string::npos) collect_folder_xml_files(folder + "\\" + name, base, locations);
            return;
        }
        if (!is_xml_file_name(name)) return;
        std::string relative = folder;
        const std::size_t at = relative.find(base);
        if (at != std::string::npos) relative.erase(0, std::min(relative.size(), at + base.size() + 1));
        locations[name].push_back(relative + "\\" + name);
    });
}

void collect_pak_xml_files(const std::string& pak_path, XmlLocations& locations) {
    for (const std::string& stored : pak_entry_names(pak_path)) {
        const std::string name(last_component(stored));
        if (!is_xml_file_name(name)) continue;
        const std::size_t separator = stored.find('\\');
        locations[name].push_back(separator == std::string::npos ? stored : stored.substr(separator + 1));
    }
}

void collect_patch_folders(const std::string& root, XmlLocations& locations, float program_version) {
    std::vector<std::string> folders;
    search(root + "\\*.*", [&](const std::string& name, bool directory) {
        if (directory && name.find(".svn") == std::string::npos) folders.push_back(name);
    });
    for (const std::string& name : folders) {
        const std::string descriptor = root + "/" + name + "/" + patch_descriptor_name;
        try {
            if (!patch_applies(descriptor, program_version, root + name)) continue;
            collect_folder_xml_files(root + "\\" + name, root, locations);
        } catch (const std::exception& e) {
            // One broken patch folder must not keep the others out.
            channels::warning().stream() << "Patch folder " << name << " skipped: " << e.what() << '\n';
        }
    }
}

void register_xml_overlays(const XmlLocations& locations) {
    for (const auto& [name, places] : locations) {
        if (places.size() < 2) continue;
        const std::string& base = places.front();
        for (std::size_t i = 1; i < places.size(); ++i) {
            if (!stays_inside(places[i])) {
                channels::warning().stream() << "Patch overlay " << places[i] << " refused: it leaves patches/\n";
                continue;
            }
            xml::PugiXmlNodeReader::register_overlay(base, "patches/" + places[i]);
        }
    }
}

}  // namespace kolta::fw::patches
