#pragma once
// A pugixml document read through the pak file system, with the overlay files that
// installed patches register for the same path merged in. The pugixml header stays
// out of here: callers that walk the document include it themselves.
#include <memory>
#include <string>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace kolta::fw::xml {

class PugiXmlNodeReader {
public:
    // Loads the file when the path is not empty.
    explicit PugiXmlNodeReader(const std::string& path = std::string());
    ~PugiXmlNodeReader();
    PugiXmlNodeReader(const PugiXmlNodeReader&) = delete;
    PugiXmlNodeReader& operator=(const PugiXmlNodeReader&) = delete;

    // A missing file leaves the document empty (encoding 0); a malformed one throws
    // "Error loading <path> error offset: <n> error description: <text>". Overlays
    // registered for the path are merged after; a missing or malformed one is skipped.
    [[nodiscard]] bool load(const std::string& path);

    pugi::xml_document& document();
    const pugi::xml_document& document() const;
    pugi::xml_node root() const;
    // pugixml's encoding value of the last successful parse.
    int encoding() const { return encoding_; }
    void set_encoding(int encoding) { encoding_ = encoding; }
    // Two-blank indentation, a byte-order mark and the remembered encoding; false when
    // the file cannot be written.
    bool save(const std::string& path) const;

    // Registers an overlay for a path ("\" in the path become "/"); patch mounting
    // calls it at start-up. An overlay already registered for the path is not added again.
    static void register_overlay(const std::string& path, const std::string& overlay_path);
    static void clear_overlays();
    // True when overlays are registered for the path.
    static bool has_overlays(const std::string& path);

private:
    std::unique_ptr<pugi::xml_document> document_;
    int encoding_ = 0;
};

// What loading a document through the pak file system found.
struct PakLoadResult {
    // The file was there.
    bool found = false;
    // pugixml's status, byte offset, description and detected encoding.
    int status = 0;
    long long offset = 0;
    std::string description;
    int encoding = 0;
    bool ok() const { return found && status == 0; }
};

// Reads the whole file through kolta::data_files() and parses it with the default
// options and automatic encoding detection; a missing file leaves the document empty.
PakLoadResult load_from_pak(const std::string& path, pugi::xml_document& document);

// Merges an overlay into a document: elements matched by their element path (first
// match at each level; names ending in "." never match) receive the overlay's
// attributes, "#prev_value#" standing for the value they replace; unmatched elements
// are appended with their subtrees, the marker there standing for the empty text.
void merge_overlay(pugi::xml_document& document, const pugi::xml_document& overlay);

// Node creation by path, "/" or "\" separated. Every component but the last names the
// first child of that name (appended when missing); the last is always appended. Any
// empty component gives a null node and changes nothing.
pugi::xml_node create_node(pugi::xml_document& document, const std::string& path);

// Node creation by indexed path ("root/list/item.[3]"): each prefix is looked up as an
// XPath location path; while it finds nothing, an element named by the component
// without its index is appended. Components that could never be found (index 0, or no
// valid element name) give a null node and change nothing.
pugi::xml_node create_node_indexed(pugi::xml_document& document, const std::string& path);

}  // namespace kolta::fw::xml
