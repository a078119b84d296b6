#pragma once
// What the record fuzz targets share: a value read from the input is written again when
// it read whole.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "kolta/io/ptr_io.h"
#include "kolta/io/stream.h"

namespace fuzz_records {

template <class T>
void read_and_write_back(kolta::io::IStream& in) {
    T value;
    in >> value;
    if (!in.ok()) return;
    std::stringbuf out_buffer;
    kolta::io::OStream out(&out_buffer);
    out.write_header();
    out << value;
}

// Runs read over a stream of the input's bytes after their header; a failure the stream
// throws ends the input.
template <class Read>
void read_input(const std::uint8_t* data, std::size_t size, Read&& read) {
    std::stringbuf buffer(std::string(reinterpret_cast<const char*>(data), size), std::ios::in);
    kolta::io::IStream in(&buffer);
    try {
        in.read_header();
        read(in);
    } catch (const std::exception&) {
    }
}

}  // namespace fuzz_records
