#pragma once
// Read-only views of whole files.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A read-only mapping of a whole file, kept until the object is destroyed. An empty file
// cannot be mapped.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Maps the file at path ("\" or "/", any letter case); false when it is missing,
    // unreadable, empty or cannot be mapped. An open mapping is closed first.
    [[nodiscard]] bool open(const std::string& path);
    void close();

    bool is_open() const { return data_ != nullptr; }
    const unsigned char* data() const { return data_; }
    std::uint64_t size() const { return size_; }

private:
    const unsigned char* data_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace platform
