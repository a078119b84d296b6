#include "resources/app_paths.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "framework/paks/pak_interface.h"
#include "kolta/file_paths.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "kolta/xml/xml_node_reader.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace kolta::fw {

namespace {
struct PathState {
    std::string process_folder;
    std::string user_folder;
    std::string product_folder;
    std::string postfix;
    std::string language_id;
    std::string current_language;
};

std::recursive_mutex gPathsLock;

PathState& state() {
    static PathState paths;
    return paths;
}

bool exists_in_paks_or_disk(const std::string& path) {
    // The pak interface falls back to the disk for files; folders are asked of the disk.
    if (PakInterface* paks = GetPakInterface())
        if (paks->FileExists(path)) return true;
    return platform::path_exists(path);
}
}  // namespace

void init_paths() {
    std::lock_guard<std::recursive_mutex> guard(gPathsLock);
    PathState& paths = state();
    // The user's folders follow the data home: a replay's homes of its own while it runs.
    const std::string user_folder = app_data_folder() + "/";
    if (!paths.process_folder.empty() && paths.user_folder == user_folder) return;
    if (paths.process_folder.empty()) {
        PathBuffer module;
        module_file_name(module);
        const size_t slash = module.find_last_of("\\/");
        paths.process_folder = slash == std::string::npos ? std::string() : module.substr(0, slash + 1);
        if (paths.process_folder.empty()) paths.process_folder = "./";
    }
    paths.user_folder = user_folder;
    paths.product_folder.clear();
    if (!paths.postfix.empty()) {
        paths.product_folder = paths.user_folder + paths.postfix;
        if (paths.product_folder.back() != '/') paths.product_folder += '/';
        create_directories(paths.product_folder + "x");
    }
    log_message(channels::path_manager(), "Postfix: ") << paths.postfix;
    log_message(channels::path_manager(), "Process path: ") << paths.process_folder;
    log_message(channels::path_manager(), "System's user path: ") << paths.user_folder;
    log_message(channels::path_manager(), "System's product path: ") << paths.product_folder;
}

void set_path_postfix(const std::string& postfix) {
    {
        std::lock_guard<std::recursive_mutex> guard(gPathsLock);
        state().postfix = postfix;
    }
    init_paths();
}

std::string user_file_path(const std::string& name) {
    init_paths();
    std::lock_guard<std::recursive_mutex> guard(gPathsLock);
    const PathState& paths = state();
    return (paths.product_folder.empty() ? paths.process_folder : paths.product_folder) + name;
}

const std::string& process_folder() { return state().process_folder; }
const std::string& user_folder() { return state().user_folder; }
const std::string& product_folder() { return state().product_folder; }

std::string resource_local_path(const std::string& path) {
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    size_t d = lower.find("data");
    if (d == std::string::npos) d = 0;
    if (d != 0) {
        const size_t f = state().process_folder.find("data");
        if (f != std::string::npos) {
            d = lower.find("data", f + 4);
            if (d == std::string::npos) d = 0;
        }
    }
    const std::string rest = lower.size() > d + 4 ? lower.substr(d + 4) : std::string();
    return "data/" + current_language() + rest;
}

std::string language_id() {
    {
        std::lock_guard<std::recursive_mutex> guard(gPathsLock);
        if (!state().language_id.empty()) return state().language_id;
    }
    std::string id;
    xml::XmlNodeReader reader;
    if (reader.load("language_id.xml")) {
        if (auto node = reader.node("root/language"))
            if (const xml::Attribute* lang = node->find_attribute("lang"))
                id = platform::wide_to_ansi(lang->value);
    }
    if (id.empty()) {
        id = "en";
        xml::Node::Ptr node = reader.node("root/language");
        if (!node) node = reader.add_node("root/language");
        node->set_attribute(xml::Attribute("lang", L"en"));
        reader.save("language_id.xml");
    }
    std::lock_guard<std::recursive_mutex> guard(gPathsLock);
    state().language_id = id;
    state().current_language = id;
    return id;
}

void set_language_id(const std::string& id) {
    std::lock_guard<std::recursive_mutex> guard(gPathsLock);
    state().language_id = id;
}

const std::string& current_language() { return state().current_language; }

void set_current_language(const std::string& language) {
    std::lock_guard<std::recursive_mutex> guard(gPathsLock);
    state().current_language = language;
}

PathLocalizer::PathLocalizer(const std::string& language) : language_(language) {
    for (const char* prefix : {"data/", "data_", "data-"}) {
        const std::string candidate = prefix + language;
        if (exists_in_paks_or_disk(candidate)) {
            folder_ = candidate;
            break;
        }
    }
}

std::string PathLocalizer::localize(const std::string& path) {
    if (folder_.empty()) return path;
    std::string result = path;
    for (const char* needle : {"data/", "data\\"}) {
        const size_t at = result.find(needle);
        if (at != std::string::npos) result.replace(at, 5, folder_ + "/");
    }
    return result;
}

void reset_paths_for_tests() {
    std::lock_guard<std::recursive_mutex> guard(gPathsLock);
    state() = PathState{};
}

}  // namespace kolta::fw
