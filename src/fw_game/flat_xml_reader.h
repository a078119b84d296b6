#pragma once
// Namespace kolta::fw::xml: the reader belongs to the studio's XML helpers, though it
// lives with the application layer that uses it for the publisher files.
//
// A flat table of one XML file: every attribute of every element is one entry, keyed by
// the element's path, "/@" and the attribute's name, without the document element's
// name ("path/@folder"); the document element's own attributes keep it
// ("language/@lang"). Elements whose name ends with "." are repeated elements: each
// occurrence with attributes is numbered in the paths ("item.00002/@a"), and their
// repeated children count from 1 again in every occurrence. Text is not kept.
#include <map>
#include <string>

namespace kolta::fw::xml {

class FlatXmlReader {
public:
    FlatXmlReader() = default;
    explicit FlatXmlReader(const char* file_name) { load(file_name); }

    // Replaces the content; false when the file does not open. A file that stops parsing
    // keeps what came before the fault (and is logged).
    bool load(const char* file_name);
    bool has(const char* key) const { return values_.count(key) != 0; }
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    std::string get(const char* key, const std::string& fallback = std::string()) const;
    // The attributes of the element at the path (written as keys are), by bare name.
    void attributes_of(const std::string& element_path, FlatXmlReader& target) const;

    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace kolta::fw::xml
