#pragma once
// Keyed tracks of animations: a set of keys, each a value at a time, and the rule that
// gives the value between them. Linear interpolators blend the two keys around a time;
// discrete ones hold the value of the last key reached. Both are saved objects.
//
// Keys are kept sorted by time, strictly increasing: a key whose time is already taken
// is dropped (the first one stays). The start and end times are data of the track, kept
// as stored and not recomputed from the keys.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "kolta/io/array_io.h"
#include "kolta/io/object.h"
#include "kolta/io/stream.h"
#include "kolta/math/quaternion.h"
#include "kolta/math/vector3.h"

namespace kolta::g {

template <class V>
struct LinearKey {
    V value{};
    float time = 0;
};

template <class V>
struct DiscreteKey {
    V value{};
    float time = 0;
};

struct LinearFloatKey {
    float value = 0;
    float time = 0;
};

struct DiscreteFloatKey {
    float value = 0;
    float time = 0;
};

inline constexpr float track_start_time_initial = std::numeric_limits<float>::max();
inline constexpr float track_end_time_initial = std::numeric_limits<float>::min();

// Values in streams. Other value types give their own overloads beside their type.
inline void read_value(io::IStream& s, float& v) { s >> v; }
inline void read_value(io::IStream& s, std::int32_t& v) { s >> v; }
inline void read_value(io::IStream& s, math::Vector3<float>& v) { s >> v.x >> v.y >> v.z; }
inline void read_value(io::IStream& s, math::Quaternion<float>& v) { s >> v.x >> v.y >> v.z >> v.w; }
inline void read_value(io::IStream& s, std::string& v) { io::read_string(s, v); }
inline void write_value(io::OStream& s, float v) { s << v; }
inline void write_value(io::OStream& s, std::int32_t v) { s << v; }
inline void write_value(io::OStream& s, const math::Vector3<float>& v) { s << v.x << v.y << v.z; }
inline void write_value(io::OStream& s, const math::Quaternion<float>& v) { s << v.x << v.y << v.z << v.w; }
inline void write_value(io::OStream& s, const std::string& v) { io::write_string(s, v); }

// The fewest bytes a value takes in a stream.
template <class V>
constexpr std::uint32_t value_min_bytes() {
    if constexpr (std::is_same_v<V, std::string>) return 4;
    else return sizeof(V);
}

// P + (N − P)·f per component, in float.
inline float blend(float p, float n, float f) { return p + (n - p) * f; }
inline math::Vector3<float> blend(const math::Vector3<float>& p, const math::Vector3<float>& n, float f) {
    return {p.x + (n.x - p.x) * f, p.y + (n.y - p.y) * f, p.z + (n.z - p.z) * f};
}
// The spherical blend along the shorter arc, with linear weights for keys within 0.01 of
// each other; not normalised.
math::Quaternion<float> blend(const math::Quaternion<float>& a, math::Quaternion<float> b, float f);

// The two keys around a time: a is the last key at or before it (the first key when the
// time precedes every key), b the key after a, null when a is the last key.
template <class Key>
struct KeyBracket {
    const Key* a = nullptr;
    const Key* b = nullptr;
};

template <class Key>
class KeyedTrack : public io::Object {
public:
    using value_type = decltype(Key::value);

    float start_time = track_start_time_initial;
    float end_time = track_end_time_initial;

    const std::vector<Key>& keys() const { return keys_; }
    std::size_t key_count() const { return keys_.size(); }
    // The key at position n in time order; n must be below the key count.
    const Key& key_at(std::int32_t n) const { return keys_[std::size_t(n)]; }

    // Adds a key unless its time is taken; false when it was dropped.
    bool insert(const Key& key) {
        if (std::isnan(key.time)) return false;
        auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                   [](const Key& k, float t) { return k.time < t; });
        if (it != keys_.end() && it->time == key.time) return false;
        keys_.insert(it, key);
        return true;
    }
    void clear_keys() { keys_.clear(); }

    KeyBracket<Key> bracket(float t) const {
        KeyBracket<Key> r;
        if (keys_.empty()) return r;
        auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                                   [](float time, const Key& k) { return time < k.time; });
        if (it == keys_.begin()) {
            r.a = &keys_.front();
        } else if (it == keys_.end()) {
            r.a = &keys_.back();
        } else {
            r.a = &*(it - 1);
            r.b = &*it;
        }
        return r;
    }

protected:
    // Reads n keys (value, then time) and merges them into the set: a time already present
    // keeps its first key. Keys whose time is not a number cannot be ordered and are dropped.
    void read_keys(io::IStream& s) {
        std::uint32_t n = 0;
        if (!io::read_plain_count(s, n, value_min_bytes<value_type>() + 4)) return;
        const std::size_t old_size = keys_.size();
        keys_.reserve(old_size + n);
        for (std::uint32_t i = 0; i < n && s.ok(); ++i) {
            Key key;
            read_value(s, key.value);
            s >> key.time;
            if (s.ok() && !std::isnan(key.time)) keys_.push_back(std::move(key));
        }
        if (keys_.size() == old_size) return;
        std::stable_sort(keys_.begin(), keys_.end(), [](const Key& x, const Key& y) { return x.time < y.time; });
        keys_.erase(std::unique(keys_.begin(), keys_.end(),
                                [](const Key& x, const Key& y) { return x.time == y.time; }),
                    keys_.end());
    }
    void write_keys(io::OStream& s) const {
        s << std::uint32_t(keys_.size());
        for (const Key& key : keys_) {
            write_value(s, key.value);
            s << key.time;
        }
    }

    std::vector<Key> keys_;
};

template <class Key>
class LinearInterpolator : public KeyedTrack<Key> {
public:
    using typename KeyedTrack<Key>::value_type;
    static constexpr std::uint32_t marker = 0xFFFFFF01u;
    static constexpr std::uint32_t old_marker = 0xFFFFFF00u;

    // Before the first key the first key's value, at or after the last key the last one's,
    // in between the blend of the two around t. Without keys, a default value.
    value_type value(float t) const {
        const KeyBracket<Key> k = this->bracket(t);
        if (!k.a) return value_type{};
        if (!k.b) return k.a->value;
        const float f = (t - k.a->time) / (k.b->time - k.a->time);
        return blend(k.a->value, k.b->value, f);
    }

    void save(io::OStream& s) const override {
        s << marker << this->start_time << this->end_time;
        this->write_keys(s);
    }
    // A record without marker starts with the start time; only the current marker clears
    // the keys already held.
    void load(io::IStream& s) override {
        std::uint32_t first = 0;
        s >> first;
        if (!s.ok()) return;
        if (first == marker) {
            this->keys_.clear();
        } else if (first != old_marker) {
            if (s.seek_relative(-4) == -1) {
                s.set_state(io::Stream::failbit);
                return;
            }
        }
        s >> this->start_time >> this->end_time;
        this->read_keys(s);
    }
};

template <class Key>
class DiscreteInterpolator : public KeyedTrack<Key> {
public:
    using typename KeyedTrack<Key>::value_type;

    // The value of the last key at or before t; the first key's before it.
    value_type value(float t) const {
        const KeyBracket<Key> k = this->bracket(t);
        return k.a ? k.a->value : value_type{};
    }

    void save(io::OStream& s) const override {
        io::write_byte(s, std::uint8_t(0));
        s << this->start_time << this->end_time;
        this->write_keys(s);
    }
    void load(io::IStream& s) override {
        std::uint8_t version = 0;
        io::read_byte(s, version);
        if (!s.ok()) return;
        this->keys_.clear();
        s >> this->start_time >> this->end_time;
        this->read_keys(s);
    }
};

}  // namespace kolta::g
