#pragma once
// Fonts by name for controls and spots whose "font" is an editable property, and the
// alignment words that such properties take ("left", "center", "right"; "top", "center",
// "bottom" for the vertical one) with their design-mode selecters.
#include <functional>
#include <memory>
#include <string>

namespace Fw {
class Font;
}

namespace kolta::properties {
class StringListPropertyValueSelecter;
}

namespace kolta::fw {

class FontLoader {
public:
    virtual ~FontLoader() = default;
    // Null when the name gives no font.
    virtual std::shared_ptr<Fw::Font> load(const std::string& name) = 0;
};

// Where the universal loader looks: a font resource by id, then a font file by path.
// Empty functions stand for the main skin's find_font and get_font.
struct FontLookup {
    std::function<std::shared_ptr<Fw::Font>(const std::string&)> by_id;
    std::function<std::shared_ptr<Fw::Font>(const std::string&)> by_path;
};

// A loader over the skin that answers the last resolved name from a one-entry cache; a
// name that resolves to nothing is looked up again on every call.
std::shared_ptr<FontLoader> create_universal_font_loader(FontLookup lookup = {});

// The words of the two alignments, in the order of their values 0, 1, 2.
std::shared_ptr<properties::StringListPropertyValueSelecter> create_rect_hor_alignment_selecter();
std::shared_ptr<properties::StringListPropertyValueSelecter> create_rect_ver_alignment_selecter();
// The value of an alignment word; false (value untouched) for any other text.
bool parse_hor_alignment(const std::string& word, int& value);
bool parse_ver_alignment(const std::string& word, int& value);

}  // namespace kolta::fw
