#include "kolta/data_files.h"

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/later_replacements.h"
#include "platform/paths.h"

namespace kolta {
namespace {

class BytesReader : public DataFileReader {
public:
    explicit BytesReader(std::string bytes) : bytes_(std::move(bytes)) {}
    std::size_t read(void* out, std::size_t n) override {
        n = std::min(n, bytes_.size() - position_);
        std::memcpy(out, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }

private:
    std::string bytes_;
    std::size_t position_ = 0;
};

class DiskReader : public DataFileReader {
public:
    explicit DiskReader(std::FILE* file) : file_(file) {}
    ~DiskReader() override { std::fclose(file_); }
    std::size_t read(void* out, std::size_t n) override { return std::fread(out, 1, n, file_); }
    bool failed() const override { return std::ferror(file_) != 0; }
    // The bytes from here to the end, or -1 when the file cannot tell.
    long left() {
        const long here = std::ftell(file_);
        if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return -1;
        const long end = std::ftell(file_);
        if (std::fseek(file_, here, SEEK_SET) != 0) return -1;
        return end < here ? -1 : end - here;
    }

private:
    std::FILE* file_;
};

class DiskFiles : public DataFileSource {
public:
    bool exists(const std::string& name) override {
        return platform::resolve_case_insensitive(name).has_value();
    }

    std::optional<std::string> read(const std::string& name) override {
        auto reader = open_disk(name);
        if (!reader) return std::nullopt;
        const long size = reader->left();
        // Sized once from the file, then filled in one read; a file that is still
        // growing or cannot tell its size is read on in pieces.
        std::string bytes(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
        std::size_t have = reader->read(bytes.data(), bytes.size());
        bytes.resize(have);
        char chunk[16384];
        while (have == bytes.size() && !reader->failed()) {
            const std::size_t n = reader->read(chunk, sizeof chunk);
            if (n == 0) break;
            bytes.append(chunk, n);
            have += n;
        }
        if (reader->failed()) return std::nullopt;
        return bytes;
    }

    std::unique_ptr<DataFileReader> open(const std::string& name) override { return open_disk(name); }

private:
    std::unique_ptr<DiskReader> open_disk(const std::string& name) {
        // A player's file (a profile read as XML) may still be on its way to the disk.
        platform::finish_later_replacements(name);
        auto path = platform::resolve_case_insensitive(name);
        if (!path || platform::is_directory(*path)) return nullptr;
        std::FILE* file = std::fopen(path->c_str(), "rb");
        if (!file) return nullptr;
        return std::make_unique<DiskReader>(file);
    }
};

std::atomic<DataFileSource*> registered{nullptr};

}  // namespace

std::unique_ptr<DataFileReader> DataFileSource::open(const std::string& name) {
    auto bytes = read(name);
    if (!bytes) return nullptr;
    return std::make_unique<BytesReader>(std::move(*bytes));
}

DataFileSource& disk_files() {
    static DiskFiles disk;
    return disk;
}

DataFileSource& data_files() {
    DataFileSource* source = registered.load();
    return source ? *source : disk_files();
}

void set_data_files(DataFileSource* source) { registered.store(source); }

}  // namespace kolta
