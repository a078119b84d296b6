#pragma once
// The Direct3D layer's exception and result check.
#include "d3d/d3d9_types.h"
#include "kolta/exception.h"

namespace kolta::g::d3d {

// A failed device call; its message is the symbolic name of the result.
class ExcD3d : public kolta::Exception {
public:
    explicit ExcD3d(HRESULT result) noexcept : result(result) {}
    void describe(char* buffer) const noexcept override;

    HRESULT result;
};

// The symbolic name of a result ("D3DERR_DEVICELOST", "E_FAIL"); unknown codes read
// "unknown error 0x%08X" (in a buffer of the calling thread).
const char* result_name(HRESULT result);

// Returns for success codes, D3DERR_DEVICELOST and D3DERR_DEVICENOTRESET (loss is the
// device's business, not an error); reports and throws ExcD3d for any other failure.
void check_res(HRESULT result);

// Reports a kolta::Exception with message at the layer's source location and throws it.
[[noreturn]] void throw_at(const char* file, int line, const char* function, const char* message);

}  // namespace kolta::g::d3d
