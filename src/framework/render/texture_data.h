#pragma once
// The textures that hold a copy of one memory image's pixels. An image larger than the
// card allows, or of an awkward size for power-of-two textures, is cut into a grid of
// pieces sized so that the padding stays small; every piece repeats its last column and
// row into its padding so that filtering shows no seams. The Direct3D interface makes
// and deletes these records; the image only points at one.
#include <cstdint>
#include <memory>
#include <vector>

#include "d3d/d3d9_types.h"
#include "framework/images/geometry.h"

namespace kolta::g::d3d {
class Device;
namespace dev {
class Api;
class Texture;
}  // namespace dev
}  // namespace kolta::g::d3d

namespace Fw {

class D3DInterface;
struct BlitPart;
class Graphics;
class MemoryImage;
struct Color;
struct TriangleDraw;

// Texture formats as the texture records count them.
enum TextureFormat : int32_t {
    TEXTURE_FORMAT_NONE = 0,
    TEXTURE_FORMAT_A8R8G8B8 = 1,
    TEXTURE_FORMAT_A4R4G4B4 = 2,
    TEXTURE_FORMAT_R5G6B5 = 4,
};

// The memory image's texture flags.
enum TextureFlag : int32_t {
    TEXTURE_FLAG_WHOLE_POW2 = 1,
    TEXTURE_FLAG_64_PIECES = 2,
    TEXTURE_FLAG_PREFER_A4R4G4B4 = 4,
    TEXTURE_FLAG_KEEP_A8R8G8B8 = 8,
};

struct TexturePiece {
    std::shared_ptr<kolta::g::d3d::dev::Texture> texture;
    int32_t width = 0;
    int32_t height = 0;
};

struct TextureData {
    TextureData() = default;
    ~TextureData();
    TextureData(const TextureData&) = delete;
    TextureData& operator=(const TextureData&) = delete;

    std::vector<TexturePiece> pieces;  // row by row
    int32_t width = 0;
    int32_t height = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t piece_width = 0;
    int32_t piece_height = 0;
    int32_t change_count = 0;
    int32_t texture_bytes = 0;
    float max_u = 0.0f;
    float max_v = 0.0f;
    int32_t format = TEXTURE_FORMAT_NONE;
    int32_t flags = 0;
    uint8_t premultiplied = 0;

    void create_direct3d_textures(MemoryImage* image, kolta::g::d3d::Device* device,
                                  kolta::g::d3d::dev::Api* direct3d, D3DInterface* d3d);
    void release_textures();
    void lay_out_pieces(MemoryImage* image);
    bool copy_to_piece(kolta::g::d3d::dev::Texture* texture, MemoryImage* image, int32_t x,
                       int32_t y, int32_t piece_width, int32_t piece_height, int32_t format,
                       D3DInterface* d3d);
    // The piece holding image pixel (x, y); width and height are cut to what that piece
    // holds from (x, y) on, and u1..v2 are the texture coordinates of that region.
    kolta::g::d3d::dev::Texture* find_piece(int32_t x, int32_t y, int32_t& width, int32_t& height,
                                            float& u1, float& v1, float& u2, float& v2);

    // Drawing (the batching and primitive files).
    void draw(kolta::g::d3d::Device* device, float x, float y, const Rect& source_rect,
              const Color& color, Graphics* g);
    // The parts one after the other, as that many draw calls would draw them.
    void draw_run(kolta::g::d3d::Device* device, const BlitPart* parts, int32_t count, const Color& color);
    void draw_matrix(kolta::g::d3d::Device* device, const float* matrix, const Rect& source_rect,
                     const Color& color, Graphics* g, const Rect* clip, float x, float y,
                     bool centred);
    void draw_triangles(D3DInterface* d3d, const TriVertex (*triangles)[3], int32_t count,
                        const TriangleDraw& draw);
    void draw_triangles_3d(D3DInterface* d3d, const TriVertex* const* triangles, int32_t count,
                           const TriangleDraw& draw);
};

// Publishes the bytes of an image's texture record to the image, which the resource
// manager's thread reads; called after the record is made or its textures are remade.
void PublishTextureBytes(MemoryImage& image);
// Deletes an image's texture record and publishes that it holds none.
void FreeTextureData(MemoryImage& image);

// Bytes per texel of a texture-record format (0 for none).
int32_t TextureFormatBytes(int32_t format);
kolta::g::d3d::D3DFORMAT TextureFormatToD3D(int32_t format);

// The good size of a wanted piece size below 2048 (built once).
int32_t GoodTextureSize(int32_t size);
// The size of one texture piece for a wanted size, under the process's texture limits.
void choose_texture_size(int32_t& width, int32_t& height, bool edge_piece, bool pow2_required,
                         int32_t texture_flags);

}  // namespace Fw
