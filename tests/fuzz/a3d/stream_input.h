#pragma once
// The fuzz input as a kolta stream with its header read, the animation classes
// registered; a thrown failure is a reader's way to refuse input.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "kolta/fw/a3d/registry.h"
#include "kolta/io/stream.h"

namespace fuzz {

template <class Read>
void read_stream(const std::uint8_t* data, std::size_t size, Read&& read) {
    static const bool registered = (kolta::fw::a3d::register_a3d_classes(), true);
    (void)registered;
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        read(in);
    } catch (const std::exception&) {
    }
}

}  // namespace fuzz
