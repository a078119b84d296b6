#include "framework/paks/pak_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "framework/demo_files.h"
#include "framework/paks/pak_file.h"
#include "framework/paks/pak_files.h"

namespace kolta::fw {
namespace {

DemoFileSource* demo_source = nullptr;

int origin_of(std::ios_base::seekdir direction) {
    return direction == std::ios_base::beg ? 0 : direction == std::ios_base::cur ? 1 : 2;
}

// Seek offsets are 32-bit in the file layer below: a larger one fails instead of being cut.
bool fits_32(std::streamoff offset) {
    return offset >= std::numeric_limits<std::int32_t>::min() && offset <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

DemoFileSource* GetDemoFileSource() { return demo_source; }

void SetDemoFileSource(DemoFileSource* source) { demo_source = source; }

PakIFStreamBuf::~PakIFStreamBuf() { close(); }

bool PakIFStreamBuf::open(const std::string& path) {
    close();
    file_ = pak_fopen(path, "rb");
    return file_ != nullptr;
}

void PakIFStreamBuf::close() {
    if (file_) pak_fclose(file_);
    file_ = nullptr;
}

std::streamsize PakIFStreamBuf::xsgetn(char* data, std::streamsize n) {
    if (!file_ || n <= 0) return 0;
    return pak_fread(data, static_cast<std::size_t>(n), 1, file_) == 1 ? n : 0;
}

PakIFStreamBuf::pos_type PakIFStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                 std::ios_base::openmode) {
    if (!file_ || !fits_32(offset)) return pos_type(off_type(-1));
    pak_fseek(file_, static_cast<std::int32_t>(offset), origin_of(direction));
    return pos_type(off_type(pak_ftell(file_)));
}

PakIFStream::PakIFStream(const std::string& path) {
    init(&buffer_);
    set_name(path);
    if (buffer_.open(path)) read_header();
}

PakIFStream::~PakIFStream() { buffer_.close(); }

DemoIFStreamBuf::~DemoIFStreamBuf() {
    if (file_) Fw::pak_file::close(file_);
}

bool DemoIFStreamBuf::open(const std::string& path) {
    DemoFileSource* demo = GetDemoFileSource();
    bool playing = demo && demo->IsPlayingDemo();
    if (!playing) file_ = Fw::pak_file::open_disk(path, "rb");
    if (demo && (playing || demo->IsRecordingDemo())) block_ = demo->GetDemoFileBuffer();
    // A recorded run that found no file left an empty block: the replay finds none either.
    source_ = playing ? block_ != nullptr && !block_->empty() : file_ != nullptr;
    return source_;
}

std::streamsize DemoIFStreamBuf::xsgetn(char* data, std::streamsize n) {
    if (n <= 0) return 0;
    if (file_) {
        bool whole = Fw::pak_file::read(data, static_cast<std::size_t>(n), 1, file_) == 1;
        // While recording, the bytes read are copied into the demo; a failed read adds nothing.
        if (whole && block_) block_->insert(block_->end(), data, data + n);
        return whole ? n : 0;
    }
    if (!block_) return 0;
    std::uint64_t left = position_ < block_->size() ? block_->size() - position_ : 0;
    auto count = static_cast<std::size_t>(std::min<std::uint64_t>(left, static_cast<std::uint64_t>(n)));
    if (count > 0) std::memcpy(data, block_->data() + position_, count);
    position_ += count;
    return static_cast<std::streamsize>(count);
}

DemoIFStreamBuf::pos_type DemoIFStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                   std::ios_base::openmode) {
    if (file_) {
        if (!fits_32(offset)) return pos_type(off_type(-1));
        Fw::pak_file::seek(file_, static_cast<std::int32_t>(offset), origin_of(direction));
        return pos_type(off_type(Fw::pak_file::tell(file_)));
    }
    if (!block_) return pos_type(off_type(-1));
    std::int64_t base = direction == std::ios_base::beg   ? 0
                        : direction == std::ios_base::cur ? static_cast<std::int64_t>(position_)
                                                          : static_cast<std::int64_t>(block_->size());
    std::int64_t target = base + offset;
    // A position before the start would wrap the unsigned read position.
    if (target < 0) return pos_type(off_type(-1));
    position_ = static_cast<std::uint64_t>(target);
    return pos_type(off_type(target));
}

DemoIFStream::DemoIFStream(const std::string& path) {
    init(&buffer_);
    set_name(path);
    exceptions(0);
    if (buffer_.open(path)) read_header();
}

DemoIFStream::~DemoIFStream() = default;

}  // namespace kolta::fw
