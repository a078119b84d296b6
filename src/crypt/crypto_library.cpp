#include "crypt/crypto_library.h"

#include "kolta/log_channels.h"

namespace kolta::crypto {

namespace {

constexpr const char* kCryptoLibraryFile = "libcrypto.so.3";

}  // namespace

const Entries* entries() {
    return platform::library_entries<Entries>(kCryptoLibraryFile, KOLTA_LIBRARY_TAKE_ALL(KOLTA_CRYPTO_FUNCTIONS), [] {
        kolta::channels::warning().stream()
            << "Digests: " << kCryptoLibraryFile << " could not be opened; no MD5 digest is made\n";
    });
}

}  // namespace kolta::crypto
