// Image textures: the good-size table, piece sizes and layout under the texture
// limits, the padding repetition of a piece, the format choice and the lazy rebuild.
#include "framework/render/texture_data.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "d3d_fixture.h"
#include "framework/render/d3d_image.h"
#include "framework/images/memory_image.h"

namespace fw_test {
namespace {

using namespace kolta::g::d3d;
using Fw::MemoryImage;
using Fw::TextureData;

// Limits of a power-of-two device with 2048 pieces and a large aspect ratio.
class PieceLayout : public ::testing::Test {
protected:
    void SetUp() override { Fw::GetTextureLimits() = Fw::TextureLimits{2048, 2048, 2, 2, 65536, true, 7}; }
    void TearDown() override { Fw::GetTextureLimits() = Fw::TextureLimits{}; }
};

TEST(GoodTextureSize, RoundsUpNearPowersAndCutsFarAboveThem) {
    const std::pair<int, int> cases[] = {{100, 128}, {200, 256}, {300, 256}, {520, 512},
                                         {600, 64},  {768, 512}, {1000, 1024}, {1100, 64},
                                         {0, 1},     {64, 64},   {2047, 2048}};
    for (const auto& [size, good] : cases) EXPECT_EQ(Fw::GoodTextureSize(size), good) << size;
}

TEST_F(PieceLayout, ALargeImageIsCutIntoOrdinaryAndEdgePieces) {
    MemoryImage image(nullptr);
    image.Create(1024, 768);
    TextureData data;
    data.lay_out_pieces(&image);
    EXPECT_EQ(data.columns, 1);
    EXPECT_EQ(data.rows, 2);
    EXPECT_EQ(data.piece_width, 1024);
    EXPECT_EQ(data.piece_height, 512);
    ASSERT_EQ(data.pieces.size(), 2u);
    EXPECT_EQ(data.pieces[0].width, 1024);
    EXPECT_EQ(data.pieces[0].height, 512);
    EXPECT_EQ(data.pieces[1].width, 1024);
    EXPECT_EQ(data.pieces[1].height, 256);
    EXPECT_FLOAT_EQ(data.max_u, 1.0f);
    EXPECT_FLOAT_EQ(data.max_v, 1.5f);
}

TEST_F(PieceLayout, ANarrowLeftoverBecomesANarrowEdgePiece) {
    MemoryImage image(nullptr);
    image.Create(520, 100);
    TextureData data;
    data.lay_out_pieces(&image);
    EXPECT_EQ(data.columns, 2);
    EXPECT_EQ(data.rows, 1);
    ASSERT_EQ(data.pieces.size(), 2u);
    EXPECT_EQ(data.pieces[0].width, 512);
    EXPECT_EQ(data.pieces[0].height, 128);
    EXPECT_EQ(data.pieces[1].width, 8);
    EXPECT_EQ(data.pieces[1].height, 128);
    EXPECT_FLOAT_EQ(data.max_u, 1.015625f);
    EXPECT_FLOAT_EQ(data.max_v, 0.78125f);
}

TEST_F(PieceLayout, TheCornerPieceWinsOverItsRowAndColumn) {
    MemoryImage image(nullptr);
    image.Create(530, 600);
    TextureData data;
    data.lay_out_pieces(&image);
    // 530 -> 512 + 18 (edge 32); 600 -> 64-high pieces, leftover 24 (edge 32).
    EXPECT_EQ(data.piece_width, 512);
    EXPECT_EQ(data.piece_height, 64);
    EXPECT_EQ(data.columns, 2);
    EXPECT_EQ(data.rows, 10);
    EXPECT_EQ(data.pieces[1].width, 32);
    EXPECT_EQ(data.pieces[1].height, 64);
    EXPECT_EQ(data.pieces[18].width, 512);
    EXPECT_EQ(data.pieces[18].height, 32);
    EXPECT_EQ(data.pieces[19].width, 32);
    EXPECT_EQ(data.pieces[19].height, 32);
}

TEST_F(PieceLayout, FlagTwoAlwaysGives64Pieces) {
    MemoryImage image(nullptr);
    image.Create(300, 100);
    image.mTextureFlags = Fw::TEXTURE_FLAG_64_PIECES;
    TextureData data;
    data.lay_out_pieces(&image);
    EXPECT_EQ(data.columns, 5);
    EXPECT_EQ(data.rows, 2);
    for (const auto& piece : data.pieces) {
        EXPECT_EQ(piece.width, 64);
        EXPECT_EQ(piece.height, 64);
    }
}

TEST_F(PieceLayout, FlagOneRoundsWholePiecesUpToPowersOfTwo) {
    int w = 300, h = 600;
    Fw::choose_texture_size(w, h, false, true, Fw::TEXTURE_FLAG_WHOLE_POW2);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 1024);
    w = 4000;
    h = 10;
    Fw::choose_texture_size(w, h, true, true, 0);
    EXPECT_EQ(w, 2048);
    EXPECT_EQ(h, 16);
}

TEST_F(PieceLayout, TheAspectRatioDoublesTheShortSide) {
    Fw::GetTextureLimits().max_aspect_ratio = 8;
    int w = 1024, h = 16;
    Fw::choose_texture_size(w, h, true, true, 0);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 128);
    w = 4;
    h = 64;
    Fw::choose_texture_size(w, h, true, true, 0);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 64);
}

TEST(PieceLayoutBeforeADevice, EveryPieceIs64By64) {
    Fw::GetTextureLimits() = Fw::TextureLimits{};
    int w = 1000, h = 10;
    Fw::choose_texture_size(w, h, false, Fw::GetTextureLimits().pow2_required, 0);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
}

TEST(CopyToPiece, ANarrowPartRepeatsItsLastColumnAndRowOnce) {
    MemoryImage image(nullptr);
    const uint32_t bits[] = {0xFF000001u, 0xFF000002u, 0xFF000003u,  //
                             0xFF000004u, 0xFF000005u, 0xFF000006u};
    image.SetBits(bits, 3, 2, true);
    fake::FakeTexture texture(4, 4, 1, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    texture.lockable = true;
    TextureData data;
    ASSERT_TRUE(data.copy_to_piece(&texture, &image, 0, 0, 4, 4, Fw::TEXTURE_FORMAT_A8R8G8B8, nullptr));
    auto texel = [&](int x, int y) {
        uint32_t v;
        std::memcpy(&v, texture.bits.data() + size_t(y) * size_t(texture.pitch()) + size_t(x) * 4, 4);
        return v;
    };
    const uint32_t want[4][4] = {{1, 2, 3, 3}, {4, 5, 6, 6}, {4, 5, 6, 6}, {0, 0, 0, 0}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(texel(x, y), want[y][x] ? 0xFF000000u | want[y][x] : 0u) << x << "," << y;
}

TEST(CopyToPiece, SixteenBitFormatsKeepTheTopBits) {
    MemoryImage image(nullptr);
    const uint32_t bits[] = {0x8CF0A050u};
    image.SetBits(bits, 1, 1, true);
    fake::FakeTexture a4(2, 2, 1, D3DFMT_A4R4G4B4, D3DPOOL_MANAGED);
    fake::FakeTexture r5(2, 2, 1, D3DFMT_R5G6B5, D3DPOOL_MANAGED);
    a4.lockable = r5.lockable = true;
    TextureData data;
    ASSERT_TRUE(data.copy_to_piece(&a4, &image, 0, 0, 2, 2, Fw::TEXTURE_FORMAT_A4R4G4B4, nullptr));
    ASSERT_TRUE(data.copy_to_piece(&r5, &image, 0, 0, 2, 2, Fw::TEXTURE_FORMAT_R5G6B5, nullptr));
    uint16_t a4_texel, r5_texel;
    std::memcpy(&a4_texel, a4.bits.data(), 2);
    std::memcpy(&r5_texel, r5.bits.data(), 2);
    EXPECT_EQ(a4_texel, 0x8FA5);
    EXPECT_EQ(r5_texel, uint16_t((0xF0 >> 3) << 11 | (0xA0 >> 2) << 5 | (0x50 >> 3)));
}

TEST(CopyToPiece, PaletteImagesCopyTheirPaletteColours) {
    MemoryImage image(nullptr);
    const uint32_t bits[] = {0xFF112233u, 0xFF445566u, 0xFF112233u, 0xFF445566u};
    image.SetBits(bits, 2, 2, true);
    ASSERT_TRUE(image.ConvertToPalette());
    fake::FakeTexture texture(2, 2, 1, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    texture.lockable = true;
    TextureData data;
    ASSERT_TRUE(data.copy_to_piece(&texture, &image, 0, 0, 2, 2, Fw::TEXTURE_FORMAT_A8R8G8B8, nullptr));
    uint32_t first, second;
    std::memcpy(&first, texture.bits.data(), 4);
    std::memcpy(&second, texture.bits.data() + 4, 4);
    EXPECT_EQ(first, 0xFF112233u);
    EXPECT_EQ(second, 0xFF445566u);
}

class TextureDataTest : public D3DFixture {
protected:
    std::shared_ptr<MemoryImage> image(int w, int h, uint32_t argb, int flags = 0) {
        auto made = std::make_shared<MemoryImage>();
        std::vector<uint32_t> bits(size_t(w) * size_t(h), argb);
        made->SetBits(bits.data(), w, h, true);
        made->mTextureFlags = flags;
        return made;
    }
};

struct FormatCase {
    uint32_t pixel;
    int flags;
    D3DFORMAT want;
};

TEST_F(TextureDataTest, TheFormatFollowsTheAlphaAndTheFlags) {
    make();
    ASSERT_TRUE(attach());
    const FormatCase cases[] = {
        {0xFF808080u, 0, D3DFMT_R5G6B5},
        {0xFF808080u, Fw::TEXTURE_FLAG_KEEP_A8R8G8B8, D3DFMT_A8R8G8B8},
        {0x80808080u, 0, D3DFMT_A8R8G8B8},
        {0x00808080u, 0, D3DFMT_A8R8G8B8},
        {0x80808080u, Fw::TEXTURE_FLAG_PREFER_A4R4G4B4, D3DFMT_A4R4G4B4},
    };
    for (const auto& c : cases) {
        auto im = image(4, 4, c.pixel, c.flags);
        ASSERT_TRUE(d3d->EnsureImageTexture(im.get()));
        EXPECT_EQ(device->textures.back()->format, c.want) << std::hex << c.pixel << " " << c.flags;
        EXPECT_EQ(device->textures.back()->pool, D3DPOOL_MANAGED);
    }
}

TEST_F(TextureDataTest, ChangedBitsAreCopiedAgainWithoutNewTextures) {
    make();
    ASSERT_TRUE(attach());
    auto im = image(8, 8, 0x80FF0000u);
    ASSERT_TRUE(d3d->EnsureImageTexture(im.get()));
    const size_t made = device->textures.size();
    const int locks = device->textures.back()->locks;
    // Nothing changed: nothing is copied.
    ASSERT_TRUE(d3d->EnsureImageTexture(im.get()));
    EXPECT_EQ(device->textures.back()->locks, locks);

    im->GetBits()[0] = 0x8000FF00u;
    im->OnBitsChanged();
    ASSERT_TRUE(d3d->EnsureImageTexture(im.get()));
    EXPECT_EQ(device->textures.size(), made);
    EXPECT_EQ(device->textures.back()->locks, locks + 1);
    uint32_t first;
    std::memcpy(&first, device->textures.back()->bits.data(), 4);
    EXPECT_EQ(first, 0x8000FF00u);

    // A new size makes new textures.
    std::vector<uint32_t> bigger(16 * 8, 0x80000000u);
    im->SetBits(bigger.data(), 16, 8, true);
    ASSERT_TRUE(d3d->EnsureImageTexture(im.get()));
    EXPECT_GT(device->textures.size(), made);
    EXPECT_EQ(im->mTextureData->width, 16);
}

TEST_F(TextureDataTest, AFreshUploadPurgesThePixelsOnce) {
    make();
    ASSERT_TRUE(attach());
    auto im = image(8, 8, 0x80FF0000u);
    im->mPurgeRequested = true;
    ASSERT_TRUE(d3d->EnsureImageTexture(im.get()));
    EXPECT_FALSE(im->HasBits());
    EXPECT_TRUE(im->HasPackedBits());
}

TEST_F(TextureDataTest, ALockFailureSkipsThePieceAndIsRecorded) {
    make();
    ASSERT_TRUE(attach());
    fake::FakeTexture texture(4, 4, 1, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED);
    texture.lockable = true;
    texture.lock_result = D3DERR_INVALIDCALL;
    auto im = image(4, 4, 0xFFFFFFFFu);
    TextureData data;
    EXPECT_FALSE(data.copy_to_piece(&texture, im.get(), 0, 0, 4, 4, Fw::TEXTURE_FORMAT_A8R8G8B8, d3d));
    EXPECT_EQ(Fw::D3DInterface::LastErrorText(), "Lock Texture: D3DERR_INVALIDCALL");

    texture.lock_result = D3D_OK;
    texture.unlock_result = D3DERR_INVALIDCALL;
    EXPECT_TRUE(data.copy_to_piece(&texture, im.get(), 0, 0, 4, 4, Fw::TEXTURE_FORMAT_A8R8G8B8, d3d));
    EXPECT_EQ(Fw::D3DInterface::LastErrorText(), "Texture Unlock: D3DERR_INVALIDCALL");
}

TEST_F(TextureDataTest, FindPieceCutsToThePieceAndGivesItsCoordinates) {
    auto a = adapter();
    a.texture_caps = D3DPTEXTURECAPS_POW2;
    make({a});
    ASSERT_TRUE(attach());
    auto im = image(520, 100, 0xFF000000u);
    ASSERT_TRUE(d3d->EnsureImageTexture(im.get()));
    TextureData* data = im->mTextureData;
    ASSERT_EQ(data->pieces.size(), 2u);
    int w = 20, h = 10;
    float u1, v1, u2, v2;
    EXPECT_EQ(data->find_piece(500, 10, w, h, u1, v1, u2, v2), data->pieces[0].texture.get());
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 10);
    EXPECT_FLOAT_EQ(u1, 500.0f / 512.0f);
    EXPECT_FLOAT_EQ(u2, 1.0f);
    EXPECT_FLOAT_EQ(v1, 10.0f / 128.0f);
    w = 20;
    h = 200;
    EXPECT_EQ(data->find_piece(514, 0, w, h, u1, v1, u2, v2), data->pieces[1].texture.get());
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 100);
    EXPECT_FLOAT_EQ(u1, 2.0f / 8.0f);
    EXPECT_FLOAT_EQ(u2, 1.0f);
    EXPECT_EQ(data->find_piece(520, 0, w, h, u1, v1, u2, v2), nullptr);

    // The pixel read goes back to the texture.
    EXPECT_EQ(im->do_get_pixel(515, 3), Fw::Color(0xFF000000u));
}

TEST_F(TextureDataTest, AnEmptyImageHasNothingToDraw) {
    make();
    ASSERT_TRUE(attach());
    MemoryImage empty;
    empty.Create(0, 0);
    EXPECT_FALSE(d3d->EnsureImageTexture(&empty));
}

TEST_F(TextureDataTest, TheMemorySizeIsReadFromAnotherThreadWhileTexturesComeAndGo) {
    make();
    ASSERT_TRUE(attach());
    auto im = image(70, 40, 0x80FF0000u);
    im->mPurgeRequested = false;
    const int64_t pixels = int64_t(sizeof(MemoryImage)) + 70 * 40 * 4;
    ASSERT_EQ(im->GetMemorySize(), pixels);
    ASSERT_TRUE(d3d->EnsureImageTexture(im.get()));
    ASSERT_NE(im->mTextureData, nullptr);
    EXPECT_EQ(im->GetMemorySize(),
              pixels + int64_t(sizeof(TextureData)) + im->mTextureData->texture_bytes);
    d3d->ReleaseImageTexture(im.get());
    EXPECT_EQ(im->GetMemorySize(), pixels);

    // The resource manager's thread sizes images while the main thread makes, remakes and
    // frees their textures and packs and unpacks their pixels.
    // The rounds wait for the sizer's first reading and go on until it has read during
    // them, however late the thread starts.
    std::atomic<bool> stop{false};
    std::atomic<int64_t> largest{0};
    std::atomic<int> reads{0};
    std::thread sizer([&] {
        do {
            largest = std::max(largest.load(), im->GetMemorySize());
            ++reads;
        } while (!stop);
    });
    while (reads == 0) std::this_thread::yield();
    const int reads_before = reads;
    for (int round = 0; round < 50 || reads < reads_before + 50; ++round) {
        ASSERT_TRUE(d3d->EnsureImageTexture(im.get()));
        im->GetBits()[round % (70 * 40)] = 0x8000FF00u;
        im->OnBitsChanged();
        ASSERT_TRUE(d3d->EnsureImageTexture(im.get()));
        im->PurgeBits();
        d3d->ReleaseImageTexture(im.get());
        im->GetBits();
    }
    stop = true;
    sizer.join();
    EXPECT_GE(largest.load(), pixels);
}

}  // namespace
}  // namespace fw_test
