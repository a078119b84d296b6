#pragma once
// Atlas links: an image packed into a larger atlas texture is represented on disk by
// a small ".ilnk" text file naming the texture and the image's rectangle in it. The
// registry reads links on first demand, loads each texture once, hands out sub-images
// that share it and forgets a texture when its last sub-image is gone.
//
// Images are made on the resource loader threads and destroyed on any thread: the
// registry's maps are guarded by one mutex, and no image is created or destroyed
// while it is held.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/images/geometry.h"

namespace Fw {

class Image;
class MemoryImage;

struct AtlasLink {
    Rect rect;            // all 0 until a valid "rect=" line is read
    std::string texture;  // as written in the link file

    // Applies one line of a link file ("rect=" or "texture="; others are ignored).
    void ApplyLine(const std::string& line);
};

// The lines of a link file's first 1,024 bytes. Lines are expected to end in CR LF:
// the character before each LF is dropped, whatever it is; the text after the last
// LF is a line of its own.
std::vector<std::string> SplitLinkLines(const std::string& bytes);

class AtlasLinkRegistry {
public:
    // The process-wide registry; it registers itself with the image base so that a
    // sub-image's destruction returns its reference.
    static AtlasLinkRegistry& Instance();

    // The sub-image for the image path, or empty when it has no link or its texture
    // cannot be loaded. update_flags goes to the texture's SetBits.
    std::shared_ptr<MemoryImage> get_image(const std::string& image_path, bool update_flags);
    // Returns one use of the texture (a sub-image's atlas parent).
    void release(const Image* texture);
    // Empties every map.
    void clear();

    // What the registry holds, for the memory report and tests.
    int texture_use_count(const std::string& texture_path) const;
    bool has_link(const std::string& link_path) const;

private:
    AtlasLinkRegistry();

    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<MemoryImage>> textures_;
    std::map<const Image*, std::pair<std::string, int32_t>> texture_uses_;
    std::map<std::string, AtlasLink> links_;
};

// The texture path of a link: the texture name against the image's folder, each "..\"
// in the name taking one folder off.
std::string AtlasTexturePath(const std::string& image_path, const std::string& texture);

// A ratio stored reduced by the greatest common divisor of its parts.
class AspectRatio {
public:
    AspectRatio() = default;
    AspectRatio(int32_t numerator, int32_t denominator) { set(numerator, denominator); }
    void set(int32_t numerator, int32_t denominator);

    int32_t numerator() const { return numerator_; }
    int32_t denominator() const { return denominator_; }
    bool operator==(const AspectRatio&) const = default;

private:
    int32_t numerator_ = 1;
    int32_t denominator_ = 1;
};

}  // namespace Fw
