#pragma once
// What the record fuzz targets share: a value read from the input is written again when
// it read whole.
#include <sstream>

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

}  // namespace fuzz_records
