#include "d3d/shaders.h"

#include "kolta/factory.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace kolta::g::d3d {

namespace {

constexpr std::uint8_t kBlockVersion = 0;

}  // namespace

void ShaderType::save(io::OStream& s) const {
    io::write_byte(s, kBlockVersion);
    for (std::uint32_t value : values) s << value;
}

void ShaderType::load(io::IStream& s) {
    std::uint8_t version = 0;
    io::read_byte(s, version);
    for (std::uint32_t& value : values) s >> value;
}

void ShaderPair::save(io::OStream& s) const {
    s << std::uint32_t{0};
    io::write_string(s, vertex_shader);
    io::write_string(s, pixel_shader);
}

void ShaderPair::load(io::IStream& s) {
    std::uint32_t version = 0;
    s >> version;
    io::read_string(s, vertex_shader);
    io::read_string(s, pixel_shader);
}

void ShadersDictionary::save(io::OStream& s) const {
    io::write_byte(s, kBlockVersion);
    s << static_cast<std::uint32_t>(entries.size());
    for (const auto& [key, pair] : entries) {
        key.save(s);
        s << pair;
    }
}

void ShadersDictionary::load(io::IStream& s) {
    std::uint8_t version = 0;
    io::read_byte(s, version);
    entries.clear();
    std::uint32_t count = 0;
    s >> count;
    if (!s.ok()) return;
    // Every entry holds at least its key: a count beyond the bytes left is a damaged
    // stream, refused before a single entry is read.
    const std::int64_t left = s.bytes_left();
    if (left >= 0 && static_cast<std::int64_t>(count) > left / kKeyBytes) {
        s.set_state(io::Stream::failbit);
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        ShaderType key;
        key.load(s);
        Ptr<ShaderPair> pair;
        s >> pair;
        if (!s.ok()) return;
        entries[key] = pair;
    }
}

const std::array<ShaderParameter, 20>& shader_parameters() {
    static const std::array<ShaderParameter, 20> table = {{
        {"light_ambient", "light_ambient", "float4", 4, 0},
        {"pvl_pos", "pvl_position", "float4", 5, 0},
        {"pvl_dir", "pvl_direction", "float4", 6, 0},
        {"pvl_att", "pvl_attenuation", "float4", 7, 0},
        {"pvl_diff", "pvl_diffuse", "float4", 8, 0},
        {"pvl_spec", "pvl_specular", "float4", 9, 0},
        {"pvl_spot", "pvl_spot", "float4", 10, 0},
        {"ppl_pos", "ppl_position", "float4", 4, 0},
        {"ppl_dir", "ppl_direction", "float4", 5, 0},
        {"ppl_att", "ppl_attenuation", "float4", 6, 0},
        {"ppl_diff", "ppl_diffuse", "float4", 7, 0},
        {"ppl_spec", "ppl_specular", "float4", 8, 0},
        {"ppl_spot", "ppl_spot", "float4", 9, 0},
        {"v_eye_direction", "v_eye_direction", "float4", 54, 0},
        {"p_eye_direction", "p_eye_direction", "float4", 17, 0},
        {"v_eye_position", "v_eye_position", "float4", 55, 0},
        {"p_eye_position", "p_eye_position", "float4", 18, 0},
        {"world_view_projection", "world_view_proj", "float4x4", 0, 0},
        {"inp_texture_transform", "inp_texture_transform", "float4x4", 56, 0},
        {"bones", "bones[48]", "float4x4", 64, 1},
    }};
    return table;
}

ShadersProcessor::ShadersProcessor(Device* device)
    : parameter_groups{{{0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}, {-1, 0, 0}, {1, 1, 1}}},
      device_(device) {
    entries_.push_back(Entry{device, this, ShaderType{}, nullptr});
}

void register_shader_classes() {
    static Factory<ShaderType, 3> type("class kolta::g::d3d::ShaderType");
    static Factory<ShaderPair, 3> pair("class kolta::g::d3d::ShaderPair");
    static Factory<ShadersDictionary, 3> dictionary("class kolta::g::d3d::ShadersDictionary");
}

}  // namespace kolta::g::d3d
