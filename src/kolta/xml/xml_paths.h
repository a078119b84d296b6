#pragma once
// Reading and writing a pugixml document by element path: "root/delimiter" names the
// first "delimiter" child of the first "root" element ("\" separates too). Paths and
// attribute names are narrow texts in the system code page, values wide texts; the
// document holds UTF-8. create_node (pugi_xml_node_reader.h) keeps appending the last
// element for property files; make_path here finds before it creates.
#include <string>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace kolta::fw::xml {

// Every "\" becomes "/", then the text is cut at each "/"; empty names are kept.
std::vector<std::string> split_path(const std::string& path);

// The first element at the path below the document node; empty when there is none.
pugi::xml_node node_at(const pugi::xml_document& document, const std::string& path);

// Walks the path's names from the element, taking at each step the first child of that
// name and appending it when missing; an empty name ends the walk with an empty node.
pugi::xml_node make_path(pugi::xml_node element, const std::string& path);

// False when the element or its attribute is missing.
bool attribute_value(const pugi::xml_document& document, const std::string& element_path,
                     const std::string& name, std::wstring& value);
// Removes the attribute from the first element at the path; false without the element.
bool remove_attribute_at(pugi::xml_document& document, const std::string& element_path,
                         const std::string& name);
// Finds (or makes) the element, appends the attribute when missing and sets its value.
void set_attribute(pugi::xml_document& document, const std::string& element_path,
                   const std::string& name, const std::wstring& value);

// The code-page conversions between the callers' texts and the document's UTF-8.
std::string to_document_text(const std::string& ansi);
std::string to_document_text(const std::wstring& wide);
std::wstring from_document_text(const char* utf8);

}  // namespace kolta::fw::xml
