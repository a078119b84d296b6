#include "kolta/xml/xml_paths.h"

#include <pugixml.hpp>

#include "platform/text.h"

namespace kolta::fw::xml {

std::vector<std::string> split_path(const std::string& path) {
    std::vector<std::string> names(1);
    for (char c : path) {
        if (c == '/' || c == '\\') {
            names.emplace_back();
        } else {
            names.back().push_back(c);
        }
    }
    return names;
}

std::string to_document_text(const std::string& ansi) {
    return platform::wide_to_utf8(platform::ansi_to_wide(ansi));
}

std::string to_document_text(const std::wstring& wide) { return platform::wide_to_utf8(wide); }

std::wstring from_document_text(const char* utf8) { return platform::utf8_to_wide(utf8); }

pugi::xml_node node_at(const pugi::xml_document& document, const std::string& path) {
    pugi::xml_node current = document;
    for (const std::string& name : split_path(path)) {
        if (name.empty()) return pugi::xml_node();
        current = current.child(to_document_text(name).c_str());
        if (!current) return current;
    }
    return current;
}

pugi::xml_node make_path(pugi::xml_node element, const std::string& path) {
    if (!element) return element;
    for (const std::string& name : split_path(path)) {
        if (name.empty()) return pugi::xml_node();
        const std::string document_name = to_document_text(name);
        pugi::xml_node child = element.child(document_name.c_str());
        if (!child) child = element.append_child(document_name.c_str());
        element = child;
    }
    return element;
}

bool attribute_value(const pugi::xml_document& document, const std::string& element_path,
                     const std::string& name, std::wstring& value) {
    const pugi::xml_node element = node_at(document, element_path);
    if (!element) return false;
    const pugi::xml_attribute attribute = element.attribute(to_document_text(name).c_str());
    if (!attribute) return false;
    value = from_document_text(attribute.value());
    return true;
}

bool remove_attribute_at(pugi::xml_document& document, const std::string& element_path,
                         const std::string& name) {
    pugi::xml_node element = node_at(document, element_path);
    if (!element) return false;
    element.remove_attribute(to_document_text(name).c_str());
    return true;
}

void set_attribute(pugi::xml_document& document, const std::string& element_path,
                   const std::string& name, const std::wstring& value) {
    pugi::xml_node element = node_at(document, element_path);
    if (!element) element = make_path(document, element_path);
    if (!element) return;
    const std::string document_name = to_document_text(name);
    pugi::xml_attribute attribute = element.attribute(document_name.c_str());
    if (!attribute) attribute = element.append_attribute(document_name.c_str());
    attribute.set_value(to_document_text(value).c_str());
}

}  // namespace kolta::fw::xml
