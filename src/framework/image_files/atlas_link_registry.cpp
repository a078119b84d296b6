#include "framework/image_files/atlas_link_registry.h"

#include <cctype>
#include <climits>

#include "framework/image_files/image_lib.h"
#include "framework/images/memory_image.h"
#include "kolta/data_files.h"

namespace Fw {
namespace {

constexpr std::size_t kLinkFileLimit = 1024;

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

void SkipBlanks(const std::string& text, std::size_t& pos) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

// One decimal integer with an optional sign; false when none starts here.
bool ReadInteger(const std::string& text, std::size_t& pos, int32_t& value) {
    std::size_t p = pos;
    bool negative = false;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) negative = text[p++] == '-';
    if (p >= text.size() || !std::isdigit(static_cast<unsigned char>(text[p]))) return false;
    long long v = 0;
    for (; p < text.size() && std::isdigit(static_cast<unsigned char>(text[p])); ++p) {
        if (v <= INT_MAX) v = v * 10 + (text[p] - '0');
    }
    if (v > INT_MAX) v = INT_MAX;
    value = static_cast<int32_t>(negative ? -v : v);
    pos = p;
    return true;
}

bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

void ReleaseHook(const std::shared_ptr<Image>& parent) {
    AtlasLinkRegistry::Instance().release(parent.get());
}

}  // namespace

void AtlasLink::ApplyLine(const std::string& line) {
    if (StartsWith(line, "texture=")) {
        texture = line.substr(8);
        return;
    }
    if (!StartsWith(line, "rect=")) return;
    std::vector<int32_t> values;
    std::size_t pos = 5;
    for (;;) {
        SkipBlanks(line, pos);
        int32_t value = 0;
        if (!ReadInteger(line, pos, value)) break;
        values.push_back(value);
        SkipBlanks(line, pos);
        if (pos >= line.size()) break;
        ++pos;  // the separator after the number
    }
    if (values.size() == 4) rect = Rect{values[0], values[1], values[2], values[3]};
}

std::vector<std::string> SplitLinkLines(const std::string& bytes) {
    const std::string text = bytes.substr(0, kLinkFileLimit);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string::npos; lf = text.find('\n', start)) {
        // A lone LF right after another line end is an empty line.
        lines.push_back(lf > start ? text.substr(start, lf - 1 - start) : std::string());
        start = lf + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string AtlasTexturePath(const std::string& image_path, const std::string& texture) {
    const std::size_t slash = image_path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : image_path.substr(0, slash);
    std::string name = texture;
    while (name.find("..\\") != std::string::npos) {
        name.erase(0, 3);
        const std::size_t cut = folder.rfind('/');
        if (cut == std::string::npos) {
            folder.clear();
            break;
        }
        folder.resize(cut);
    }
    return folder.empty() ? name : folder + "/" + name;
}

AtlasLinkRegistry& AtlasLinkRegistry::Instance() {
    static AtlasLinkRegistry registry;
    return registry;
}

AtlasLinkRegistry::AtlasLinkRegistry() { SetAtlasReleaseHook(ReleaseHook); }

std::shared_ptr<MemoryImage> AtlasLinkRegistry::get_image(const std::string& image_path,
                                                          bool update_flags) {
    const std::size_t dot = image_path.rfind('.');
    const std::string link_path =
        (dot == std::string::npos ? image_path : image_path.substr(0, dot)) + ".ilnk";

    AtlasLink link;
    std::shared_ptr<MemoryImage> texture;
    std::string texture_path;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto found = links_.find(link_path);
        if (found == links_.end()) {
            // A missing link file is looked for again on the next call.
            if (!kolta::data_files().exists(link_path)) return nullptr;
            const auto bytes = kolta::data_files().read(link_path);
            if (!bytes) return nullptr;
            AtlasLink& added = links_[link_path];
            for (const std::string& line : SplitLinkLines(*bytes)) added.ApplyLine(line);
            found = links_.find(link_path);
        }
        link = found->second;
        texture_path = AtlasTexturePath(image_path, link.texture);
        const auto loaded = textures_.find(texture_path);
        if (loaded != textures_.end()) {
            texture = loaded->second;
            ++texture_uses_[texture.get()].second;
        }
    }

    if (!texture) {
        // Loaded outside the lock: decoding is slow and making a memory image takes the
        // device layer's lock.
        std::unique_ptr<ImageLib::Image> pixels = ImageLib::LoadImageFile(texture_path, true);
        if (!pixels) return nullptr;
        auto made = std::make_shared<MemoryImage>();
        made->mName = texture_path;
        made->SetBits(pixels->bits.data(), pixels->width, pixels->height, update_flags);
        pixels.reset();

        std::lock_guard<std::mutex> lock(mutex_);
        const auto loaded = textures_.find(texture_path);
        if (loaded != textures_.end()) {
            // Another thread loaded it meanwhile: share that one; ours goes when `made` does.
            texture = loaded->second;
            ++texture_uses_[texture.get()].second;
        } else {
            texture = made;
            textures_[texture_path] = texture;
            texture_uses_[texture.get()] = {texture_path, 1};
        }
    }

    auto image = std::make_shared<MemoryImage>();
    image->mHoldsAtlasReference = true;
    image->SetAtlasParent(texture, link.rect);
    return image;
}

void AtlasLinkRegistry::release(const Image* texture) {
    std::shared_ptr<MemoryImage> dropped;  // destroyed after the lock is let go
    std::lock_guard<std::mutex> lock(mutex_);
    const auto use = texture_uses_.find(texture);
    if (use == texture_uses_.end()) return;
    if (--use->second.second > 0) return;
    const auto entry = textures_.find(use->second.first);
    if (entry != textures_.end() && entry->second.get() == texture) {
        dropped = std::move(entry->second);
        textures_.erase(entry);
    }
    texture_uses_.erase(use);
}

void AtlasLinkRegistry::clear() {
    std::map<std::string, std::shared_ptr<MemoryImage>> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(textures_);
    texture_uses_.clear();
    links_.clear();
}

int AtlasLinkRegistry::texture_use_count(const std::string& texture_path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto entry = textures_.find(texture_path);
    if (entry == textures_.end()) return 0;
    const auto use = texture_uses_.find(entry->second.get());
    return use == texture_uses_.end() ? 0 : use->second.second;
}

bool AtlasLinkRegistry::has_link(const std::string& link_path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return links_.count(link_path) != 0;
}

void AspectRatio::set(int32_t numerator, int32_t denominator) {
    // In 64 bits: the most negative 32-bit value divided by -1 must not overflow.
    int64_t x = numerator;
    int64_t y = denominator;
    while (y != 0) {
        const int64_t r = x % y;
        x = y;
        y = r;
    }
    // Both parts 0 have no divisor: the ratio is kept as 0:0.
    if (x == 0) {
        numerator_ = 0;
        denominator_ = 0;
        return;
    }
    numerator_ = static_cast<int32_t>(numerator / x);
    denominator_ = static_cast<int32_t>(denominator / x);
}

}  // namespace Fw
