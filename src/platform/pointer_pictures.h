#pragma once
// The window system's pointers made from the program's pictures, kept beside the pictures
// they were made from: a pointer that loops through a few pictures has each made once,
// then only chosen. The least lately used goes when the cache is full; the list that keeps
// them serves the program's own kept pictures too. Main thread only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// A few entries, the least lately used going first when there is no room for another.
template <class Entry>
class LeastLatelyUsedList {
public:
    explicit LeastLatelyUsedList(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {}

    // The first entry that matches, now the most lately used, or null.
    template <class Match>
    Entry* find(const Match& match) {
        const auto found = std::find_if(entries_.begin(), entries_.end(), match);
        if (found == entries_.end()) return nullptr;
        std::rotate(found, found + 1, entries_.end());
        return &entries_.back();
    }

    // Keeps an entry as the most lately used; the one dropped to make room, if any.
    std::optional<Entry> keep(Entry entry) {
        std::optional<Entry> dropped;
        if (entries_.size() >= capacity_) {
            dropped = std::move(entries_.front());
            entries_.erase(entries_.begin());
        }
        entries_.push_back(std::move(entry));
        return dropped;
    }

    // Every entry; the list is empty after.
    std::vector<Entry> take_all() { return std::exchange(entries_, {}); }

    std::size_t size() const { return entries_.size(); }

private:
    std::size_t capacity_;
    std::vector<Entry> entries_;
};

template <class Handle>
class PointerPictures {
public:
    explicit PointerPictures(std::size_t capacity) : kept_(capacity) {}

    // The pointer made from this very picture before (now the most lately used), or null.
    Handle find(const std::uint32_t* pixels, int width, int height, int hot_x, int hot_y) {
        const std::size_t count = std::size_t(width) * std::size_t(height);
        const std::uint64_t hash = hash_of(pixels, count);
        const Kept* found = kept_.find([&](const Kept& kept) {
            return kept.hash == hash && kept.width == width && kept.height == height && kept.hot_x == hot_x &&
                   kept.hot_y == hot_y && std::memcmp(kept.pixels.data(), pixels, count * 4) == 0;
        });
        return found ? found->handle : Handle{};
    }

    // Keeps a pointer made from the picture; the one dropped to make room (null if none),
    // for the caller to free.
    Handle keep(const std::uint32_t* pixels, int width, int height, int hot_x, int hot_y, Handle made) {
        const std::size_t count = std::size_t(width) * std::size_t(height);
        const std::optional<Kept> dropped = kept_.keep(
            {hash_of(pixels, count), width, height, hot_x, hot_y, std::vector<std::uint32_t>(pixels, pixels + count), made});
        return dropped ? dropped->handle : Handle{};
    }

    // Every pointer kept, for the caller to free; the cache is empty after.
    std::vector<Handle> take_all() {
        std::vector<Handle> all;
        for (const Kept& kept : kept_.take_all()) all.push_back(kept.handle);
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
    LeastLatelyUsedList<Kept> kept_;
};

}  // namespace platform
