#include "d3d/excd3d.h"

#include <cstdio>
#include <cstring>

namespace kolta::g::d3d {

namespace {

struct ResultName {
    HRESULT code;
    const char* name;
};

#define VD_RESULT(code, name) {static_cast<HRESULT>(code), name}
constexpr ResultName result_names[] = {
    VD_RESULT(0x00000000u, "S_OK"),
    VD_RESULT(0x00000001u, "S_FALSE"),
    VD_RESULT(0x80004001u, "E_NOTIMPL"),
    VD_RESULT(0x80004002u, "E_NOINTERFACE"),
    VD_RESULT(0x80004003u, "E_POINTER"),
    VD_RESULT(0x80004004u, "E_ABORT"),
    VD_RESULT(0x80004005u, "E_FAIL"),
    VD_RESULT(0x8000FFFFu, "E_UNEXPECTED"),
    VD_RESULT(0x80070005u, "E_ACCESSDENIED"),
    VD_RESULT(0x80070006u, "E_HANDLE"),
    VD_RESULT(0x8007000Eu, "E_OUTOFMEMORY"),
    VD_RESULT(0x80070057u, "E_INVALIDARG"),
    VD_RESULT(0x88760818u, "D3DERR_WRONGTEXTUREFORMAT"),
    VD_RESULT(0x88760819u, "D3DERR_UNSUPPORTEDCOLOROPERATION"),
    VD_RESULT(0x8876081Au, "D3DERR_UNSUPPORTEDCOLORARG"),
    VD_RESULT(0x8876081Bu, "D3DERR_UNSUPPORTEDALPHAOPERATION"),
    VD_RESULT(0x8876081Cu, "D3DERR_UNSUPPORTEDALPHAARG"),
    VD_RESULT(0x8876081Du, "D3DERR_TOOMANYOPERATIONS"),
    VD_RESULT(0x8876081Eu, "D3DERR_CONFLICTINGTEXTUREFILTER"),
    VD_RESULT(0x8876081Fu, "D3DERR_UNSUPPORTEDFACTORVALUE"),
    VD_RESULT(0x88760821u, "D3DERR_CONFLICTINGRENDERSTATE"),
    VD_RESULT(0x88760822u, "D3DERR_UNSUPPORTEDTEXTUREFILTER"),
    VD_RESULT(0x88760826u, "D3DERR_CONFLICTINGTEXTUREPALETTE"),
    VD_RESULT(0x88760827u, "D3DERR_DRIVERINTERNALERROR"),
    VD_RESULT(0x88760866u, "D3DERR_NOTFOUND"),
    VD_RESULT(0x88760867u, "D3DERR_MOREDATA"),
    VD_RESULT(0x88760868u, "D3DERR_DEVICELOST"),
    VD_RESULT(0x88760869u, "D3DERR_DEVICENOTRESET"),
    VD_RESULT(0x8876086Au, "D3DERR_NOTAVAILABLE"),
    VD_RESULT(0x8876017Cu, "D3DERR_OUTOFVIDEOMEMORY"),
    VD_RESULT(0x8876086Bu, "D3DERR_INVALIDDEVICE"),
    VD_RESULT(0x8876086Cu, "D3DERR_INVALIDCALL"),
    VD_RESULT(0x8876086Du, "D3DERR_DRIVERINVALIDCALL"),
    VD_RESULT(0x8876021Cu, "D3DERR_WASSTILLDRAWING"),
    VD_RESULT(0x08760873u, "D3DOK_NOAUTOGEN"),
};
#undef VD_RESULT

}  // namespace

const char* result_name(HRESULT result) {
    for (const ResultName& r : result_names)
        if (r.code == result)
            return r.name;
    thread_local char unknown[32];
    std::snprintf(unknown, sizeof unknown, "unknown error 0x%08X", static_cast<unsigned>(result));
    return unknown;
}

void ExcD3d::describe(char* buffer) const noexcept {
    std::snprintf(buffer, message_size, "%s", result_name(result));
}

void check_res(HRESULT result) {
    if (result >= 0 || result == D3DERR_DEVICELOST || result == D3DERR_DEVICENOTRESET)
        return;
    ExcD3d e(result);
    report_failure(SourceLocation{"g/d3d/excd3d", 50, "kolta::g::d3d::check_res"}, e);
    throw ExcD3d(result);
}

void throw_at(const char* file, int line, const char* function, const char* message) {
    kolta::Exception e(message);
    report_failure(SourceLocation{file, line, function}, e);
    throw e;
}

}  // namespace kolta::g::d3d
