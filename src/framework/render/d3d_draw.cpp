// Scenes and the primitives of the Direct3D interface: lines, rectangles and polygons in
// a colour, image rectangles drawn piece by piece straight or through a matrix, and
// lists of textured triangles clipped to the texture pieces they cross. Quads are drawn
// straight from memory; triangle lists go through batches over dynamic vertex buffers.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "d3d/batch_renderer.h"
#include "d3d/clip.h"
#include "d3d/device.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_states.h"
#include "framework/app_host.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/texture_data.h"
#include "framework/transform.h"

namespace Fw {

using namespace kolta::g::d3d;
namespace st = d3d_states;

namespace {

using TL = _D3DTLVERTEX;

bool IsOpaqueWhite(const Color& c) {
    return c.mRed == 255 && c.mGreen == 255 && c.mBlue == 255 && c.mAlpha == 255;
}

TL Vertex(float x, float y, D3DCOLOR color, float u = 0, float v = 0) {
    TL out;
    out.x = x;
    out.y = y;
    out.z = 0;
    out.rhw = 1;
    out.diffuse = color;
    out.specular = 0;
    out.tu = out.tu2 = u;
    out.tv = out.tv2 = v;
    return out;
}

// The solid primitives draw with no texture in transformed vertices.
void PrepareSolid(Device* d) {
    st::texture(d, 0, nullptr);
    st::fvf(d, TL::fvf);
}

// One part of a source rectangle that lies in a single texture piece.
struct PiecePart {
    const TexturePiece* piece;
    int32_t x, y;           // offset of the part inside the source rectangle
    int32_t width, height;  // part size in pixels
    float u1, v1, u2, v2;   // texture coordinates in the piece
};

// Walks the source rectangle in rows and, inside a row, in columns of texture pieces.
template <class Fn>
void ForEachPiecePart(const TextureData& td, const Rect& src, Fn&& fn) {
    if (td.piece_width <= 0 || td.piece_height <= 0 || src.mX < 0 || src.mY < 0) return;
    const int32_t right = src.mX + src.mWidth, bottom = src.mY + src.mHeight;
    for (int32_t py = src.mY; py < bottom;) {
        const int32_t row = py / td.piece_height, ly = py % td.piece_height;
        if (row >= td.rows) return;
        const int32_t part_h = std::min(td.piece_height - ly, bottom - py);
        for (int32_t px = src.mX; px < right;) {
            const int32_t col = px / td.piece_width, lx = px % td.piece_width;
            if (col >= td.columns) break;
            const int32_t part_w = std::min(td.piece_width - lx, right - px);
            const size_t index = size_t(row) * size_t(td.columns) + size_t(col);
            if (index >= td.pieces.size()) return;
            const TexturePiece& piece = td.pieces[index];
            const float pw = float(piece.width), ph = float(piece.height);
            fn(PiecePart{&piece, px - src.mX, py - src.mY, part_w, part_h, float(lx) / pw,
                         float(ly) / ph, float(lx + part_w) / pw, float(ly + part_h) / ph});
            px += part_w;
        }
        py += part_h;
    }
}

// The strip of a part drawn unscaled with its top left at (x, y), pixel centres on texel centres.
std::array<TL, 4> RectQuad(float x, float y, const PiecePart& p, D3DCOLOR c) {
    const float l = x + float(p.x) - 0.5f, t = y + float(p.y) - 0.5f;
    const float r = l + float(p.width), b = t + float(p.height);
    return {Vertex(l, t, c, p.u1, p.v1), Vertex(r, t, c, p.u2, p.v1), Vertex(l, b, c, p.u1, p.v2),
            Vertex(r, b, c, p.u2, p.v2)};
}

// Premultiplied images drawn in opaque white add their colour as it is.
void PremultipliedBlend(std::optional<D3DInterface::SavedRenderState>& saved, Device* d,
                        bool premultiplied, bool opaque_white) {
    if (premultiplied && opaque_white) {
        saved.emplace(d, D3DRS_SRCBLEND);
        st::render(d, D3DRS_SRCBLEND, D3DBLEND_ONE);
    }
}

MemoryImage* TexturedImage(D3DInterface* d3d, Image* image) {
    auto* memory = dynamic_cast<MemoryImage*>(image);
    if (!memory || !d3d->EnsureImageTexture(memory)) return nullptr;
    return memory;
}

// The per-piece lists of the triangle paths, kept between calls.
template <class V>
std::vector<VertexList<V>>& PieceLists() {
    static std::vector<VertexList<V>> lists;
    return lists;
}

template <class V>
struct TriangleMapping {
    float offset_x, offset_y;
    UvMapping uv, mask_uv;
    float max_u, max_v;
    D3DCOLOR color;

    V Make(const TriVertex& t) const {
        V out;
        if constexpr (VertexFormat<V>::has_rhw) {
            out.x = t.x + offset_x;
            out.y = t.y + offset_y;
            out.z = t.z;
            out.rhw = t.rhw;
        } else {
            out.x = t.x;
            out.y = t.y;
            out.z = t.z;
        }
        out.diffuse = t.color != 0 ? t.color : color;
        out.specular = 0;
        out.tu = (uv.u_offset + uv.u_scale * t.u) * max_u;
        out.tv = (uv.v_offset + uv.v_scale * t.v) * max_v;
        out.tu2 = mask_uv.u_offset + mask_uv.u_scale * t.u2;
        out.tv2 = mask_uv.v_offset + mask_uv.v_scale * t.v2;
        return out;
    }
};

// A triangle from either form of input: an array of triangles or of triangle pointers.
inline const TriVertex* TriangleAt(const TriVertex (*triangles)[3], int32_t i) { return triangles[i]; }
inline const TriVertex* TriangleAt(const TriVertex* const* triangles, int32_t i) { return triangles[i]; }

// Draws the triangles with the texture data, or untextured when there are none.
template <class V, class Triangles>
void DrawTriangleList(D3DInterface* d3d, TextureData* td, Triangles triangles, int32_t count,
                      const TriangleDraw& draw) {
    const Color& color = draw.color;
    Device* d = d3d->GetDevice();
    if (count <= 0) return;
    std::optional<D3DInterface::SavedRenderState> saved;
    PremultipliedBlend(saved, d, td && td->premultiplied, color.ToARGB() == 0xFFFFFFFFu);
    AppHost* host = d3d->GetHost();
    if (host && host->IsWireframe()) st::render(d, D3DRS_FILLMODE, D3DFILL_WIREFRAME);

    TriangleMapping<V> map{draw.offset_x, draw.offset_y, draw.uv, draw.mask_uv, td ? td->max_u : 1.0f,
                           td ? td->max_v : 1.0f, ToD3DColor(color)};

    const bool one_piece = !td || (td->max_u <= 1.0f && td->max_v <= 1.0f);
    if (one_piece) {
        BatchRenderer<V> batch(D3DPT_TRIANGLELIST);
        st::texture(d, 0, td && !td->pieces.empty() ? td->pieces[0].texture.get() : nullptr);
        batch.begin(d, std::min(count, 100));
        for (int32_t i = 0; i < count; ++i) {
            const TriVertex* t = TriangleAt(triangles, i);
            batch.add_triangle(map.Make(t[0]), map.Make(t[1]), map.Make(t[2]));
        }
        batch.end();
        return;
    }

    st::sampler(d, 0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    st::sampler(d, 0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    st::sampler(d, 1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    st::sampler(d, 1, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);

    auto& lists = PieceLists<V>();
    for (auto& l : lists) l.clear();
    lists.resize(td->pieces.size());
    const float first_w = float(td->pieces[0].width), first_h = float(td->pieces[0].height);
    VertexList<V> polygon;
    for (int32_t i = 0; i < count; ++i) {
        const TriVertex* t = TriangleAt(triangles, i);
        V v[3] = {map.Make(t[0]), map.Make(t[1]), map.Make(t[2])};
        float min_u = std::min({v[0].tu, v[1].tu, v[2].tu}), max_u = std::max({v[0].tu, v[1].tu, v[2].tu});
        float min_v = std::min({v[0].tv, v[1].tv, v[2].tv}), max_v = std::max({v[0].tv, v[1].tv, v[2].tv});
        min_u = std::min(min_u, td->max_u);
        min_v = std::min(min_v, td->max_v);
        max_u = std::max(max_u, 0.0f);
        max_v = std::max(max_v, 0.0f);
        const int32_t c0 = std::max(0, int32_t(std::floor(min_u)));
        const int32_t c1 = std::min(td->columns - 1, int32_t(std::ceil(max_u)) - 1);
        const int32_t r0 = std::max(0, int32_t(std::floor(min_v)));
        const int32_t r1 = std::min(td->rows - 1, int32_t(std::ceil(max_v)) - 1);
        for (int32_t row = r0; row <= r1; ++row) {
            for (int32_t col = c0; col <= c1; ++col) {
                const size_t index = size_t(row) * size_t(td->columns) + size_t(col);
                const TexturePiece& piece = td->pieces[index];
                polygon.clear();
                for (const V& corner : v) {
                    V p = corner;
                    p.tu -= float(col);
                    p.tv -= float(row);
                    if (row == td->rows - 1) p.tv *= first_h / float(piece.height);
                    if (col == td->columns - 1) p.tu *= first_w / float(piece.width);
                    polygon.push_back(p);
                }
                clip_polygon_to_unit_uv(polygon);
                for (int32_t k = 2; k < polygon.count(); ++k) {
                    lists[index].push_back(polygon[0]);
                    lists[index].push_back(polygon[k - 1]);
                    lists[index].push_back(polygon[k]);
                }
            }
        }
    }

    BatchRenderer<V> batch(D3DPT_TRIANGLELIST);
    batch.begin(d, 100);
    for (size_t index = 0; index < lists.size(); ++index) {
        if (lists[index].empty()) continue;
        st::texture(d, 0, td->pieces[index].texture.get());
        batch.add_vertices(lists[index].data(), lists[index].count());
        batch.flush();
    }
    batch.end();
}

}  // namespace

// ---- scenes -------------------------------------------------------------------------

void D3DInterface::OpenScene() {
    if (scene_count_ == 0 && HasDevice()) {
        device_->begin_scene();
        batch_renderer_->begin(device_.get(), 2);
    }
    ++scene_count_;
}

void D3DInterface::CloseScene() {
    if (scene_count_ <= 0) return;
    if (--scene_count_ == 0 && HasDevice()) {
        batch_renderer_->end();
        device_->end_scene();
    }
}

// ---- solid primitives ---------------------------------------------------------------

void D3DInterface::DrawSolidLine(double x1, double y1, double x2, double y2, const Color& color,
                                 int32_t draw_mode, Graphics* g) {
    if (!PrepareDraw(g)) return;
    ApplyBlendForDraw(draw_mode, color, nullptr, g);
    Device* d = device_.get();
    PrepareSolid(d);
    const D3DCOLOR c = ToD3DColor(color);
    TL v[2] = {Vertex(float(x1), float(y1), c), Vertex(float(x2), float(y2), c)};
    d->draw_primitive_up(D3DPT_LINESTRIP, 1, v, sizeof(TL));
}

void D3DInterface::FillSolidRect(const Rect& rect, const Color& color, int32_t draw_mode,
                                 Graphics* g) {
    if (!PrepareDraw(g)) return;
    ApplyBlendForDraw(draw_mode, color, nullptr, g);
    Device* d = device_.get();
    PrepareSolid(d);
    const D3DCOLOR c = ToD3DColor(color);
    const float l = float(rect.mX) - 0.5f, t = float(rect.mY) - 0.5f;
    const float r = float(rect.mX + rect.mWidth) - 0.5f, b = float(rect.mY + rect.mHeight) - 0.5f;
    TL v[4] = {Vertex(l, t, c), Vertex(r, t, c), Vertex(l, b, c), Vertex(r, b, c)};
    d->draw_primitive_up(D3DPT_TRIANGLESTRIP, 2, v, sizeof(TL));
}

void D3DInterface::FillSolidPolygon(const Point* points, int32_t count, const Rect* clip,
                                    const Color& color, int32_t draw_mode, int32_t offset_x,
                                    int32_t offset_y, Graphics* g) {
    if (!PrepareDraw(g)) return;
    if (!points || count < 3) return;
    ApplyBlendForDraw(draw_mode, color, nullptr, g);
    Device* d = device_.get();
    PrepareSolid(d);
    const D3DCOLOR c = ToD3DColor(color);
    VertexList<TL> list;
    for (int32_t i = 0; i < count; ++i)
        list.push_back(Vertex(float(points[i].mX + offset_x), float(points[i].mY + offset_y), c));
    if (clip) {
        clip_polygon_to_rect(clip->mX, clip->mY, clip->mWidth, clip->mHeight, list, *d);
        return;
    }
    d->draw_primitive_up(D3DPT_TRIANGLEFAN, UINT(count - 2), list.data(), sizeof(TL));
}

// ---- image rectangles ---------------------------------------------------------------

void D3DInterface::DrawTexturedRect(Image* image, float x, float y, const Rect& source_rect,
                                    const Color& color, int32_t draw_mode, Graphics* g,
                                    bool linear) {
    if (TextureData* td = PrepareRects(image, color, draw_mode, g, linear))
        td->draw(device_.get(), x, y, source_rect, color, g);
}

void D3DInterface::DrawTexturedRects(Image* image, const BlitPart* parts, int32_t count, const Color& color,
                                     int32_t draw_mode, Graphics* g) {
    if (TextureData* td = PrepareRects(image, color, draw_mode, g, false))
        td->draw_run(device_.get(), parts, count, color);
}

TextureData* D3DInterface::PrepareRects(Image* image, const Color& color, int32_t draw_mode, Graphics* g,
                                        bool linear) {
    if (!PrepareDraw(g)) return nullptr;
    MemoryImage* memory = TexturedImage(this, image);
    if (!memory) return nullptr;
    ApplyBlendForDraw(draw_mode, color, image, g);
    TextureData* td = memory->mTextureData;
    td->premultiplied = image->GetPremultiplied() ? 1 : 0;
    set_linear_filtering(device_.get(), linear);
    return td;
}

void D3DInterface::DrawTexturedMatrix(Image* image, const Rect* clip, const Color& color,
                                      int32_t draw_mode, const Rect& source_rect,
                                      const float* matrix, bool linear, Graphics* g, float x,
                                      float y, bool centred) {
    if (!PrepareDraw(g)) return;
    MemoryImage* memory = TexturedImage(this, image);
    if (!memory) return;
    ApplyBlendForDraw(draw_mode, color, image, g);
    Device* d = device_.get();
    st::sampler(d, 0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    st::sampler(d, 0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);
    TextureData* td = memory->mTextureData;
    td->premultiplied = image->GetPremultiplied() ? 1 : 0;
    set_linear_filtering(d, linear);
    td->draw_matrix(d, matrix, source_rect, color, g, clip, x, y, centred);
}

void D3DInterface::DrawTexturedMirrored(Image* image, float x, float y, const Rect& source_rect,
                                        const Color& color, int32_t draw_mode, Graphics* g,
                                        bool linear) {
    Matrix3 m;
    m.Translate(-float(source_rect.mWidth), 0);
    m.Scale(-1, 1);
    m.Translate(x, y);
    DrawTexturedMatrix(image, nullptr, color, draw_mode, source_rect, &m.m00, linear, g, 0, 0,
                       false);
}

void D3DInterface::DrawTexturedClipped(Image* image, float x, float y, const Rect& source_rect,
                                       const Rect& clip, const Color& color, int32_t draw_mode,
                                       Graphics* g) {
    Matrix3 m;
    m.Translate(x, y);
    DrawTexturedMatrix(image, &clip, color, draw_mode, source_rect, &m.m00, true, g, 0, 0, false);
}

void D3DInterface::DrawTexturedStretched(Image* image, const Rect& dest_rect,
                                         const Rect& source_rect, const Rect& clip,
                                         const Color& color, int32_t draw_mode, bool fast_stretch,
                                         Graphics* g, bool mirror) {
    if (source_rect.mWidth == 0 || source_rect.mHeight == 0) return;
    float sx = float(dest_rect.mWidth) / float(source_rect.mWidth);
    const float sy = float(dest_rect.mHeight) / float(source_rect.mHeight);
    Matrix3 m;
    if (mirror) {
        m.Translate(-float(source_rect.mWidth), 0);
        sx = -sx;
    }
    m.Scale(sx, sy);
    m.Translate(float(dest_rect.mX), float(dest_rect.mY));
    DrawTexturedMatrix(image, &clip, color, draw_mode, source_rect, &m.m00, !fast_stretch, g, 0, 0,
                       false);
}

void D3DInterface::DrawTexturedRotated(Image* image, float x, float y, const Rect& source_rect,
                                       const Color& color, int32_t draw_mode, double angle,
                                       float center_x, float center_y, const Rect& clip,
                                       Graphics* g) {
    Matrix3 m;
    m.Translate(-center_x, -center_y);
    m.RotateRad(float(angle));
    m.Translate(center_x + x, center_y + y);
    DrawTexturedMatrix(image, &clip, color, draw_mode, source_rect, &m.m00, true, g, 0, 0, false);
}

// ---- triangles ----------------------------------------------------------------------

void D3DInterface::DrawTexturedTriangles(const TriVertex (*triangles)[3], int32_t count,
                                         const TriangleDraw& draw) {
    Graphics* g = draw.graphics;
    if (!PrepareDraw(g)) return;
    if (!triangles || count <= 0) return;
    set_linear_filtering(device_.get(), draw.linear);
    if (!draw.image) {
        // No image: the triangles are drawn in their colours alone.
        ApplyBlendForDraw(draw.draw_mode, draw.color, nullptr, g);
        DrawTriangleList<TL>(this, nullptr, triangles, count, draw);
        return;
    }
    MemoryImage* memory = TexturedImage(this, draw.image);
    if (!memory) return;
    ApplyBlendForDraw(draw.draw_mode, draw.color, draw.image, g);
    TextureData* td = memory->mTextureData;
    td->premultiplied = draw.image->GetPremultiplied() ? 1 : 0;
    td->draw_triangles(this, triangles, count, draw);
}

namespace {

D3DMATRIX ToD3DMatrix(const float* m) {
    D3DMATRIX out;
    for (int i = 0; i < 16; ++i) out.m[i / 4][i % 4] = m[i];
    return out;
}

}  // namespace

void D3DInterface::DrawTexturedTriangles3D(const TriVertex* const* triangles, int32_t count,
                                           const TriangleDraw& draw) {
    Graphics* g = draw.graphics;
    Image* image = draw.image;
    if (!PrepareDraw(g)) return;
    if (!triangles || count <= 0) return;
    MemoryImage* memory = nullptr;
    if (image) {
        memory = TexturedImage(this, image);
        if (!memory) return;
    }
    Device* d = device_.get();
    set_linear_filtering(d, draw.linear);
    ApplyBlendForDraw(draw.draw_mode, draw.color, image, g);
    if (g) {
        d->set_transform(D3DTS_WORLD, ToD3DMatrix(g->GetWorldMatrix()));
        d->set_transform(D3DTS_PROJECTION, ToD3DMatrix(g->GetProjectionMatrix()));
        d->set_transform(D3DTS_VIEW, ToD3DMatrix(g->GetViewMatrix()));
        st::stage(d, 0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3);
        d->set_transform(D3DTS_TEXTURE0, ToD3DMatrix(g->GetTextureMatrix()));
        if (g->mMaskImage) {
            d->set_transform(D3DTS_TEXTURE1, ToD3DMatrix(g->GetMaskTextureMatrix()));
            st::stage(d, 1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3);
        }
    }
    if (memory) {
        TextureData* td = memory->mTextureData;
        td->premultiplied = image->GetPremultiplied() ? 1 : 0;
        td->draw_triangles_3d(this, triangles, count, draw);
    } else {
        DrawTriangleList<_D3DVERTEX>(this, nullptr, triangles, count, draw);
    }
    st::stage(d, 0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    st::stage(d, 1, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
}

// ---- drawing one image's texture data -----------------------------------------------

void TextureData::draw(Device* device, float x, float y, const Rect& source_rect,
                       const Color& color, Graphics*) {
    std::optional<D3DInterface::SavedRenderState> saved;
    PremultipliedBlend(saved, device, premultiplied != 0, IsOpaqueWhite(color));
    st::fvf(device, TL::fvf);
    const D3DCOLOR c = ToD3DColor(color);
    ForEachPiecePart(*this, source_rect, [&](const PiecePart& p) {
        const std::array<TL, 4> v = RectQuad(x, y, p, c);
        st::texture(device, 0, p.piece->texture.get());
        device->draw_primitive_up(D3DPT_TRIANGLESTRIP, 2, v.data(), sizeof(TL));
    });
}

void TextureData::draw_run(Device* device, const BlitPart* parts, int32_t count, const Color& color) {
    // The blend a premultiplied image takes is the same for every part: set once, as the
    // state each part's own draw would leave between its setting and its restoring.
    std::optional<D3DInterface::SavedRenderState> saved;
    PremultipliedBlend(saved, device, premultiplied != 0, IsOpaqueWhite(color));
    st::fvf(device, TL::fvf);
    const D3DCOLOR c = ToD3DColor(color);
    // The quads of the parts in a row that lie in one texture piece go down as one draw.
    static thread_local std::vector<TL> quads;
    quads.clear();
    dev::Texture* texture = nullptr;
    const auto flush = [&] {
        if (quads.empty()) return;
        st::texture(device, 0, texture);
        device->draw_strips_up(UINT(quads.size() / 4), 2, quads.data(), sizeof(TL));
        quads.clear();
    };
    for (int32_t i = 0; i < count; ++i) {
        ForEachPiecePart(*this, parts[i].source, [&](const PiecePart& p) {
            if (p.piece->texture.get() != texture) flush();
            texture = p.piece->texture.get();
            const std::array<TL, 4> v = RectQuad(float(parts[i].x), float(parts[i].y), p, c);
            quads.insert(quads.end(), v.begin(), v.end());
        });
    }
    flush();
}

void TextureData::draw_matrix(Device* device, const float* matrix, const Rect& source_rect,
                              const Color& color, Graphics*, const Rect* clip, float x, float y,
                              bool centred) {
    std::optional<D3DInterface::SavedRenderState> saved;
    PremultipliedBlend(saved, device, premultiplied != 0, IsOpaqueWhite(color));
    st::fvf(device, TL::fvf);
    const D3DCOLOR c = ToD3DColor(color);
    const float origin_x = centred ? -float(source_rect.mWidth) / 2 : 0.0f;
    const float origin_y = centred ? -float(source_rect.mHeight) / 2 : 0.0f;
    const float shift = centred ? 0.0f : 0.5f;
    const float* m = matrix;
    auto corner = [&](float sx, float sy, float u, float v) {
        return Vertex(m[0] * sx + m[1] * sy + m[2] + x - shift,
                      m[3] * sx + m[4] * sy + m[5] + y - shift, c, u, v);
    };
    auto outside = [&](const TL& v) {
        return v.x < float(clip->mX) || v.x >= float(clip->mX + clip->mWidth) ||
               v.y < float(clip->mY) || v.y >= float(clip->mY + clip->mHeight);
    };
    ForEachPiecePart(*this, source_rect, [&](const PiecePart& p) {
        const float l = origin_x + float(p.x), t = origin_y + float(p.y);
        const float r = l + float(p.width), b = t + float(p.height);
        TL v[4] = {corner(l, t, p.u1, p.v1), corner(l, b, p.u1, p.v2), corner(r, t, p.u2, p.v1),
                   corner(r, b, p.u2, p.v2)};
        st::texture(device, 0, p.piece->texture.get());
        if (clip && (outside(v[0]) || outside(v[1]) || outside(v[2]) || outside(v[3]))) {
            VertexList<TL> fan;
            fan.push_back(v[0]);
            fan.push_back(v[1]);
            fan.push_back(v[3]);
            fan.push_back(v[2]);
            clip_polygon_to_rect(clip->mX, clip->mY, clip->mWidth, clip->mHeight, fan, *device);
            return;
        }
        st::fvf(device, TL::fvf);
        device->draw_primitive_up(D3DPT_TRIANGLESTRIP, 2, v, sizeof(TL));
    });
}

void TextureData::draw_triangles(D3DInterface* d3d, const TriVertex (*triangles)[3], int32_t count,
                                 const TriangleDraw& draw) {
    DrawTriangleList<TL>(d3d, this, triangles, count, draw);
}

void TextureData::draw_triangles_3d(D3DInterface* d3d, const TriVertex* const* triangles,
                                    int32_t count, const TriangleDraw& draw) {
    DrawTriangleList<_D3DVERTEX>(d3d, this, triangles, count, draw);
}

}  // namespace Fw
