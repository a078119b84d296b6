#include "fw_game/lw_engine/actions/object_names_report.h"

#include <exception>
#include <memory>

#include "framework/image_files/image_lib.h"
#include "framework/image_files/image_png_writer.h"
#include "fw_game/lw_engine/actions/scene_selecters.h"
#include "fw_game/lw_engine/game/paths.h"
#include "fw_game/resources_walker.h"
#include "kolta/fw/gui/skins/skin.h"
#include "kolta/log_channels.h"
#include "kolta/player_files.h"
#include "platform/text.h"
#include "properties/fw_property_manager.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager_selecter.h"
#include "resources/app_paths.h"

namespace kolta::fw_game::lw_engine {

namespace {

// A node of the data: a set at the path, or a set below it (a node without values of its
// own is no set).
bool has_node(const properties::PropertyManager& level, const std::string& path) {
    if (level.properties(path)) return true;
    const std::string below = path + "/";
    const auto& sets = level.all_properties();
    const auto next = sets.lower_bound(below);
    return next != sets.end() && next->first.compare(0, below.size(), below) == 0;
}

// The names of the nodes right below the path, in the data's order.
std::vector<std::string> child_names(const properties::PropertyManager& level, const std::string& path) {
    const std::string below = path + "/";
    std::vector<std::string> names;
    const auto& sets = level.all_properties();
    for (auto it = sets.lower_bound(below); it != sets.end() && it->first.compare(0, below.size(), below) == 0; ++it) {
        const std::string rest = it->first.substr(below.size());
        const std::string name = rest.substr(0, rest.find('/'));
        if (!name.empty() && (names.empty() || names.back() != name)) names.push_back(name);
    }
    return names;
}

// The level database of a scene: the registered one, else the file read as it is.
struct LevelData {
    properties::PropertyManager* manager = nullptr;
    std::unique_ptr<fw::FwPropertyManager> own;
};

LevelData read_level(const std::string& scene, const std::string& file) {
    LevelData level;
    if (auto* registry = fw::PropertyManagerSelecter::instance()) level.manager = registry->manager(scene);
    if (level.manager) return level;
    try {
        level.own = std::make_unique<fw::FwPropertyManager>();
        level.own->set_read_only();
        level.own->load(file);
        level.manager = level.own.get();
    } catch (const std::exception& error) {
        kolta::channels::error().stream() << "Object names: " << file << " does not read: " << error.what() << '\n';
        level.own.reset();
    }
    return level;
}

std::string value_of(const properties::PropertyManager& level, const std::string& path, const char* name) {
    const properties::Properties* set = level.properties(path);
    const properties::Property* property = set ? set->property(name) : nullptr;
    return property ? property->value() : std::string();
}

void collect_scene(const properties::PropertyManager& level, const std::string& scene, const std::string& sub,
                   const std::string& folder, std::vector<ObjectNamesGroup>& groups) {
    if (!has_node(level, scene_objects_key(scene, sub))) return;
    if (!sub.empty() && !is_safe_path_component(sub)) return;
    ObjectNamesGroup group;
    group.title = sub.empty() ? scene : scene + "::" + sub;
    const std::string tail = sub.empty() ? scene : scene + "/" + sub;
    ResourcesWalkerUseLang walker(scene_objects_path(scene, sub), data_folder(), language_data_folder());
    walker.walk("", "layer_positions.xml", "*");
    fw::Skin* texts = fw::skin();
    for (const ResourcesWalker::Entry& entry : walker.entries()) {
        if (entry.kind != ResourceKind::image) continue;
        const std::string& name = entry.name;
        if (name.rfind("inputs/", 0) == 0 || name.rfind(sub_scenes_folder_name() + "/", 0) == 0 || !is_safe_path_name(name))
            continue;
        if (value_of(level, scene_object_key(scene, sub, name), "object_type") != "item_by_name") continue;
        const std::string picture = "images/" + tail + "/" + name + ".png";
        // A picture that does not load keeps its row without a file.
        if (const std::unique_ptr<ImageLib::Image> pixels = ImageLib::LoadImageFile(entry.path, true))
            if (!Fw::ReplaceWithPng(*pixels, folder + picture))
                kolta::channels::error().stream() << "Object names: " << folder + picture << " is not written\n";
        ObjectNamesEntry row;
        row.image_source = picture;
        row.key = object_names_key(scene, sub, name);
        row.display_name = texts ? texts->get_text(row.key) : platform::utf8_to_wide(row.key);
        group.entries.push_back(std::move(row));
    }
    if (!group.entries.empty()) groups.push_back(std::move(group));
}

}  // namespace

std::string escape_html(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string object_names_html(const std::vector<ObjectNamesGroup>& groups) {
    std::string page = "<HTML><BODY BGCOLOR=EEEEFF>";
    for (const ObjectNamesGroup& group : groups) {
        page += "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n";
        page += "<TR> <TD colspan=\"3\"><b align=\"center\"> " + escape_html(group.title) + ": </b></TD></TR>";
        page += "<TR>\n";
        page += "<TD> Object Image </TD><TD> Object Name </TD><TD> XML key </TD></TR>";
        for (const ObjectNamesEntry& entry : group.entries) {
            page += "<TR>\n";
            page += "<TD><IMG SRC=\"" + escape_html(entry.image_source) + "\"></TD>";
            page += "<TD>" + escape_html(platform::wide_to_ansi(entry.display_name)) + "</TD>";
            page += "<TD>" + escape_html(entry.key) + "</TD>";
            page += "</TR>";
        }
        page += "</TABLE>";
    }
    page += "</BODY></HTML>";
    return page;
}

bool write_object_names_html(const std::string& file, const std::vector<ObjectNamesGroup>& groups) {
    return kolta::write_player_file(file, object_names_html(groups));
}

std::vector<ObjectNamesGroup> collect_object_names(const std::string& folder) {
    std::vector<ObjectNamesGroup> groups;
    for (const std::string& file_name : level_file_names()) {
        const size_t dot = file_name.rfind('.');
        const std::string scene = dot == std::string::npos ? file_name : file_name.substr(0, dot);
        if (!is_safe_path_component(scene)) continue;
        const LevelData level = read_level(scene, xml_folder() + "/levels/" + file_name);
        if (!level.manager) continue;
        collect_scene(*level.manager, scene, "", folder, groups);
        for (const std::string& sub : child_names(*level.manager, scene_sub_scenes_key(scene)))
            collect_scene(*level.manager, scene, sub, folder, groups);
    }
    return groups;
}

std::string write_object_names_report() {
    const std::string folder = kolta::fw::user_file_path("object_names/");
    const std::vector<ObjectNamesGroup> groups = collect_object_names(folder);
    if (groups.empty()) return std::string();
    const std::string page = folder + "object_names.html";
    return write_object_names_html(page, groups) ? page : std::string();
}

}  // namespace kolta::fw_game::lw_engine
