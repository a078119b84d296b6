#pragma once
// A small record of named text values (a name and sorted parameters), saved in binary
// streams alone or behind a shared pointer; and the table of layer records that a
// folder's "layer_positions.xml" describes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/math/point2.h"

namespace kolta::io {
class IStream;
class OStream;
}  // namespace kolta::io

namespace kolta::fw_game {

class NamedProperties {
public:
    NamedProperties() = default;
    explicit NamedProperties(std::string name) : name(std::move(name)) {}

    // u32 0, the name, u32 count and the (name, value) pairs in ascending name order.
    void save(io::OStream& stream) const;
    // Any version is accepted; a count the stream cannot hold fails the stream, and
    // reading stops at the first pair that fails, keeping the pairs read before it.
    void load(io::IStream& stream);

    // u32 1, a presence byte and the record when there is one.
    static void save_shared(io::OStream& stream, const std::shared_ptr<NamedProperties>& record);
    // Reads the wrapped form, or a bare record written before the wrapper existed (its
    // first u32, the record's version, is 0).
    static void load_shared(io::IStream& stream, std::shared_ptr<NamedProperties>& record);

    // The first two integers of the parameter; false when it is missing or holds fewer.
    bool point(const std::string& parameter, math::Point2<int>& out) const;
    // "x; y".
    void set_point(const std::string& parameter, const math::Point2<int>& value);

    // The key's text; null when the record lacks it.
    const std::string* find(const std::string& key) const;
    // The same, and null also when the text is empty: for names that must be given.
    const std::string* find_non_empty(const std::string& key) const;

    // Whether the record holds the key; when it does, its text or its value read as the C
    // library's atof reads it goes to out (a missing key leaves out alone).
    bool get_string(const std::string& key, std::string& out) const;
    bool get_float(const std::string& key, float& out) const;
    // Present, and true only for the exact text "true".
    bool get_bool(const std::string& key, bool& out) const;

    bool operator==(const NamedProperties&) const = default;

    std::string name;
    std::map<std::string, std::string> parameters;

private:
    void load_body(io::IStream& stream);
};

class LayerPositions {
public:
    // Reads folder + "/layer_positions.xml": one record per child of root, named by the
    // element in lower case, with the element's attributes and its container's "items" as
    // "container_items". With merge_shadows a "<name>_shadow" record becomes the
    // "shadow_offset" of "<name>" and is dropped. False (and an empty table) when the
    // file or its root is missing.
    bool load(const std::string& folder, bool merge_shadows);
    // Copies the named record into out; false (out untouched) when there is none.
    bool find(const std::string& name, NamedProperties& out) const;
    // Every record name in ascending order.
    void names(std::vector<std::string>& out) const;

private:
    void merge_shadows();

    std::map<std::string, NamedProperties> records_;
};

}  // namespace kolta::fw_game
