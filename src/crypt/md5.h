#pragma once
// The MD5 message digest: 16 bytes in the standard byte order.
#include <memory>

#include "crypt/hash.h"

namespace kolta::crypt {

class Md5 : public Hash {
public:
    Md5();
    ~Md5() override;

    // Opens the cryptography library now, which the first digest does otherwise (some
    // milliseconds): for a caller that will need it soon and has other work meanwhile.
    // Whether the library is there.
    static bool open_library();

protected:
    void do_init() override;
    void do_update(const void* data, std::size_t size) override;
    const unsigned char* do_finish() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::crypt
