#include "kolta/fw/gui/drawing/psd_export.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "framework/images/memory_image.h"
#include "kolta/log_channels.h"

namespace kolta::fw {

const std::shared_ptr<BasePSDLayer>& PSDLayersGroup::child(std::size_t index) const {
    if (index >= children_.size()) throw std::out_of_range("invalid vector<T> subscript");
    return children_[index];
}

namespace {

struct Record {
    std::string name;
    std::shared_ptr<Fw::MemoryImage> image;
    int x = 0;
    int y = 0;
    bool visible = true;
    std::uint8_t opacity = 255;
    bool is_folder = false;
    bool is_divider = false;

    int width() const { return image && image->GetBits() ? image->GetWidth() : 0; }
    int height() const { return image && image->GetBits() ? image->GetHeight() : 0; }
    bool section() const { return is_folder || is_divider; }
};

// A Pascal string holds at most 255 bytes.
std::string record_name(const std::string& name) {
    if (name.empty()) return "Unnamed";
    return name.substr(0, 255);
}

void flatten(const std::shared_ptr<BasePSDLayer>& layer, std::vector<Record>& records) {
    if (auto* single = dynamic_cast<PSDLayer*>(layer.get())) {
        Record r;
        r.name = record_name(single->get_name());
        r.image = single->get_image();
        r.x = single->get_position().x;
        r.y = single->get_position().y;
        r.visible = single->get_visible();
        r.opacity = single->get_opacity();
        records.push_back(std::move(r));
    } else if (auto* group = dynamic_cast<PSDLayersGroup*>(layer.get())) {
        Record divider;
        divider.name = "__layer_group_";
        divider.is_divider = true;
        records.push_back(divider);
        for (std::size_t i = 0; i < group->size(); ++i) flatten(group->child(i), records);
        Record folder;
        folder.name = record_name(group->get_name());
        folder.visible = group->get_visible();
        folder.is_folder = true;
        records.push_back(std::move(folder));
    }
}

std::uint32_t name_block(const std::string& name) { return std::uint32_t(name.size() / 4 * 4); }

class Writer {
public:
    std::vector<std::uint8_t> bytes;

    void u8(std::uint8_t v) { bytes.push_back(v); }
    void u16(std::uint16_t v) {
        u8(std::uint8_t(v >> 8));
        u8(std::uint8_t(v));
    }
    void u32(std::uint32_t v) {
        u16(std::uint16_t(v >> 16));
        u16(std::uint16_t(v));
    }
    void text(const char* s) { bytes.insert(bytes.end(), s, s + std::strlen(s)); }
    void zeros(std::size_t n) { bytes.insert(bytes.end(), n, 0); }
};

std::uint8_t blend(std::uint8_t value, std::uint8_t merged, double a) {
    const double sum = std::floor(0.5 + a * value) + std::floor(0.5 + (1.0 - a) * merged);
    return std::uint8_t(std::min(sum, 255.0));
}

}  // namespace

std::vector<std::uint8_t> psd_bytes(int width, int height, const PSDLayers& layers) {
    std::vector<Record> records;
    for (const auto& layer : layers) flatten(layer, records);
    if (records.empty()) return {};
    width = std::max(width, 0);
    height = std::max(height, 0);

    std::uint64_t layer_info = 2;
    for (const Record& r : records) {
        layer_info += name_block(r.name) + 110 + 8;
        layer_info += std::uint64_t(r.width()) * std::uint64_t(r.height()) * 4;
        if (r.section()) layer_info += 16;
    }

    Writer w;
    w.text("8BPS");
    w.u16(1);
    w.zeros(6);
    w.u16(4);
    w.u32(std::uint32_t(height));
    w.u32(std::uint32_t(width));
    w.u16(8);
    w.u16(3);
    w.u32(0);
    // Resolution information: just under 72 dots per inch both ways.
    w.u32(28);
    w.text("8BIM");
    w.u16(1005);
    w.u16(0);
    w.u32(16);
    for (int axis = 0; axis < 2; ++axis) {
        w.u32(0x0047FFB8u);
        w.u16(1);
        w.u16(2);
    }
    w.u32(std::uint32_t(layer_info + 8));
    w.u32(std::uint32_t(layer_info));
    w.u16(std::uint16_t(-std::int16_t(records.size())));

    for (const Record& r : records) {
        const int rw = r.width();
        const int rh = r.height();
        w.u32(std::uint32_t(r.y));
        w.u32(std::uint32_t(r.x));
        w.u32(std::uint32_t(r.y + rh));
        w.u32(std::uint32_t(r.x + rw));
        w.u16(4);
        for (int id = -1; id <= 2; ++id) {
            w.u16(std::uint16_t(std::int16_t(id)));
            w.u32(std::uint32_t(rw) * std::uint32_t(rh) + 2);
        }
        w.text("8BIMnorm");
        w.u8(r.opacity);
        w.u8(0);
        w.u8(r.visible ? 8 : 10);
        w.u8(0);
        w.u32(name_block(r.name) + 52 + (r.section() ? 16 : 0));
        w.u32(0);
        w.u32(40);
        for (int range = 0; range < 5; ++range) {
            w.u16(0);
            w.u16(65535);
            w.u16(0);
            w.u16(65535);
        }
        w.u8(std::uint8_t(r.name.size()));
        w.text(r.name.c_str());
        w.zeros(name_block(r.name) + 4 - 1 - r.name.size());
        if (r.section()) {
            w.text("8BIMlsct");
            w.u32(4);
            w.u32(r.is_folder ? 2 : 3);
        }
    }

    const std::size_t plane = std::size_t(width) * std::size_t(height);
    std::vector<std::uint8_t> merged(plane * 4, 255);
    for (const Record& r : records) {
        const int rw = r.width();
        const int rh = r.height();
        const std::uint32_t* pixels = rw > 0 && rh > 0 ? r.image->GetBits() : nullptr;
        static constexpr int shifts[4] = {24, 16, 8, 0};
        for (int channel = 0; channel < 4; ++channel) {
            w.u16(0);
            for (std::size_t i = 0; pixels && i < std::size_t(rw) * std::size_t(rh); ++i)
                w.u8(std::uint8_t(pixels[i] >> shifts[channel]));
        }
        if (!pixels || !r.visible) continue;
        for (int j = 0; j < rh; ++j) {
            const int y = r.y + j;
            if (y < 0 || y >= height) continue;
            for (int i = 0; i < rw; ++i) {
                const int x = r.x + i;
                if (x < 0 || x >= width) continue;
                const std::uint32_t p = pixels[std::size_t(j) * std::size_t(rw) + std::size_t(i)];
                const double a = double(p >> 24) / 255.0;
                const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
                for (int c = 0; c < 3; ++c) {
                    std::uint8_t& m = merged[plane * std::size_t(c) + at];
                    m = blend(std::uint8_t(p >> shifts[c + 1]), m, a);
                }
                merged[plane * 3 + at] = 255;
            }
        }
    }
    w.u32(0);
    w.u16(0);
    w.bytes.insert(w.bytes.end(), merged.begin(), merged.end());
    return std::move(w.bytes);
}

bool save_psd(int width, int height, const PSDLayers& layers, const std::string& path) {
    const std::vector<std::uint8_t> bytes = psd_bytes(width, height, layers);
    if (bytes.empty()) return true;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        channels::warning().stream() << "layered export: cannot create " << path << '\n';
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    if (!file) {
        channels::warning().stream() << "layered export: writing " << path << " failed\n";
        return false;
    }
    return true;
}

}  // namespace kolta::fw
