#pragma once
// A draw's primitives in screen space: vertices fetched, transformed and clipped against
// the near plane once, then rasterised (perhaps band by band on several threads) with the
// pipeline the draw was made with. Internal to the software device.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "d3d/soft/soft_shading.h"

namespace kolta::g::d3d::soft {

struct PrimitiveList {
    enum Kind : uint8_t { triangle, line, quad };  // quad: strip order, see try_fast_quad
    // The least and the greatest y of a primitive's vertices; where one is NaN, the whole
    // line (-inf, inf), so that no band passes the primitive over.
    struct Rows {
        float top, bottom;
    };
    std::vector<uint8_t> kinds;
    std::vector<uint32_t> starts;  // each primitive's first vertex
    std::vector<SVtx> vertices;
    // Each primitive's rows, beside its vertices: a band that finds the primitives it
    // touches reads eight bytes a primitive, not every vertex.
    std::vector<Rows> rows;

    void add(Kind kind, std::initializer_list<const SVtx*> v);
    void clear();
    // Drops the last primitive.
    void pop_back();
    size_t size() const { return kinds.size(); }
};

// Vertices a draw of count primitives of type reads (0: a type that draws nothing).
uint64_t vertices_needed(D3DPRIMITIVETYPE type, UINT count);

// Appends the primitives of a draw to out.
void assemble_primitives(const Pipeline& p, const VertexProcessor& vp, D3DPRIMITIVETYPE type, UINT count,
                         const uint8_t* data, UINT stride, PrimitiveList& out);

// Rasterises primitives [first, first + count) of list inside p's clip rectangle.
void raster_primitives(Pipeline& p, const PrimitiveList& list, size_t first, size_t count);

}  // namespace kolta::g::d3d::soft
