#include "kolta/io/io_version.h"

#include "kolta/io/stream.h"

namespace kolta::io {

int32_t check_io_version(IStream& stream, const char* block_name, int32_t newest) {
    int32_t version = 0;
    stream >> version;
    if (version > newest) {
        const std::string message = "Attempt to load a newer version (" + std::to_string(version) +
                                    ") of io-block " + block_name +
                                    ". The maximum supported loadable version: " + std::to_string(newest);
        throw_reported(KOLTA_HERE, IOVersionException(message));
    }
    return version;
}

}  // namespace kolta::io
