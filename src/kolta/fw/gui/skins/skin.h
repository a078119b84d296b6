#pragma once
// The GUI's read access to its layout and its texts, by XML path: "root/delimiter/@text"
// is the attribute "text" of the element "delimiter" below the document element "root";
// a path without "/@" names an element and its text. A skin keeps three sources apart:
// - a flat value store read once from the skin file (every attribute and element text
//   under its full path; the later of two equal keys wins);
// - a text tree, the language file as an editable document (the first of two equal
//   elements wins), written back in design mode;
// - the property system: every typed value is also an editable property at the same
//   path, so a designer's edit wins over the skin file.
// The main skin reads values from the skin file and texts from the language file; the
// common skin reads values from the common skin file and binds them in the common
// property manager. Loading pictures, fonts and animations through a skin is in
// skin_resources.cpp. Texts and values are used on the main thread; the resource
// caches take locks of their own.
#include <map>
#include <memory>
#include <string>

#include "framework/images/color.h"
#include "kolta/fw/a3d/particle_system.h"
#include "kolta/math/dimensions2.h"
#include "kolta/math/point2.h"
#include "kolta/math/vector2.h"

namespace Fw {
class Font;
class Image;
class ResourceManager;
}  // namespace Fw

namespace kolta {
class TextParams;
}

namespace kolta::fw {

class AnimationData;

namespace a3d {
class Animation;
class AnimationRender;
}  // namespace a3d

class Skin {
public:
    using Values = std::map<std::string, std::wstring>;
    using Replacements = std::map<std::string, std::string>;

    // A skin over a resource manager (not owned; may be null for a skin of values and
    // texts alone). Nothing is read yet: the module functions below build the skins.
    Skin(bool common, const std::string& language, Fw::ResourceManager* resources);
    ~Skin();
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;

    // Fills the flat store from a skin file; a missing or unreadable file leaves it empty.
    void load_values(const std::string& skin_file);
    // Loads the language file into the text tree; a missing file leaves it empty, a
    // malformed one throws the XML reader's error.
    void load_texts(const std::string& language_file);
    // Parses the resource list and its localized companion ("xml/resource.xml" and
    // "xml/resource_en.xml"); failures stay in the resource manager.
    void read_resource_lists(const std::string& resource_list);

    bool is_common() const;
    bool is_read_only() const;
    void set_read_only();
    const std::string& language_file() const;
    const std::string& language() const;
    Fw::ResourceManager* resource_manager() const;

    // Texts (the text tree). A missing text shows its own path; with
    // "debug/@create_path_in_language_xml" it is created in the tree first.
    std::wstring get_text(const std::string& path);
    // Placeholders ("%count%") replaced, in key order, in a text found in the tree only.
    std::wstring get_text_replaced(const std::string& path, const kolta::TextParams& params);
    bool exists(const std::string& path) const;
    // A missing attribute is created with the text, or with its own name for an empty
    // text; a missing element is created.
    void set_text(const std::string& path, const std::wstring& text);
    void remove(const std::string& path);
    void remove_attribute(const std::string& element_path, const std::string& name);
    // Writes the text tree back to the language file through a ".tmp" file; nothing when
    // read-only or without a language file. False (and logged) when it cannot be written.
    bool save();

    // Values. value() reads the flat store alone; the typed readers bind properties.
    std::string value(const std::string& path, const std::string& name, const std::string& fallback) const;
    const Values& values() const;
    // The path must name an attribute ("...@name"); otherwise it throws.
    bool value_exist(const std::string& path);
    bool value_exist(const std::string& path, const std::string& name);
    bool find_string_value(const std::string& path, const std::string& name, std::string& out);
    std::string string_value(const std::string& path, const std::string& name, const std::string& fallback);
    bool bool_value(const std::string& path, const std::string& name, bool fallback);
    // A missing or malformed value without a default throws "Attempt to read incorrect
    // value of parameter '<name>' on a path '<path>'".
    float float_variator_(const std::string& path, const std::string& name, bool has_default, float fallback);
    float float_value(const std::string& path, const std::string& name);
    float float_value(const std::string& path, const std::string& name, float fallback);
    // The float value truncated toward zero.
    int int_value(const std::string& path, const std::string& name);
    int int_value(const std::string& path, const std::string& name, int fallback);
    // Exactly two integers, else (0, 0).
    math::Dimensions2<int> dimensions(const std::string& path);
    math::Point2<int> position(const std::string& path);
    math::Vector2<int> offset(const std::string& path);
    // Three integers and an optional alpha (255), else opaque black.
    Fw::Color color(const std::string& path);

    // Resources by id from the resource manager's loaded groups.
    void load_resources(const std::string& group);
    void unload_resources(const std::string& group);
    // Throw "Image resource not found: <id>" / "Font resource not found: <id>".
    std::shared_ptr<Fw::Image> image(const std::string& id);
    std::shared_ptr<Fw::Font> font(const std::string& id);
    std::shared_ptr<Fw::Image> find_image(const std::string& id);
    std::shared_ptr<Fw::Font> find_font(const std::string& id);

    // Files by path through the caches, the language's copy tried first. A failed image
    // or animation is remembered unless do_not_cache is set; a failed font is not.
    std::shared_ptr<Fw::Image> get_image(const std::string& path, bool do_not_cache = false);
    std::shared_ptr<a3d::Animation> get_a3d_animation(const std::string& path, bool do_not_cache = false);
    std::shared_ptr<Fw::Font> get_font(const std::string& path, bool do_not_cache = false);
    std::shared_ptr<AnimationData> get_frame_animation(const std::shared_ptr<Fw::Image>& image,
                                                       bool do_not_cache = false);

    // Readers of the "path", "id" and "psi" attributes of an element.
    std::string resource_path(const std::string& element_path);
    std::string resource_path(const std::string& element_path, const Replacements& replacements);
    std::shared_ptr<Fw::Image> image_from_path(const std::string& element_path, bool do_not_cache = false);
    std::shared_ptr<Fw::Image> image_from_path(const std::string& element_path, const Replacements& replacements,
                                               bool do_not_cache = false);
    std::shared_ptr<a3d::AnimationRender> a3d_animation(const std::string& element_path);
    std::shared_ptr<a3d::AnimationRender> a3d_animation(const std::string& element_path,
                                                        const Replacements& replacements);
    std::shared_ptr<Fw::Font> font_from_id(const std::string& element_path);
    // An unreadable description has no image and no counts.
    hgeParticleSystem::Info particles(const std::string& element_path);

    void clear_image_cache();
    void clear_a3d_cache();
    void clear_font_cache();

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The main skin and the common skin; null before they are created.
Skin* skin();
Skin* common_skin();

// The main skin's text at the path (a missing text is the path, as get_text answers);
// empty without a main skin.
std::wstring skin_text(const std::string& path);
// The same with the placeholders replaced (get_text_replaced); empty without a main skin.
std::wstring skin_text(const std::string& path, const kolta::TextParams& params);
// The main skin's text at the path; the path itself without a main skin.
std::wstring skin_text_or_path(const std::string& path);

void set_skin_file(const std::string& file);
void set_common_skin_file(const std::string& file);
// The language id shared with the application's paths ("en").
void set_language(const std::string& language);
const std::string& language();
void set_language_file(const std::string& file);
// "properties/resources.xml" until set.
void set_resource_list(const std::string& file);
const std::string& skin_file();
const std::string& common_skin_file();
const std::string& language_file();
const std::string& resource_list();
// The prefix of every file path built from a "path" attribute: "data/".
const std::string& data_folder();

// The game-area size that screens centre their root controls in.
void set_screen_dimensions(int width, int height);
math::Dimensions2<int> screen_dimensions();

// Builds a new main skin from the settings above; it replaces (and destroys) the old
// one. With a group, the group's resources are loaded into the new skin as well.
void create_skin(Fw::ResourceManager* resources);
void create_skin(Fw::ResourceManager* resources, const std::string& group);
void create_common_skin(Fw::ResourceManager* resources);
void destroy_skin();
void destroy_common_skin();

}  // namespace kolta::fw
