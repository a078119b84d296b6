#include "crypt/hash.h"

#include <algorithm>
#include <vector>

#include "kolta/file.h"

namespace kolta::crypt {

void fail_check(const char* file, int line, const char* function, const char* message) {
    throw_reported(SourceLocation{file, line, function}, Exception(message));
}

void Hash::init() {
    state_ = State::in_progress;
    digest_ = nullptr;
    do_init();
    if (state_ != State::in_progress) {
        fail_check("Hash", 25, "kolta::crypt::Hash::init", "Postcondition failed: hash is not initialized.");
    }
}

void Hash::update(const void* data, std::size_t size) {
    if (state_ != State::in_progress) {
        fail_check("Hash", 31, "kolta::crypt::Hash::update", "Precondition failed: hash is not initialized.");
    }
    do_update(data, size);
    if (state_ != State::in_progress) {
        fail_check("Hash", 36, "kolta::crypt::Hash::update", "Postcondition failed: hash is not initialized.");
    }
}

const unsigned char* Hash::finish() {
    if (state_ != State::in_progress) {
        fail_check("Hash", 42, "kolta::crypt::Hash::finish", "Precondition failed: hash is not initialized.");
    }
    const unsigned char* result = do_finish();
    if (!result) {
        state_ = State::not_initialised;
        fail_check("Hash", 47, "kolta::crypt::Hash::finish", "Can not finish hash computation.");
    }
    if (digest_size_ == 0) {
        state_ = State::not_initialised;
        fail_check("Hash", 50, "kolta::crypt::Hash::finish", "Invalid size.");
    }
    digest_ = result;
    state_ = State::finished;
    return digest_;
}

void calculate_hash(const std::string& path, Hash& hash, std::size_t size) {
    File file;
    if (!file.open(path, mode::in | mode::binary)) {
        ErrorInfo info(path.c_str(), file.error_info());
        throw_reported(SourceLocation{"utils", 88, "kolta::crypt::calculate_hash"}, kolta::Exception(info));
    }
    hash.init();
    std::vector<unsigned char> chunk(AbstractFile::page_size());
    std::size_t left = size;
    for (;;) {
        std::size_t want = size == 0 ? chunk.size() : std::min(left, chunk.size());
        if (want == 0) break;
        int got = file.read(chunk.data(), static_cast<int>(want));
        if (got <= 0) break;
        hash.update(chunk.data(), static_cast<std::size_t>(got));
        if (size != 0) left -= static_cast<std::size_t>(got);
    }
    file.close();
    hash.finish();
}

std::string to_hex(const unsigned char* digest, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(digits[digest[i] >> 4]);
        text.push_back(digits[digest[i] & 15]);
    }
    return text;
}

}  // namespace kolta::crypt
