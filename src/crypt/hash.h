#pragma once
// Message digests. A Hash checks that its steps come in order: init, any number of
// update, finish; then the digest can be read until the next init. A step out of order
// is reported and thrown as a kolta::crypt::Exception.
#include <cstddef>
#include <string>

#include "kolta/exception.h"

namespace kolta::crypt {

class Exception : public kolta::Exception {
public:
    using kolta::Exception::Exception;
};

class Hash {
public:
    Hash() = default;
    Hash(const Hash&) = delete;
    Hash& operator=(const Hash&) = delete;
    virtual ~Hash() = default;

    void init();
    void update(const void* data, std::size_t size);
    // The digest, digest_size() bytes.
    const unsigned char* finish();

    // The digest after a successful finish, else null.
    const unsigned char* digest() const { return state_ == State::finished ? digest_ : nullptr; }
    std::size_t digest_size() const { return digest_size_; }

protected:
    explicit Hash(std::size_t digest_size) : digest_size_(digest_size) {}

    virtual void do_init() = 0;
    virtual void do_update(const void* data, std::size_t size) = 0;
    // The digest, or null on failure.
    virtual const unsigned char* do_finish() = 0;

private:
    enum class State { not_initialised, in_progress, finished };

    State state_ = State::not_initialised;
    const unsigned char* digest_ = nullptr;
    std::size_t digest_size_ = 0;
};

// Reports the failed check at the given place and throws it as a kolta::crypt::Exception.
[[noreturn]] void fail_check(const char* file, int line, const char* function, const char* message);

// Hashes the file at path: the whole file when size is 0, else at most size bytes. Throws
// a kolta::Exception naming the path when the file cannot be opened.
void calculate_hash(const std::string& path, Hash& hash, std::size_t size = 0);

// The digest as lower-case hexadecimal text.
std::string to_hex(const unsigned char* digest, std::size_t size);

}  // namespace kolta::crypt
