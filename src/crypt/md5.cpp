#include "crypt/md5.h"

// OpenSSL's plain MD5 functions: the digest through the provider interface looks its
// provider up on first use, which took a millisecond and a half of every start.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

namespace kolta::crypt {

struct Md5::Impl {
    MD5_CTX context{};
    unsigned char digest[16] = {};
    bool ok = false;
};

Md5::Md5() : Hash(16), impl_(std::make_unique<Impl>()) {}

Md5::~Md5() = default;

void Md5::do_init() { impl_->ok = MD5_Init(&impl_->context) == 1; }

void Md5::do_update(const void* data, std::size_t size) {
    if (impl_->ok && size > 0) impl_->ok = MD5_Update(&impl_->context, data, size) == 1;
}

const unsigned char* Md5::do_finish() {
    const bool ok = impl_->ok && MD5_Final(impl_->digest, &impl_->context) == 1;
    impl_->ok = false;
    return ok ? impl_->digest : nullptr;
}

}  // namespace kolta::crypt
