#pragma once
// The state of a skin, shared by the source files of the skin only.
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "kolta/fw/gui/skins/skin.h"
#include "kolta/fw/gui/skins/skin_file.h"
#include "kolta/xml/pugi_xml_node_reader.h"

namespace kolta::fw {

class FwPropertyHolder;

struct Skin::Impl {
    bool common = false;
    bool read_only = false;
    std::string language_file;
    std::string language;
    Fw::ResourceManager* resources = nullptr;
    SkinValues values;
    xml::PugiXmlNodeReader texts;

    std::map<std::string, std::shared_ptr<Fw::Image>> images;
    std::map<std::string, std::shared_ptr<AnimationData>> frame_animations;
    std::map<std::string, std::shared_ptr<a3d::Animation>> animations;
    std::map<std::string, std::shared_ptr<Fw::Font>> fonts;
    // The texts asked for and not found, each logged once.
    std::set<std::string> missing_texts;
    std::mutex missing_texts_lock;

    // The cached holder of the element path in the skin's property manager; null when
    // no property manager is registered for it.
    FwPropertyHolder* holder(const std::string& element_path) const;
    const std::wstring* raw_value(const std::string& element_path, const std::string& name) const;
    // The text of the property at element_path/name, made from make_default() when the
    // manager has none there; make_default() alone without a property manager.
    template <class MakeDefault>
    std::string bound_text(const std::string& element_path, const std::string& name, MakeDefault make_default);
};

// A path splits at its last "/@" into an element and an attribute name.
struct SkinPath {
    std::string element;
    std::string attribute;
    bool is_attribute = false;
};
SkinPath split_skin_path(const std::string& path);

}  // namespace kolta::fw
