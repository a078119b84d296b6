#pragma once
// A small model of layers and layer groups, saved as a layered RGB document of 8 bits
// per channel with a flattened composite, so that a scene can be reworked in an image
// editor. Nothing in the program reads these files back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kolta/math/point2.h"

namespace Fw {
class MemoryImage;
}

namespace kolta::fw {

class BasePSDLayer {
public:
    virtual ~BasePSDLayer() = default;
};

class PSDLayer : public BasePSDLayer {
public:
    void set_name(const std::string& name) { name_ = name; }
    const std::string& get_name() const { return name_; }
    void set_image(std::shared_ptr<Fw::MemoryImage> image) { image_ = std::move(image); }
    const std::shared_ptr<Fw::MemoryImage>& get_image() const { return image_; }
    void set_position(const math::Point2<int>& position) { position_ = position; }
    const math::Point2<int>& get_position() const { return position_; }
    void set_visible(bool visible) { visible_ = visible; }
    bool get_visible() const { return visible_; }
    void set_opacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t get_opacity() const { return opacity_; }

private:
    std::string name_;
    std::shared_ptr<Fw::MemoryImage> image_;
    math::Point2<int> position_;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
};

class PSDLayersGroup : public BasePSDLayer {
public:
    explicit PSDLayersGroup(const std::string& name) : name_(name) {}
    void add(std::shared_ptr<BasePSDLayer> layer) { children_.push_back(std::move(layer)); }
    const std::string& get_name() const { return name_; }
    void set_visible(bool visible) { visible_ = visible; }
    bool get_visible() const { return visible_; }
    std::size_t size() const { return children_.size(); }
    // An index past the end throws std::out_of_range.
    const std::shared_ptr<BasePSDLayer>& child(std::size_t index) const;

private:
    std::string name_;
    bool visible_ = true;
    std::vector<std::shared_ptr<BasePSDLayer>> children_;
};

using PSDLayers = std::vector<std::shared_ptr<BasePSDLayer>>;

// The document's bytes; empty when the layers give no record. The first layer is the
// bottom-most. Names longer than 255 bytes are cut to 255.
std::vector<std::uint8_t> psd_bytes(int width, int height, const PSDLayers& layers);

// Writes the document to path; false, with a log line, when the file cannot be
// written. Layers that give no record write no file (and that is not a failure).
bool save_psd(int width, int height, const PSDLayers& layers, const std::string& path);

}  // namespace kolta::fw
