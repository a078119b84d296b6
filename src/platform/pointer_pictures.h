#pragma once
// The window system's pointers made from the program's pictures, kept beside the pictures
// they were made from: a pointer that loops through a few pictures has each made once,
// then only chosen. The least lately used goes when the cache is full. Main thread only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

template <class Handle>
class PointerPictures {
public:
    explicit PointerPictures(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

    // The pointer made from this very picture before (now the most lately used), or null.
    Handle find(const std::uint32_t* pixels, int width, int height, int hot_x, int hot_y) {
        const std::size_t count = std::size_t(width) * std::size_t(height);
        const std::uint64_t hash = hash_of(pixels, count);
        for (auto it = kept_.begin(); it != kept_.end(); ++it) {
            if (it->hash != hash || it->width != width || it->height != height || it->hot_x != hot_x ||
                it->hot_y != hot_y || std::memcmp(it->pixels.data(), pixels, count * 4) != 0)
                continue;
            const Handle found = it->handle;
            std::rotate(it, it + 1, kept_.end());
            return found;
        }
        return Handle{};
    }

    // Keeps a pointer made from the picture; the one dropped to make room (null if none),
    // for the caller to free.
    Handle keep(const std::uint32_t* pixels, int width, int height, int hot_x, int hot_y, Handle made) {
        Handle dropped{};
        if (kept_.size() >= capacity_) {
            dropped = kept_.front().handle;
            kept_.erase(kept_.begin());
        }
        const std::size_t count = std::size_t(width) * std::size_t(height);
        kept_.push_back({hash_of(pixels, count), width, height, hot_x, hot_y,
                         std::vector<std::uint32_t>(pixels, pixels + count), made});
        return dropped;
    }

    // Every pointer kept, for the caller to free; the cache is empty after.
    std::vector<Handle> take_all() {
        std::vector<Handle> all;
        for (const Kept& kept : kept_) all.push_back(kept.handle);
        kept_.clear();
        return all;
    }

    std::size_t size() const { return kept_.size(); }

private:
    static std::uint64_t hash_of(const std::uint32_t* pixels, std::size_t count) {
        std::uint64_t hash = 0xCBF29CE484222325ull;
        for (std::size_t i = 0; i < count; ++i) hash = (hash ^ pixels[i]) * 0x100000001B3ull;
        return hash;
    }

    struct Kept {
        std::uint64_t hash;
        int width, height, hot_x, hot_y;
        std::vector<std::uint32_t> pixels;
        Handle handle;
    };
    std::size_t capacity_;
    std::vector<Kept> kept_;
};

}  // namespace platform
