#pragma once
// The cryptography library, opened the first time a digest is computed, not by the loader
// at every start. Its functions are called as kolta::crypto::<name>
// (platform/system_library.h). Without the library each step fails, as the library's own do
// on an error, and no digest is made.
#ifndef OPENSSL_SUPPRESS_DEPRECATED
// The plain MD5 functions: the digest through the provider interface looks its provider up
// on first use, a millisecond and a half.
#define OPENSSL_SUPPRESS_DEPRECATED
#endif
#include <openssl/md5.h>

#include "platform/system_library.h"

namespace kolta::crypto {

#define KOLTA_CRYPTO_FUNCTIONS(X)                          \
    X(md5_init, MD5_Init, [](auto...) { return 0; })       \
    X(md5_update, MD5_Update, [](auto...) { return 0; })   \
    X(md5_final, MD5_Final, [](auto...) { return 0; })

KOLTA_LIBRARY_FUNCTIONS(KOLTA_CRYPTO_FUNCTIONS)

}  // namespace kolta::crypto
