#pragma once
// Binary input streams over files of the pak file system and over the files that demos
// record and play back. Both buffers read all-or-nothing through xsgetn and seek only
// relative to the start, the current position or the end (absolute seeks fail, so a
// headerless legacy file cannot be read through them).
#include <cstdint>
#include <streambuf>
#include <string>
#include <vector>

#include "kolta/io/stream.h"

struct PakFile;

namespace kolta::fw {

class PakIFStreamBuf : public std::streambuf {
public:
    PakIFStreamBuf() = default;
    PakIFStreamBuf(const PakIFStreamBuf&) = delete;
    PakIFStreamBuf& operator=(const PakIFStreamBuf&) = delete;
    ~PakIFStreamBuf() override;

    // Opens path with mode "rb" through pak_fopen; false when it is nowhere.
    [[nodiscard]] bool open(const std::string& path);
    bool is_open() const { return file_ != nullptr; }
    void close();

protected:
    // n bytes or nothing.
    std::streamsize xsgetn(char* data, std::streamsize n) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;

private:
    PakFile* file_ = nullptr;
};

class PakIFStream : public kolta::io::IStream {
public:
    // Opens path and reads the header; a file that does not open leaves a stream whose
    // every read fails.
    explicit PakIFStream(const std::string& path);
    ~PakIFStream() override;

    PakIFStreamBuf& file_buf() { return buffer_; }

private:
    PakIFStreamBuf buffer_;
};

class DemoIFStreamBuf : public std::streambuf {
public:
    DemoIFStreamBuf() = default;
    DemoIFStreamBuf(const DemoIFStreamBuf&) = delete;
    DemoIFStreamBuf& operator=(const DemoIFStreamBuf&) = delete;
    ~DemoIFStreamBuf() override;

    // Opens path from disk unless a demo is played back, and takes the demo's next data
    // block while one is recorded or played. True when the buffer has a source.
    [[nodiscard]] bool open(const std::string& path);
    bool has_source() const { return source_; }

protected:
    std::streamsize xsgetn(char* data, std::streamsize n) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;

private:
    PakFile* file_ = nullptr;  // a disk file
    std::vector<char>* block_ = nullptr;
    std::uint64_t position_ = 0;  // in the block, during playback
    bool source_ = false;
};

class DemoIFStream : public kolta::io::IStream {
public:
    // Never throws on reads (exception mask 0); without a source every read comes back short.
    explicit DemoIFStream(const std::string& path);
    ~DemoIFStream() override;

    DemoIFStreamBuf& file_buf() { return buffer_; }

private:
    DemoIFStreamBuf buffer_;
};

}  // namespace kolta::fw
