#include "fw_game/named_properties.h"

#include "fw_game/resources_walker.h"
#include "kolta/io/stream.h"
#include "platform/c_locale.h"
#include "kolta/string_helpers.h"
#include "kolta/xml/xml_node_reader.h"
#include "properties/value_text.h"

namespace kolta::fw_game {
namespace {

// The smallest pair on disk: two empty texts.
constexpr uint64_t kMinPairBytes = 8;
const std::string kShadowEnding = "_shadow";

}  // namespace

const std::string* NamedProperties::find(const std::string& key) const {
    const auto found = parameters.find(key);
    return found == parameters.end() ? nullptr : &found->second;
}

const std::string* NamedProperties::find_non_empty(const std::string& key) const {
    const std::string* value = find(key);
    return value && !value->empty() ? value : nullptr;
}

bool NamedProperties::get_string(const std::string& key, std::string& out) const {
    const std::string* value = find(key);
    if (value) out = *value;
    return value != nullptr;
}

bool NamedProperties::get_bool(const std::string& key, bool& out) const {
    const std::string* value = find(key);
    if (value) out = *value == "true";
    return value != nullptr;
}

bool NamedProperties::get_float(const std::string& key, float& out) const {
    const auto found = parameters.find(key);
    if (found == parameters.end()) return false;
    out = static_cast<float>(platform::atof_c(found->second.c_str()));
    return true;
}

void NamedProperties::save(io::OStream& stream) const {
    stream << uint32_t{0};
    io::write_string(stream, name);
    stream << uint32_t(parameters.size());
    for (const auto& [key, value] : parameters) {
        io::write_string(stream, key);
        io::write_string(stream, value);
    }
}

void NamedProperties::load(io::IStream& stream) {
    uint32_t version = 0;
    stream >> version;
    load_body(stream);
}

void NamedProperties::load_body(io::IStream& stream) {
    io::read_string(stream, name);
    parameters.clear();
    uint32_t count = 0;
    stream >> count;
    // A damaged save must not loop or allocate for pairs it cannot hold.
    if (!stream.ok() || int32_t(count) < 0 || !stream.count_fits(uint64_t(count) * kMinPairBytes)) {
        stream.set_state(io::Stream::failbit);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        std::string key, value;
        io::read_string(stream, key);
        io::read_string(stream, value);
        if (!stream.ok()) return;
        parameters[std::move(key)] = std::move(value);
    }
}

void NamedProperties::save_shared(io::OStream& stream, const std::shared_ptr<NamedProperties>& record) {
    stream << uint32_t{1};
    io::write_byte(stream, uint8_t(record ? 1 : 0));
    if (record) record->save(stream);
}

void NamedProperties::load_shared(io::IStream& stream, std::shared_ptr<NamedProperties>& record) {
    record.reset();
    uint32_t version = 0;
    stream >> version;
    if (!stream.ok()) return;
    auto loaded = std::make_shared<NamedProperties>();
    if (int32_t(version) > 0) {
        uint8_t present = 0;
        io::read_byte(stream, present);
        if (!stream.ok() || present == 0) return;
        loaded->load(stream);
    } else {
        // A bare record: the u32 just read was its version, which is not kept.
        loaded->load_body(stream);
    }
    record = std::move(loaded);
}

bool NamedProperties::point(const std::string& parameter, math::Point2<int>& out) const {
    auto found = parameters.find(parameter);
    std::pair<int, int> pair;
    if (found == parameters.end() || !kolta::fw::parse_int_pair(found->second, pair)) return false;
    out = {pair.first, pair.second};
    return true;
}

void NamedProperties::set_point(const std::string& parameter, const math::Point2<int>& value) {
    parameters[parameter] = to_string(value);
}

bool LayerPositions::load(const std::string& folder, bool merge) {
    records_.clear();
    kolta::fw::xml::XmlNodeReader reader;
    if (!reader.load(folder + "/layer_positions.xml")) return false;
    auto root = reader.node("root");
    if (!root) return false;
    for (const auto& layer : root->children()) {
        NamedProperties record(lower_case_name(layer->name()));
        for (const auto& attribute : layer->attributes())
            record.parameters[attribute.name] = kolta::fw::xml::narrow_xml_text(attribute.value);
        for (const auto& child : layer->children())
            if (child->name() == "container") {
                if (const auto* items = child->find_attribute("items"))
                    record.parameters["container_items"] = kolta::fw::xml::narrow_xml_text(items->value);
                break;
            }
        records_[record.name] = std::move(record);
    }
    if (merge) merge_shadows();
    return true;
}

void LayerPositions::merge_shadows() {
    for (auto it = records_.begin(); it != records_.end();) {
        const std::string& key = it->first;
        if (key.size() < kShadowEnding.size() || key.compare(key.size() - kShadowEnding.size(), std::string::npos,
                                                             kShadowEnding) != 0) {
            ++it;
            continue;
        }
        auto base = records_.find(key.substr(0, key.size() - kShadowEnding.size()));
        math::Point2<int> shadow, position;
        if (base != records_.end() && it->second.point("position", shadow) && base->second.point("position", position))
            base->second.set_point("shadow_offset", {shadow.x - position.x, shadow.y - position.y});
        it = records_.erase(it);
    }
}

bool LayerPositions::find(const std::string& name, NamedProperties& out) const {
    auto found = records_.find(name);
    if (found == records_.end()) return false;
    out = found->second;
    return true;
}

void LayerPositions::names(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& [name, record] : records_) out.push_back(name);
}

}  // namespace kolta::fw_game
