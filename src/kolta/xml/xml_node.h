#pragma once
// The tree records of the XML node reader: an element with a narrow name, its wide
// text, its attributes by name and its children in document order.
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kolta::fw::xml {

// The conversions of an element's text and of an attribute's value.
int text_as_int(const std::wstring& text);
float text_as_float(const std::wstring& text);

struct Attribute {
    Attribute() = default;
    explicit Attribute(std::string name, std::wstring value = std::wstring())
        : name(std::move(name)), value(std::move(value)) {}

    const std::wstring& text() const { return value; }
    int text_as_int() const { return xml::text_as_int(value); }
    float text_as_float() const { return xml::text_as_float(value); }

    std::string name;
    std::wstring value;
};

// Plain byte order of the names; looks up by a name alone.
struct AttributeLess {
    using is_transparent = void;
    bool operator()(const Attribute& a, const Attribute& b) const { return a.name < b.name; }
    bool operator()(const Attribute& a, const std::string& b) const { return a.name < b; }
    bool operator()(const std::string& a, const Attribute& b) const { return a < b.name; }
};

class Node {
public:
    using Ptr = std::shared_ptr<Node>;
    using Attributes = std::set<Attribute, AttributeLess>;
    using Children = std::vector<Ptr>;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Empty when the element has no character content.
    const std::wstring& text() const { return text_; }
    void set_text(std::wstring text) { text_ = std::move(text); }
    // Decimal, leading blanks skipped, up to the first character that does not fit;
    // 0 when nothing fits.
    int text_as_int() const { return xml::text_as_int(text_); }
    float text_as_float() const { return xml::text_as_float(text_); }

    const Attributes& attributes() const { return attributes_; }
    // An attribute whose name is already present is ignored.
    void insert_attribute(Attribute attribute) { attributes_.insert(std::move(attribute)); }
    // Replaces any attribute of the same name.
    void set_attribute(Attribute attribute) {
        auto found = attributes_.find(attribute.name);
        if (found != attributes_.end()) attributes_.erase(found);
        attributes_.insert(std::move(attribute));
    }
    // Null when the node has no attribute of that name.
    const Attribute* find_attribute(const std::string& name) const;
    // False when there was none of that name.
    bool erase_attribute(const std::string& name) {
        auto found = attributes_.find(name);
        if (found == attributes_.end()) return false;
        attributes_.erase(found);
        return true;
    }

    const Children& children() const { return children_; }
    Children& children() { return children_; }
    void add_child(Ptr child) { children_.push_back(std::move(child)); }

private:
    std::string name_;
    std::wstring text_;
    Attributes attributes_;
    Children children_;
};

}  // namespace kolta::fw::xml
