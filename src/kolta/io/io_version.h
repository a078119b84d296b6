#pragma once
// Versioned io-blocks: a stored block begins with its 32-bit version, and a reader refuses a
// block newer than the newest it knows.
#include <cstdint>
#include <string>

#include "kolta/exception.h"

namespace kolta::io {

class IStream;

class IOVersionException : public Exception {
public:
    explicit IOVersionException(const std::string& message) noexcept : Exception(message) {}
};

// Reads the block's version; throws IOVersionException when it is newer than newest:
// "Attempt to load a newer version (<v>) of io-block <name>. The maximum supported loadable
// version: <newest>".
int32_t check_io_version(IStream& stream, const char* block_name, int32_t newest);

}  // namespace kolta::io
