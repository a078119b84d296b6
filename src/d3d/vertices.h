#pragma once
// The two vertex layouts the framework draws with, both with two texture-coordinate
// pairs (the second feeds texture stage 1), and a small growable list of them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "d3d/d3d9_types.h"

namespace kolta::g::d3d {

// Screen-space (transformed) vertex.
struct _D3DTLVERTEX {
    float x = 0, y = 0, z = 0, rhw = 1;
    D3DCOLOR diffuse = 0;
    D3DCOLOR specular = 0;
    float tu = 0, tv = 0, tu2 = 0, tv2 = 0;
    static constexpr DWORD fvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2;
};
static_assert(sizeof(_D3DTLVERTEX) == 40);

// Untransformed vertex for the 3-D path.
struct _D3DVERTEX {
    float x = 0, y = 0, z = 0;
    D3DCOLOR diffuse = 0;
    D3DCOLOR specular = 0;
    float tu = 0, tv = 0, tu2 = 0, tv2 = 0;
    static constexpr DWORD fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX2;
};
static_assert(sizeof(_D3DVERTEX) == 36);

template <class V>
struct VertexFormat;
template <>
struct VertexFormat<_D3DTLVERTEX> {
    static constexpr DWORD fvf = _D3DTLVERTEX::fvf;
    static constexpr bool has_rhw = true;
};
template <>
struct VertexFormat<_D3DVERTEX> {
    static constexpr DWORD fvf = _D3DVERTEX::fvf;
    static constexpr bool has_rhw = false;
};
static_assert(VertexFormat<_D3DTLVERTEX>::fvf == 0x2C4);
static_assert(VertexFormat<_D3DVERTEX>::fvf == 0x2C2);

// A growable array of vertices with inline room for 100, so ordinary polygons need no
// heap; once full it doubles onto the heap.
template <class V>
class VertexList {
public:
    static constexpr int inline_capacity = 100;

    VertexList() = default;
    VertexList(const VertexList& other) { assign(other.data(), other.count()); }
    VertexList& operator=(const VertexList& other) {
        if (this != &other)
            assign(other.data(), other.count());
        return *this;
    }

    int count() const { return count_; }
    int capacity() const { return capacity_; }
    bool empty() const { return count_ == 0; }
    V* data() { return heap_ ? heap_.get() : inline_; }
    const V* data() const { return heap_ ? heap_.get() : inline_; }
    V& operator[](int i) { return data()[i]; }
    const V& operator[](int i) const { return data()[i]; }

    void clear() { count_ = 0; }
    void push_back(const V& v) {
        if (count_ == capacity_)
            grow(capacity_ * 2);
        data()[count_++] = v;
    }
    void assign(const V* vertices, int n) {
        clear();
        if (n > capacity_)
            grow(std::max(n, capacity_ * 2));
        if (n > 0)
            std::memcpy(static_cast<void*>(data()), vertices, sizeof(V) * size_t(n));
        count_ = std::max(n, 0);
    }

private:
    void grow(int to) {
        std::unique_ptr<V[]> bigger(new V[size_t(to)]);
        std::copy(data(), data() + count_, bigger.get());
        heap_ = std::move(bigger);
        capacity_ = to;
    }

    V inline_[inline_capacity];
    std::unique_ptr<V[]> heap_;
    int count_ = 0;
    int capacity_ = inline_capacity;
};

}  // namespace kolta::g::d3d
