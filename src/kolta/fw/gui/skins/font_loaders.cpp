#include "kolta/fw/gui/skins/font_loaders.h"

#include "kolta/fw/gui/skins/skin.h"
#include "properties/value_selecters.h"

namespace kolta::fw {

namespace {

constexpr const char* kHorWords[] = {"left", "center", "right"};
constexpr const char* kVerWords[] = {"top", "center", "bottom"};

class UniversalFontLoader : public FontLoader {
public:
    explicit UniversalFontLoader(FontLookup lookup) : lookup_(std::move(lookup)) {}

    std::shared_ptr<Fw::Font> load(const std::string& name) override {
        if (name != last_name_ || !current_) {
            last_name_ = name;
            current_ = by_id(name);
            if (!current_) {
                path_font_ = by_path(name);
                current_ = path_font_;
            }
        }
        return current_;
    }

private:
    std::shared_ptr<Fw::Font> by_id(const std::string& name) const {
        if (lookup_.by_id) return lookup_.by_id(name);
        return skin() ? skin()->find_font(name) : nullptr;
    }
    std::shared_ptr<Fw::Font> by_path(const std::string& name) const {
        if (lookup_.by_path) return lookup_.by_path(name);
        return skin() && !name.empty() ? skin()->get_font(name) : nullptr;
    }

    FontLookup lookup_;
    std::shared_ptr<Fw::Font> path_font_;
    std::shared_ptr<Fw::Font> current_;
    std::string last_name_;
};

template <const char* const (&Words)[3]>
class AlignmentSelecter : public properties::StringListPropertyValueSelecter {
public:
    int item_count() const override { return 3; }
    const char* item(int index) const override { return index >= 0 && index < 3 ? Words[index] : nullptr; }
};

using RectHorAligmentPropertyValueSelecter = AlignmentSelecter<kHorWords>;
using RectVerAligmentPropertyValueSelecter = AlignmentSelecter<kVerWords>;

bool parse_word(const char* const (&words)[3], const std::string& word, int& value) {
    for (int i = 0; i < 3; ++i) {
        if (word == words[i]) {
            value = i;
            return true;
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<FontLoader> create_universal_font_loader(FontLookup lookup) {
    return std::make_shared<UniversalFontLoader>(std::move(lookup));
}

std::shared_ptr<properties::StringListPropertyValueSelecter> create_rect_hor_alignment_selecter() {
    return std::make_shared<RectHorAligmentPropertyValueSelecter>();
}

std::shared_ptr<properties::StringListPropertyValueSelecter> create_rect_ver_alignment_selecter() {
    return std::make_shared<RectVerAligmentPropertyValueSelecter>();
}

bool parse_hor_alignment(const std::string& word, int& value) { return parse_word(kHorWords, word, value); }
bool parse_ver_alignment(const std::string& word, int& value) { return parse_word(kVerWords, word, value); }

}  // namespace kolta::fw
