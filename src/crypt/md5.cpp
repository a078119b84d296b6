#include "crypt/md5.h"

#include <openssl/evp.h>

namespace kolta::crypt {

struct Md5::Impl {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    unsigned char digest[16] = {};
    bool ok = false;

    ~Impl() { EVP_MD_CTX_free(context); }
};

Md5::Md5() : Hash(16), impl_(std::make_unique<Impl>()) {}

Md5::~Md5() = default;

void Md5::do_init() { impl_->ok = impl_->context && EVP_DigestInit_ex(impl_->context, EVP_md5(), nullptr) == 1; }

void Md5::do_update(const void* data, std::size_t size) {
    if (impl_->ok && size > 0) impl_->ok = EVP_DigestUpdate(impl_->context, data, size) == 1;
}

const unsigned char* Md5::do_finish() {
    unsigned int length = 0;
    bool ok = impl_->ok && EVP_DigestFinal_ex(impl_->context, impl_->digest, &length) == 1 && length == 16;
    impl_->ok = false;
    return ok ? impl_->digest : nullptr;
}

}  // namespace kolta::crypt
