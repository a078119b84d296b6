#pragma once
// The data side of the layer's programmable-shader path: the key of a shader variant,
// a dictionary from keys to shader pairs that is saved through the object streams, the
// per-device processor that holds the shader inputs, and the table of shader-parameter
// names and constant registers. Every device makes one processor and one dictionary;
// no shader runs on the software device, so nothing fills or drives them yet.
#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kolta/io/object.h"
#include "kolta/ptr.h"

namespace kolta::g::d3d {

class Device;

// Fifteen values: five single ones, a group of eight and a group of two. Keys order by
// the values in that order, unsigned, the first difference deciding.
class ShaderType : public io::Object {
public:
    static constexpr int kValueCount = 15;

    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    friend bool operator<(const ShaderType& a, const ShaderType& b) { return a.values < b.values; }
    friend bool operator==(const ShaderType& a, const ShaderType& b) { return a.values == b.values; }

    std::array<std::uint32_t, kValueCount> values{};
};

// A vertex and a pixel shader of one variant, as source texts.
class ShaderPair : public io::Object {
public:
    void save(io::OStream& s) const override;
    void load(io::IStream& s) override;

    std::string vertex_shader;
    std::string pixel_shader;
};

class ShadersDictionary : public io::Object {
public:
    // Bytes of one stored key: its version byte and fifteen 4-byte values.
    static constexpr std::int64_t kKeyBytes = 1 + 4 * ShaderType::kValueCount;

    void save(io::OStream& s) const override;
    // Replaces the entries with the stream's; a repeated key keeps its last pair. A count
    // that the bytes left cannot hold fails the stream before anything is read; a failing
    // stream stops at the entry it failed in.
    void load(io::IStream& s) override;

    std::map<ShaderType, Ptr<ShaderPair>> entries;
};

// One row of the shader-parameter table.
struct ShaderParameter {
    const char* name;
    const char* declaration;
    const char* type;
    std::int32_t first_register;
    std::uint8_t is_array;
};

// The twenty shader parameters, in their fixed order.
const std::array<ShaderParameter, 20>& shader_parameters();

class ShadersProcessor {
public:
    static constexpr int kBoneCount = 48;
    using Matrix = std::array<float, 16>;

    struct Entry {
        Device* device = nullptr;
        ShadersProcessor* processor = nullptr;
        ShaderType type;
        std::shared_ptr<void> state;
    };

    explicit ShadersProcessor(Device* device);

    Device* device() const { return device_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const ShaderType& current_type() const { return current_type_; }

    std::array<Matrix, kBoneCount> bones{};
    std::vector<std::uint8_t> vertex_buffer;
    std::vector<std::uint8_t> pixel_buffer;
    std::bitset<8> flags;
    // Six groups of parameter values, made (0, 0, 0, 1) three times, (0, 0, 0, 0),
    // (-1, 0, 0) and (1, 1, 1).
    std::array<std::vector<float>, 6> parameter_groups;

private:
    Device* device_;
    ShaderType current_type_;
    std::vector<Entry> entries_;
};

// Registers the saved class names of the shader data.
void register_shader_classes();

}  // namespace kolta::g::d3d
