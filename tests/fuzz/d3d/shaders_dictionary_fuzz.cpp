// Arbitrary bytes loaded as a stream holding a shader dictionary: the load must end with
// the stream failed or the dictionary filled, never reading past the input or leaking.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "d3d/shaders.h"
#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (kolta::g::d3d::register_shader_classes(), true);
    (void)registered;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::g::d3d::ShadersDictionary dictionary;
    {
        kolta::io::IStream in(&buffer);
        in.read_header();
        if (in.ok()) dictionary.load(in);
    }
    return 0;
}
