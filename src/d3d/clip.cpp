#include "d3d/clip.h"

#include "d3d/device.h"

namespace kolta::g::d3d {

void clip_polygon_to_rect(int x, int y, int width, int height, VertexList<_D3DTLVERTEX>& list,
                          Device& device) {
    VertexList<_D3DTLVERTEX> other;
    clip_polygon_min(ClipCoord::x, float(x), list, other);
    clip_polygon_min(ClipCoord::y, float(y), other, list);
    clip_polygon_max(ClipCoord::x, float(x + width), list, other);
    clip_polygon_max(ClipCoord::y, float(y + height), other, list);
    if (list.count() <= 2)
        return;
    constexpr DWORD fvf = VertexFormat<_D3DTLVERTEX>::fvf;
    if (device.fvf() != fvf)
        device.set_fvf(fvf);
    device.draw_primitive_up(D3DPT_TRIANGLEFAN, UINT(list.count() - 2), list.data(),
                             sizeof(_D3DTLVERTEX));
}

}  // namespace kolta::g::d3d
