// Design-mode page editing of the dialog manager: inserting and deleting a page of a
// dialog in its property nodes, and the property window's menu that asks for it.
#include <cctype>
#include <cstdlib>
#include <set>
#include <vector>

#include "kolta/fw/dialogs/default_dialog.h"
#include "kolta/fw/dialogs/dialog_control.h"
#include "kolta/fw/dialogs/dialog_manager.h"
#include "platform/question_box.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_holder.h"
#include "properties/property_manager_selecter.h"
#include "properties/property_wnd.h"

namespace kolta::fw_game::gui {

namespace {

constexpr const char* kInsertPage = "Insert Page";
constexpr const char* kDeletePage = "Delete Page";

// Leading decimal digits; 0 when there are none.
unsigned parse_leading(const std::string& text, size_t from = 0, size_t* end = nullptr) {
    unsigned value = 0;
    size_t at = from;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && value < 100000000u)
        value = value * 10 + unsigned(text[at++] - '0');
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (end) *end = at;
    return value;
}

// A path beginning with prefix: the number after it and the rest from the next "/".
bool indexed_path(const std::string& path, const std::string& prefix, unsigned& number, std::string& rest) {
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    number = parse_leading(path, prefix.size());
    const size_t slash = path.find('/', prefix.size());
    rest = slash == std::string::npos ? std::string() : path.substr(slash);
    return true;
}

// The page number n of a "/page_<n>_actions" segment, when the part of the path before
// its first "_actions" ends with "/page_<n>"; the number's place in the path.
bool page_action_key(const std::string& path, unsigned& number, size_t& begin, size_t& end) {
    const size_t actions = path.find("_actions");
    if (actions == std::string::npos) return false;
    size_t digits = actions;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(path[digits - 1]))) --digits;
    if (digits == actions) return false;
    static const std::string marker = "/page_";
    if (digits < marker.size() || path.compare(digits - marker.size(), marker.size(), marker) != 0) return false;
    number = parse_leading(path, digits);
    begin = digits;
    end = actions;
    return true;
}

struct CollectedNode {
    std::string path;
    properties::PropertyManager* manager;
    bool later;  // its page lies after the index
    unsigned page;
    std::string rest;
    std::vector<std::pair<std::string, std::string>> values;
};

bool holders_use(properties::PropertyManager* manager, const std::string& path) {
    for (properties::PropertyHolder* holder : manager->holders())
        if (holder->path().compare(0, path.size(), path) == 0) return true;
    return false;
}

// Moves the page nodes of the dialog at data.path by one page: up from the index when
// inserting, down past the deleted page otherwise.
bool renumber_pages(const DialogManager::InsertDeletePageData& data, bool insert) {
    if (!fw::PropertyManagerSelecter::instance()) return false;
    properties::PropertyManager* dialog = fw::property_manager(data.property_manager_id);
    properties::PropertyManager* language = fw::lang_property_manager();
    if (!dialog || !language || data.page_index < 0) return false;
    if (holders_use(dialog, data.path) || holders_use(language, data.path)) return false;
    const unsigned index = unsigned(data.page_index);
    const unsigned removed_page = index + 1;
    const std::string prefix = data.path + "/page_";

    std::vector<CollectedNode> collected;
    auto collect = [&](properties::PropertyManager* manager, bool all) {
        for (const auto& [path, set] : manager->all_properties()) {
            CollectedNode node{path, manager, false, 0, {}, {}};
            if (!indexed_path(path, prefix, node.page, node.rest)) continue;
            node.later = node.page > index;
            if (!all && !node.later) continue;
            for (const properties::PropertyPtr& property : set->property_order())
                node.values.emplace_back(property->name(), property->value());
            collected.push_back(std::move(node));
        }
    };
    collect(dialog, true);
    if (language != dialog) collect(language, false);
    if (collected.empty()) return false;

    properties::Properties* root = dialog->properties(data.path);
    properties::Property* count = root ? root->property("pages_count") : nullptr;
    if (!count) return false;
    const unsigned pages = parse_leading(count->value());
    if (!insert && pages <= 1) return false;
    count->set_value(std::to_string(insert ? pages + 1 : pages - 1));

    for (const CollectedNode& node : collected) node.manager->remove_properties(node.path);
    for (const CollectedNode& node : collected) {
        unsigned page = node.page;
        if (insert) {
            if (node.later) ++page;
        } else {
            if (page == removed_page) continue;
            if (page > removed_page) --page;
        }
        std::string path = prefix + std::to_string(page) + node.rest;
        unsigned action_page = 0;
        size_t begin = 0, end = 0;
        if (page_action_key(path, action_page, begin, end)) {
            if (insert && action_page >= removed_page) {
                path.replace(begin, end - begin, std::to_string(action_page + 1));
            } else if (!insert) {
                if (action_page == removed_page) continue;
                if (action_page > removed_page) path.replace(begin, end - begin, std::to_string(action_page - 1));
            }
        }
        properties::Properties* made = node.manager->create_properties(path);
        for (const auto& [name, value] : node.values) {
            std::string text = value;
            if (name == "die_on_page") {
                const unsigned die = parse_leading(value);
                if (die >= removed_page) text = std::to_string(insert ? die + 1 : die - 1);
            }
            made->add_property(std::make_shared<properties::Property>(name, text));
        }
    }
    return true;
}

}  // namespace

bool DialogManager::insert_page(const InsertDeletePageData& data) {
    if (!renumber_pages(data, true)) return false;
    on_page_inserted(data.path, data.property_manager_id, data.page_index);
    return true;
}

bool DialogManager::delete_page(const InsertDeletePageData& data) {
    if (!renumber_pages(data, false)) return false;
    on_page_deleted(data.path, data.property_manager_id, data.page_index);
    return true;
}

int DialogManager::running_page_node(const std::string& path) const {
    if (!control_ || !current_dialog_) return 0;
    unsigned number = 0;
    std::string rest;
    const std::string prefix = current_dialog_->path + "/page_";
    if (!indexed_path(path, prefix, number, rest) || !rest.empty() || number < 1) return 0;
    // Nothing but digits after the prefix.
    size_t end = 0;
    parse_leading(path, prefix.size(), &end);
    return end == path.size() ? int(number) : 0;
}

void DialogManager::on_property_menu(const std::string& path, std::vector<std::string>& commands) const {
    if (running_page_node(path) < 1) return;
    commands.push_back(kInsertPage);
    commands.push_back(kDeletePage);
}

void DialogManager::on_property_command(const std::string& command, const std::string& path) {
    const int page = running_page_node(path);
    if (page < 1) return;
    const bool insert = command == kInsertPage;
    if (!insert && command != kDeletePage) return;
    const std::string text = insert ? "Вставить страницу?" : "Удалить страницу?";
    const std::string title = insert ? "Вставка страницы" : "Удаление страницы";
    const bool yes = confirm_ ? confirm_(text, title) : platform::ask_question(title, text);
    if (!yes) return;
    auto data = std::make_shared<InsertDeletePageData>(
        InsertDeletePageData{current_dialog_->path, current_dialog_->property_manager_id, page - 1});
    (insert ? pending_insert_ : pending_delete_) = std::move(data);
}

void DialogManager::apply_pending() {
    const bool insert = pending_insert_ != nullptr;
    if (!insert && !pending_delete_) return;
    const InsertDeletePageData data = insert ? *pending_insert_ : *pending_delete_;
    // The running control's holders would keep the nodes in use.
    control_.reset();
    if (insert) {
        insert_page(data);
        pending_insert_.reset();
    } else {
        delete_page(data);
        pending_delete_.reset();
    }
    fw::PropertyWnd& window = fw::property_wnd();
    window.refresh(data.path);
    window.refresh(data.path + "/page_" + std::to_string(data.page_index + 1));
    // The dialog starts again from its start page, rebuilt from the rewritten nodes.
    if (current_dialog_ && !start(*current_dialog_)) current_dialog_.reset();
}

void copy_default_dialog(const std::string& template_path, const std::string& source_id,
                         const std::string& destination_path, const std::string& destination_id,
                         std::set<std::string>& copied) {
    properties::PropertyManager* source = fw::property_manager(source_id);
    properties::PropertyManager* destination = fw::property_manager(destination_id);
    if (!source || !destination || template_path.empty() || destination_path.empty()) return;
    // The nodes are taken first: a destination inside the template would meet its own copies.
    struct Node {
        std::string path;
        std::vector<std::pair<std::string, std::string>> values;
    };
    std::vector<Node> nodes;
    for (const auto& [path, set] : source->all_properties()) {
        // Only the template's own node and the nodes below it: "default_dialog_2" is
        // another node.
        const bool inside = path == template_path || (path.size() > template_path.size() &&
                                                      path.compare(0, template_path.size(), template_path) == 0 &&
                                                      path[template_path.size()] == '/');
        if (!inside || copied.count(path)) continue;
        Node node{path, {}};
        for (const properties::PropertyPtr& property : set->property_order())
            node.values.emplace_back(property->name(), property->value());
        nodes.push_back(std::move(node));
    }
    for (const Node& node : nodes) {
        properties::PropertyHolder holder(destination, destination_path + node.path.substr(template_path.size()));
        properties::Properties* made = holder.properties();
        if (!made) continue;
        for (const auto& [name, value] : node.values) {
            if (properties::Property* present = made->property(name)) {
                present->set_value(value);
            } else {
                holder.value(name, value);
            }
        }
        copied.insert(node.path);
    }
}

void make_from_default_dialog(const std::string& path, const std::string& manager_id) {
    std::set<std::string> copied;
    copy_default_dialog(kDefaultDialogPath, fw::common_property_manager_id, path, manager_id, copied);
    // The language database keeps its own record of what it copied: its paths are the same.
    std::set<std::string> copied_texts;
    copy_default_dialog(kDefaultDialogPath, fw::lang_property_manager_id, path, fw::lang_property_manager_id,
                        copied_texts);
}

}  // namespace kolta::fw_game::gui
