#include "kolta/fw/gui/skins/skin.h"

#include <cwctype>
#include <filesystem>
#include <pugixml.hpp>

#include "framework/resource_manager.h"
#include "kolta/config/config_keys.h"
#include "kolta/file_paths.h"
#include "kolta/fw/gui/skins/skin_internal.h"
#include "kolta/log_channels.h"
#include "kolta/text_params.h"
#include "kolta/xml/xml_paths.h"
#include "platform/text.h"
#include "resources/app_paths.h"

namespace kolta::fw {

namespace {

struct SkinModule {
    std::unique_ptr<Skin> main;
    std::unique_ptr<Skin> common;
    std::string skin_file;
    std::string common_skin_file;
    std::string language_file;
    std::string resource_list = "properties/resources.xml";
    math::Dimensions2<int> screen;
};

SkinModule& module() {
    static SkinModule state;
    return state;
}

std::wstring trimmed(const std::wstring& text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::iswspace(text[begin])) ++begin;
    while (end > begin && std::iswspace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// The text at a path of the tree: an element's first text, trimmed, or an attribute's
// value as it is.
bool find_text(const pugi::xml_document& document, const std::string& path, std::wstring& text) {
    const SkinPath split = split_skin_path(path);
    if (split.is_attribute) return xml::attribute_value(document, split.element, split.attribute, text);
    const pugi::xml_node element = xml::node_at(document, path);
    if (!element) return false;
    text = trimmed(xml::from_document_text(element.text().get()));
    return true;
}

// Replaces a "name_", language and extension for "name" + extension.
std::string localized_list(const std::string& list, const std::string& language) {
    const std::size_t slash = list.find_last_of("/\\");
    const std::size_t dot = list.rfind('.');
    if (slash == std::string::npos || dot == std::string::npos || dot < slash) return std::string();
    return list.substr(0, dot) + "_" + language + list.substr(dot);
}

void replace_skin(std::unique_ptr<Skin>& slot, std::unique_ptr<Skin> made) {
    std::unique_ptr<Skin> old = std::move(slot);
    slot = std::move(made);
}

}  // namespace

SkinPath split_skin_path(const std::string& path) {
    SkinPath split;
    const std::size_t at = path.rfind("/@");
    if (at == std::string::npos) {
        split.element = path;
        return split;
    }
    split.element = path.substr(0, at);
    split.attribute = path.substr(at + 2);
    split.is_attribute = true;
    return split;
}

Skin::Skin(bool common, const std::string& language, Fw::ResourceManager* resources)
    : impl_(std::make_unique<Impl>()) {
    impl_->common = common;
    impl_->language = language;
    impl_->resources = resources;
}

Skin::~Skin() {
    clear_a3d_cache();
    clear_image_cache();
    clear_font_cache();
}

void Skin::load_values(const std::string& skin_file) {
    if (!skin_file.empty()) read_skin_file(skin_file, impl_->values);
}

void Skin::load_texts(const std::string& language_file) {
    if (language_file.empty()) return;
    impl_->language_file = language_file;
    // Without the file every text falls back to its path.
    if (!impl_->texts.load(language_file))
        channels::warning().stream() << "skin: language file " << language_file << " does not read\n";
}

void Skin::read_resource_lists(const std::string& resource_list) {
    if (!impl_->resources || resource_list.empty()) return;
    // A list that does not read leaves its error in the manager; the skin is made anyway.
    for (const std::string& list : {resource_list, localized_list(resource_list, impl_->language)}) {
        if (list.empty() || impl_->resources->ReadManifest(list)) continue;
        channels::warning().stream() << "skin: resource list " << list << ": " << impl_->resources->ErrorText() << '\n';
    }
}

bool Skin::is_common() const { return impl_->common; }
bool Skin::is_read_only() const { return impl_->read_only; }
void Skin::set_read_only() { impl_->read_only = true; }
const std::string& Skin::language_file() const { return impl_->language_file; }
const std::string& Skin::language() const { return impl_->language; }
Fw::ResourceManager* Skin::resource_manager() const { return impl_->resources; }

std::wstring Skin::get_text(const std::string& path) {
    std::wstring text;
    if (find_text(impl_->texts.document(), path, text)) return text;
    if (settings::config_keys().debug_create_path_in_language_xml.get()) {
        set_text(path, std::wstring());
        if (find_text(impl_->texts.document(), path, text)) return text;
    }
    // The player sees the path itself: the log names each such text once.
    {
        std::lock_guard<std::mutex> guard(impl_->missing_texts_lock);
        if (impl_->missing_texts.insert(path).second)
            kolta::channels::warning().stream() << "Skin text not found: " << path << '\n';
    }
    return platform::ansi_to_wide(path);
}

std::wstring Skin::get_text_replaced(const std::string& path, const kolta::TextParams& params) {
    std::wstring text;
    if (find_text(impl_->texts.document(), path, text)) {
        params.apply(text);
        return text;
    }
    return get_text(path);
}

bool Skin::exists(const std::string& path) const {
    std::wstring text;
    return find_text(impl_->texts.document(), path, text);
}

void Skin::set_text(const std::string& path, const std::wstring& text) {
    if (path.empty()) return;
    pugi::xml_document& document = impl_->texts.document();
    const SkinPath split = split_skin_path(path);
    if (!exists(path)) {
        if (split.is_attribute) {
            if (split.attribute.empty()) return;
            pugi::xml_node element = xml::make_path(document, split.element);
            if (!element) return;
            const std::wstring value = text.empty() ? platform::ansi_to_wide(split.attribute) : text;
            element.append_attribute(xml::to_document_text(split.attribute).c_str())
                .set_value(xml::to_document_text(value).c_str());
            return;
        }
        xml::make_path(document, path);
    }
    if (split.is_attribute) {
        xml::set_attribute(document, split.element, split.attribute, text);
        return;
    }
    if (pugi::xml_node element = xml::node_at(document, path)) element.text().set(xml::to_document_text(text).c_str());
}

void Skin::remove(const std::string& path) {
    pugi::xml_document& document = impl_->texts.document();
    const SkinPath split = split_skin_path(path);
    if (split.is_attribute) {
        xml::remove_attribute_at(document, split.element, split.attribute);
        return;
    }
    if (pugi::xml_node element = xml::node_at(document, path)) element.parent().remove_child(element);
}

void Skin::remove_attribute(const std::string& element_path, const std::string& name) {
    xml::remove_attribute_at(impl_->texts.document(), element_path, name);
}

// Written beside the file and renamed over it, so a failed write never leaves a
// truncated language file behind.
bool Skin::save() {
    if (impl_->read_only || impl_->language_file.empty()) return true;
    const std::string target = impl_->language_file;
    const std::string temporary = target + ".tmp";
    std::error_code error;
    // The language's folder may not exist yet (design mode beside a fresh installation).
    if (!create_directories(temporary) || !impl_->texts.save(temporary)) {
        std::filesystem::remove(temporary, error);
        channels::error().stream() << "Skin::save: cannot write " << temporary << '\n';
        return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        channels::error().stream() << "Skin::save: cannot replace " << target << '\n';
        return false;
    }
    return true;
}

Skin* skin() { return module().main.get(); }
Skin* common_skin() { return module().common.get(); }

std::wstring skin_text(const std::string& path) {
    Skin* texts = skin();
    return texts ? texts->get_text(path) : std::wstring();
}

std::wstring skin_text(const std::string& path, const kolta::TextParams& params) {
    Skin* texts = skin();
    return texts ? texts->get_text_replaced(path, params) : std::wstring();
}

std::wstring skin_text_or_path(const std::string& path) {
    Skin* texts = skin();
    return texts ? texts->get_text(path) : platform::ansi_to_wide(path);
}

void set_skin_file(const std::string& file) { module().skin_file = file; }
void set_common_skin_file(const std::string& file) { module().common_skin_file = file; }
void set_language(const std::string& language) { set_current_language(language); }
const std::string& language() { return current_language(); }
void set_language_file(const std::string& file) { module().language_file = file; }
void set_resource_list(const std::string& file) { module().resource_list = file; }
const std::string& skin_file() { return module().skin_file; }
const std::string& common_skin_file() { return module().common_skin_file; }
const std::string& language_file() { return module().language_file; }
const std::string& resource_list() { return module().resource_list; }

const std::string& data_folder() {
    static const std::string folder = "data/";
    return folder;
}

void set_screen_dimensions(int width, int height) { module().screen = {width, height}; }
math::Dimensions2<int> screen_dimensions() { return module().screen; }

void create_skin(Fw::ResourceManager* resources) {
    SkinModule& state = module();
    auto made = std::make_unique<Skin>(false, language(), resources);
    made->read_resource_lists(state.resource_list);
    made->load_values(state.skin_file);
    made->load_texts(state.language_file);
    replace_skin(state.main, std::move(made));
}

void create_skin(Fw::ResourceManager* resources, const std::string& group) {
    create_skin(resources);
    module().main->load_resources(group);
}

void create_common_skin(Fw::ResourceManager* resources) {
    SkinModule& state = module();
    auto made = std::make_unique<Skin>(true, language(), resources);
    made->load_values(state.common_skin_file);
    replace_skin(state.common, std::move(made));
}

void destroy_skin() { module().main.reset(); }
void destroy_common_skin() { module().common.reset(); }

}  // namespace kolta::fw
