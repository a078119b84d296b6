#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <openjpeg.h>
#include <webp/encode.h>

#include "framework/image_files/image_lib.h"
#include "framework/image_files/image_fixtures.h"
#include "kolta/log_channels.h"

namespace {

std::vector<std::uint32_t> Pattern(int w, int h) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Alpha never 0: a lossless encoder may drop the colour of fully transparent pixels.
            pixels.push_back(static_cast<std::uint32_t>((x * 40 + 16) << 24 | (x * 30) << 16 | (y * 50) << 8 | (x + y) * 9));
        }
    }
    return pixels;
}

void WriteWebp(const std::string& path, int w, int h, const std::vector<std::uint32_t>& pixels) {
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeLosslessBGRA(reinterpret_cast<const std::uint8_t*>(pixels.data()),
                                                    w, h, w * 4, &out);
    ASSERT_GT(size, 0u);
    fixtures::WriteFile(path, std::string(reinterpret_cast<char*>(out), size));
    WebPFree(out);
}

// One component of a JPEG-2000 file: its samples (w x h, row by row) and its sample
// spacing on the image grid.
struct Jpeg2000Plane {
    int dx = 1;
    int dy = 1;
    int w = 0;
    int h = 0;
    std::vector<int> samples;
};

// Our encoder: a lossless file of the given planes on a grid_w x grid_h image grid.
void WriteJpeg2000Planes(const std::string& path, OPJ_CODEC_FORMAT format, int grid_w, int grid_h,
                         const std::vector<Jpeg2000Plane>& planes, OPJ_COLOR_SPACE space) {
    std::vector<opj_image_cmptparm_t> parameters(planes.size());
    for (std::size_t c = 0; c < planes.size(); ++c) {
        parameters[c] = {};
        parameters[c].dx = planes[c].dx;
        parameters[c].dy = planes[c].dy;
        parameters[c].w = planes[c].w;
        parameters[c].h = planes[c].h;
        parameters[c].prec = 8;
        parameters[c].sgnd = 0;
    }
    opj_image_t* image = opj_image_create(static_cast<OPJ_UINT32>(planes.size()), parameters.data(), space);
    ASSERT_TRUE(image);
    image->x1 = grid_w;
    image->y1 = grid_h;
    for (std::size_t c = 0; c < planes.size(); ++c) {
        std::copy(planes[c].samples.begin(), planes[c].samples.end(), image->comps[c].data);
    }
    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    settings.tcp_numlayers = 1;
    settings.tcp_rates[0] = 0;  // lossless
    settings.cp_disto_alloc = 1;
    settings.numresolution = 2;
    settings.tcp_mct = 0;  // the planes are stored as given
    opj_codec_t* codec = opj_create_compress(format);
    ASSERT_TRUE(opj_setup_encoder(codec, &settings, image));
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(opj_start_compress(codec, image, stream));
    ASSERT_TRUE(opj_encode(codec, stream));
    ASSERT_TRUE(opj_end_compress(codec, stream));
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
}

// A lossless JPEG-2000 file of the RGB channels (or the red channel alone when grey).
void WriteJpeg2000(const std::string& path, OPJ_CODEC_FORMAT format, int w, int h,
                   const std::vector<std::uint32_t>& pixels, int components) {
    std::vector<Jpeg2000Plane> planes(static_cast<std::size_t>(components));
    for (int c = 0; c < components; ++c) {
        planes[c].w = w;
        planes[c].h = h;
        for (int i = 0; i < w * h; ++i) planes[c].samples.push_back((pixels[i] >> (16 - 8 * c)) & 0xFF);
    }
    WriteJpeg2000Planes(path, format, w, h, planes, components == 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY);
}

TEST(WebpFile, LosslessFileKeepsEveryPixelWithAlpha) {
    fixtures::ScratchFolder folder("webp");
    const auto pixels = Pattern(5, 3);
    WriteWebp(folder / "a.webp", 5, 3, pixels);
    auto image = ImageLib::LoadWebp(folder / "a.webp");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->bits, pixels);
    // ".wep" is read by the same reader, also when the extension is left out.
    WriteWebp(folder / "b.wep", 5, 3, pixels);
    image = ImageLib::LoadImageFile(folder / "b", false);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->bits, pixels);
}

TEST(WebpFile, BrokenFilesGiveNothing) {
    fixtures::ScratchFolder folder("webp_broken");
    const auto pixels = Pattern(4, 4);
    WriteWebp(folder / "a.webp", 4, 4, pixels);
    std::ifstream in(folder / "a.webp", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& bytes : {good.substr(0, good.size() / 2), std::string("RIFF"), std::string()}) {
        fixtures::WriteFile(folder / "bad.webp", bytes);
        EXPECT_FALSE(ImageLib::LoadWebp(folder / "bad.webp")) << bytes.size();
    }
    EXPECT_FALSE(ImageLib::LoadWebp(folder / "missing.webp"));
}

// A lossy file of one flat colour, the most a lossy picture can be compressed.
std::string FlatLossyWebp(int w, int h) {
    const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h, 0xFF3070C0u);
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeBGRA(reinterpret_cast<const std::uint8_t*>(pixels.data()), w, h, w * 4, 75.0f, &out);
    std::string bytes(reinterpret_cast<char*>(out), size);
    WebPFree(out);
    return bytes;
}

// A lossy frame's 14-bit width and height, where they stand in its key frame header.
void PutVp8Size(std::string& bytes, std::size_t at, unsigned width, unsigned height) {
    bytes[at] = static_cast<char>(width & 0xFF);
    bytes[at + 1] = static_cast<char>(width >> 8);
    bytes[at + 2] = static_cast<char>(height & 0xFF);
    bytes[at + 3] = static_cast<char>(height >> 8);
}

TEST(WebpFile, LossyHeadersDeclaringMoreThanTheFileCanHoldAreRefused) {
    fixtures::ScratchFolder folder("webp_declared");
    // A bare key frame header: shown, first partition of 0 bytes, start code, 8449 x 5190.
    std::string bare("\x10\x00\x00\x9d\x01\x2a\0\0\0\0\0\0", 12);
    PutVp8Size(bare, 6, 8449, 5190);
    // A real file whose frame header is made to say 8449 x 5190 ("RIFF", "WEBP", "VP8 "
    // chunk, its frame tag and start code come first).
    std::string grown = FlatLossyWebp(64, 64);
    ASSERT_EQ(grown.substr(12, 4), "VP8 ");
    PutVp8Size(grown, 26, 8449, 5190);
    // 8449 x 5190 is 529 x 325 macroblocks: at least 21,491 bytes.
    for (const std::string& bytes : {bare, grown}) {
        fixtures::WriteFile(folder / "big.webp", bytes);
        kolta::testing::CapturedLog log("webp_declared.log");
        {
            kolta::testing::ChannelCapture capture(kolta::channels::warning(), log.stream());
            EXPECT_FALSE(ImageLib::LoadWebp(folder / "big.webp")) << bytes.size();
            log.stream().flush();
        }
        EXPECT_NE(log.text().find("big.webp\" refused: a lossy picture of 8449x5190 needs at least 21491 bytes, the file has " +
                                  std::to_string(bytes.size())),
                  std::string::npos)
            << log.text();
    }
    // A flat picture, the most compressed a lossy one gets (under 4 bits a macroblock),
    // still loads, at the bound's scale.
    const std::string flat = FlatLossyWebp(1024, 768);
    fixtures::WriteFile(folder / "flat.webp", flat);
    auto image = ImageLib::LoadWebp(folder / "flat.webp");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 1024);
    EXPECT_EQ(image->height, 768);
    EXPECT_EQ(image->bits[1024 * 700 + 1000] >> 24, 0xFFu);
}

TEST(WebpFile, ALosslessHeaderWithoutItsDataGivesNothing) {
    fixtures::ScratchFolder folder("webp_lossless_cut");
    // The lossless signature and an 8449 x 5190 size; no transforms or codes follow.
    const unsigned w = 8449 - 1, h = 5190 - 1;
    const std::uint32_t bits = w | h << 14;
    std::string bytes("\x2f", 1);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<char>(bits >> (8 * k)));
    bytes += std::string(7, '\0');
    fixtures::WriteFile(folder / "cut.webp", bytes);
    EXPECT_FALSE(ImageLib::LoadWebp(folder / "cut.webp"));
}

class Jpeg2000File : public ::testing::Test {
protected:
    void SetUp() override { ImageLib::LoadJpeg2000Codec(); }
    void TearDown() override { ImageLib::UnloadJpeg2000Codec(); }
};

TEST_F(Jpeg2000File, CodestreamAndJp2DecodeOpaque) {
    fixtures::ScratchFolder folder("j2k");
    const auto pixels = Pattern(7, 5);
    std::vector<std::uint32_t> opaque;
    for (std::uint32_t p : pixels) opaque.push_back(p | 0xFF000000u);
    WriteJpeg2000(folder / "a.j2k", OPJ_CODEC_J2K, 7, 5, pixels, 3);
    WriteJpeg2000(folder / "b.jp2", OPJ_CODEC_JP2, 7, 5, pixels, 3);
    for (const char* name : {"a.j2k", "b.jp2"}) {
        auto image = ImageLib::LoadJpeg2000(folder / name);
        ASSERT_TRUE(image) << name;
        EXPECT_EQ(image->width, 7);
        EXPECT_EQ(image->height, 5);
        EXPECT_EQ(image->bits, opaque) << name;
    }
    auto found = ImageLib::LoadImageFile(folder / "b", false);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bits, opaque);
}

TEST_F(Jpeg2000File, GreyFileGivesGrey) {
    fixtures::ScratchFolder folder("j2k_grey");
    const auto pixels = Pattern(4, 4);
    WriteJpeg2000(folder / "g.j2k", OPJ_CODEC_J2K, 4, 4, pixels, 1);
    auto image = ImageLib::LoadJpeg2000(folder / "g.j2k");
    ASSERT_TRUE(image);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t v = (pixels[i] >> 16) & 0xFF;
        EXPECT_EQ(image->bits[i], 0xFF000000u | v << 16 | v << 8 | v);
    }
}

TEST_F(Jpeg2000File, NothingWhileTheCodecIsOffOrTheFileIsBroken) {
    fixtures::ScratchFolder folder("j2k_off");
    const auto pixels = Pattern(4, 4);
    WriteJpeg2000(folder / "a.j2k", OPJ_CODEC_J2K, 4, 4, pixels, 3);
    ImageLib::UnloadJpeg2000Codec();
    EXPECT_FALSE(ImageLib::IsJpeg2000CodecLoaded());
    EXPECT_FALSE(ImageLib::LoadJpeg2000(folder / "a.j2k"));
    ImageLib::LoadJpeg2000Codec();
    ASSERT_TRUE(ImageLib::LoadJpeg2000(folder / "a.j2k"));
    std::ifstream in(folder / "a.j2k", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& bytes : {good.substr(0, 20), std::string("\xFF\x4F\xFF\x51"), std::string("junk")}) {
        fixtures::WriteFile(folder / "bad.j2k", bytes);
        EXPECT_FALSE(ImageLib::LoadJpeg2000(folder / "bad.j2k")) << bytes.size();
    }
}

int ChannelOf(std::uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }

TEST_F(Jpeg2000File, HalfResolutionChromaIsConvertedToRgb) {
    // 2 x 2 blocks of one colour, so chroma at half resolution loses nothing; an odd size
    // leaves the last column and row with chroma of their own.
    const std::uint32_t colours[] = {0xC02010, 0x20A040, 0x3050E0, 0xF0F0F0, 0x101010, 0x808000};
    const int w = 7, h = 5;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) pixels.push_back(colours[(y / 2 * 4 + x / 2) % 6]);
    }
    auto luma = [](std::uint32_t p) {
        return 0.299 * ChannelOf(p, 16) + 0.587 * ChannelOf(p, 8) + 0.114 * ChannelOf(p, 0);
    };
    auto round = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    Jpeg2000Plane y_plane{1, 1, w, h, {}};
    Jpeg2000Plane cb_plane{2, 2, (w + 1) / 2, (h + 1) / 2, {}};
    Jpeg2000Plane cr_plane = cb_plane;
    for (std::uint32_t p : pixels) y_plane.samples.push_back(round(luma(p)));
    for (int y = 0; y < h; y += 2) {
        for (int x = 0; x < w; x += 2) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y * w + x)];
            cb_plane.samples.push_back(round((ChannelOf(p, 0) - luma(p)) / 1.772 + 128));
            cr_plane.samples.push_back(round((ChannelOf(p, 16) - luma(p)) / 1.402 + 128));
        }
    }
    fixtures::ScratchFolder folder("j2k_chroma");
    WriteJpeg2000Planes(folder / "c.j2k", OPJ_CODEC_J2K, w, h, {y_plane, cb_plane, cr_plane},
                        OPJ_CLRSPC_UNSPECIFIED);
    auto image = ImageLib::LoadJpeg2000(folder / "c.j2k");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, w);
    ASSERT_EQ(image->height, h);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        EXPECT_EQ(image->bits[i] >> 24, 0xFFu) << i;
        for (int shift : {16, 8, 0}) {
            EXPECT_NEAR(ChannelOf(image->bits[i], shift), ChannelOf(pixels[i], shift), 2)
                << "pixel " << i << " shift " << shift;
        }
    }
}

// The components as the codec library decodes them, chroma repeated over each 2 x 2
// block of luma and turned into RGB by the full-range BT.601 equations.
std::vector<std::uint32_t> ReferenceYcbcr420(const std::string& path, int& width, int& height) {
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_setup_decoder(codec, &parameters);
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_TRUE);
    opj_image_t* image = nullptr;
    std::vector<std::uint32_t> pixels;
    if (opj_read_header(stream, codec, &image) && opj_decode(codec, stream, image) && image->numcomps == 3 &&
        image->comps[0].dx == 1 && image->comps[1].dx == 2 && image->comps[1].dy == 2 && image->comps[2].dx == 2) {
        width = static_cast<int>(image->comps[0].w);
        height = static_cast<int>(image->comps[0].h);
        const opj_image_comp_t* c = image->comps;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const double luma = c[0].data[y * c[0].w + x];
                const double cb = c[1].data[(y / 2) * c[1].w + x / 2] - 128.0;
                const double cr = c[2].data[(y / 2) * c[2].w + x / 2] - 128.0;
                auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 255.0))); };
                pixels.push_back(0xFF000000u | channel(luma + 1.402 * cr) << 16 |
                                 channel(luma - 0.344136 * cb - 0.714136 * cr) << 8 | channel(luma + 1.772 * cb));
            }
        }
    }
    if (image) opj_image_destroy(image);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    return pixels;
}

TEST_F(Jpeg2000File, ALossy420CodestreamFromTheDebianEncoderMatchesTheReference) {
    // 64 x 48, written by opj_compress from raw 4:2:0 planes (Y, then Cb and Cr at half
    // width and height) at a rate of 6.
    const std::string path = std::string(KOLTA_TEST_DATA_DIR) + "/framework/image_files/yuv420.j2k";
    int width = 0, height = 0;
    const std::vector<std::uint32_t> reference = ReferenceYcbcr420(path, width, height);
    ASSERT_EQ(reference.size(), 64u * 48u);
    auto image = ImageLib::LoadJpeg2000(path);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, width);
    ASSERT_EQ(image->height, height);
    double total = 0;
    for (std::size_t i = 0; i < reference.size(); ++i) {
        EXPECT_EQ(image->bits[i] >> 24, 0xFFu) << i;
        for (int shift : {16, 8, 0}) {
            const int error = std::abs(ChannelOf(image->bits[i], shift) - ChannelOf(reference[i], shift));
            total += error;
            EXPECT_LE(error, 2) << "pixel " << i << " shift " << shift;
        }
    }
    EXPECT_LT(total / (3.0 * reference.size()), 1.0);
}

TEST_F(Jpeg2000File, AllComponentsAtHalfResolutionGiveAPictureOfTheirSize) {
    // Planes of 7 x 5 samples, one every second point of a 14 x 10 grid.
    const int w = 7, h = 5;
    const auto pixels = Pattern(w, h);
    std::vector<Jpeg2000Plane> planes(3, Jpeg2000Plane{2, 2, w, h, {}});
    for (int c = 0; c < 3; ++c) {
        for (std::uint32_t p : pixels) planes[c].samples.push_back(ChannelOf(p, 16 - 8 * c));
    }
    fixtures::ScratchFolder folder("jp2_half");
    WriteJpeg2000Planes(folder / "h.jp2", OPJ_CODEC_JP2, 2 * w, 2 * h, planes, OPJ_CLRSPC_SRGB);
    auto image = ImageLib::LoadJpeg2000(folder / "h.jp2");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, w);
    EXPECT_EQ(image->height, h);
    std::vector<std::uint32_t> opaque;
    for (std::uint32_t p : pixels) opaque.push_back(p | 0xFF000000u);
    EXPECT_EQ(image->bits, opaque);
}

}  // namespace
