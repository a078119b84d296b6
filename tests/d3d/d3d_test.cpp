// Result checks, the log line rule and the format tables of the Direct3D layer.
#include "d3d/d3d.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "d3d/excd3d.h"
#include "kolta/log.h"
#include "kolta/fakes.h"

namespace kolta::g::d3d {
namespace {

TEST(CheckRes, LetsSuccessAndLossThrough) {
    for (HRESULT r : {D3D_OK, S_FALSE, D3DERR_DEVICELOST, D3DERR_DEVICENOTRESET})
        EXPECT_NO_THROW(check_res(r)) << r;
}

TEST(CheckRes, ThrowsNamedFailures) {
    struct Case {
        HRESULT result;
        const char* name;
    } cases[] = {{E_FAIL, "E_FAIL"},
                 {D3DERR_INVALIDCALL, "D3DERR_INVALIDCALL"},
                 {D3DERR_OUTOFVIDEOMEMORY, "D3DERR_OUTOFVIDEOMEMORY"},
                 {static_cast<HRESULT>(0x80001234u), "unknown error 0x80001234"}};
    for (const Case& c : cases) {
        try {
            check_res(c.result);
            ADD_FAILURE() << c.name;
        } catch (const ExcD3d& e) {
            EXPECT_EQ(c.result, e.result);
            EXPECT_STREQ(c.name, e.what());
        }
    }
}

TEST(FormatTables, Names) {
    EXPECT_STREQ("D3DFMT_A8 ", format_name(D3DFMT_A8));
    EXPECT_STREQ("D3DFMT_P8 ", format_name(D3DFMT_P8));
    EXPECT_STREQ("D3DFMT_L8 ", format_name(D3DFMT_L8));
    EXPECT_STREQ("D3DFMT_UNKNOWN", format_name(D3DFMT_UNKNOWN));
    EXPECT_STREQ("D3DFMT_X8R8G8B8", format_name(D3DFMT_X8R8G8B8));
    EXPECT_STREQ("D3DFMT_DXT3", format_name(D3DFMT_DXT3));
    EXPECT_STREQ("D3DFMT_D24FS8", format_name(D3DFMT_D24FS8));
    EXPECT_STREQ("999", format_name(D3DFORMAT(999)));
}

TEST(FormatTables, BytesPerPixel) {
    EXPECT_EQ(1, n_bytes(D3DFMT_DXT1));
    EXPECT_EQ(3, n_bytes(D3DFMT_R8G8B8));
    EXPECT_EQ(2, n_bytes(D3DFMT_INDEX16));
    EXPECT_EQ(4, n_bytes(D3DFMT_D24X4S4));
    for (D3DFORMAT f : {D3DFMT_A8B8G8R8, D3DFMT_L16, D3DFMT_VERTEXDATA, D3DFMT_R32F, D3DFORMAT(7)}) {
        try {
            n_bytes(f);
            ADD_FAILURE() << f;
        } catch (const kolta::Exception& e) {
            EXPECT_STREQ("d3d::n_bytes(unknown format)", e.what());
        }
    }
}

TEST(FormatTables, PixelFormatCodes) {
    EXPECT_EQ(6, pel_fmt_type(D3DFMT_DXT1));
    EXPECT_EQ(3, pel_fmt_type(D3DFMT_DXT5));
    EXPECT_EQ(0, pel_fmt_type(D3DFMT_L8));
    EXPECT_EQ(2, pel_fmt_type(D3DFMT_X8R8G8B8));
    EXPECT_EQ(8, pel_fmt_type(D3DFMT_A4R4G4B4));
    EXPECT_EQ(9, pel_fmt_type(D3DFMT_P8));
}

TEST(Helpers, DeviceTypeTransformSlotRoundUp) {
    EXPECT_EQ(D3DDEVTYPE_HAL, device_type(HAL_MIXED_VP));
    EXPECT_EQ(D3DDEVTYPE_REF, device_type(REF));
    EXPECT_EQ(D3DDEVTYPE_REF, device_type(DeviceKind(9)));
    EXPECT_EQ(0, transform_slot(D3DTS_VIEW));
    EXPECT_EQ(2, transform_slot(D3DTS_WORLD));
    EXPECT_EQ(10, transform_slot(D3DTS_TEXTURE7));
    EXPECT_EQ(-1, transform_slot(D3DTRANSFORMSTATETYPE(257)));
    EXPECT_EQ(0u, round_up(0, 1));
    EXPECT_EQ(32u, round_up(1, 1));
    EXPECT_EQ(64u, round_up(33, 1));
    EXPECT_EQ(128u, round_up(100, 1));
}

TEST(Log, LongLinesBecomeTooLongMessage) {
    kolta::testing::CapturedLog captured("d3d_log_test.log");
    {
        kolta::testing::ChannelCapture capture(log_channel(), captured.stream());
        log("%s", std::string(1023, 'x').c_str());
        log("%s", std::string(1024, 'y').c_str());
        log("found %d adapters\n", 1);
        captured.stream().flush();
    }
    std::string text = captured.text();
    EXPECT_NE(std::string::npos, text.find(std::string(1023, 'x')));
    EXPECT_EQ(std::string::npos, text.find(std::string(1024, 'y')));
    EXPECT_NE(std::string::npos, text.find("too long message"));
    EXPECT_NE(std::string::npos, text.find("found 1 adapters"));
}

}  // namespace
}  // namespace kolta::g::d3d
