#include "crypt/md5.h"

#include "crypt/crypto_library.h"

namespace kolta::crypt {

struct Md5::Impl {
    MD5_CTX context{};
    unsigned char digest[16] = {};
    bool ok = false;
};

Md5::Md5() : Hash(16), impl_(std::make_unique<Impl>()) {}

Md5::~Md5() = default;

bool Md5::open_library() { return crypto::entries() != nullptr; }

void Md5::do_init() { impl_->ok = crypto::md5_init(&impl_->context) == 1; }

void Md5::do_update(const void* data, std::size_t size) {
    if (impl_->ok && size > 0) impl_->ok = crypto::md5_update(&impl_->context, data, size) == 1;
}

const unsigned char* Md5::do_finish() {
    const bool ok = impl_->ok && crypto::md5_final(impl_->digest, &impl_->context) == 1;
    impl_->ok = false;
    return ok ? impl_->digest : nullptr;
}

}  // namespace kolta::crypt
