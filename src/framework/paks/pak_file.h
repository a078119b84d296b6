#pragma once
// An open file of the pak file system, and the stream operations on it. Internal to the
// pak code: callers hold PakFile pointers and use PakInterface or the pak_* calls.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

struct PakFile {
    // An archive entry: its bytes in the mapped view (still scrambled) and its size. The
    // file keeps these even when a later archive replaces the entry in the table.
    bool in_pak = false;
    const unsigned char* data = nullptr;
    std::int32_t size = 0;
    std::int32_t position = 0;

    // A disk file.
    std::FILE* stream = nullptr;
    // Opened without "b": carriage return + line feed reads as a line feed.
    bool text_mode = false;
};

namespace Fw::pak_file {

// Opens name ("\" or "/", any letter case) from disk with the C library's mode.
PakFile* open_disk(std::string_view name, std::string_view mode);
// A file over an archive entry.
PakFile* open_entry(const unsigned char* data, std::int32_t size);

int close(PakFile* file);
int seek(PakFile* file, std::int32_t offset, int origin);
long tell(PakFile* file);
std::size_t read(void* buffer, std::size_t element_size, std::size_t count, PakFile* file);
int get_char(PakFile* file);
int get_wide_char(PakFile* file);
int unget_char(int character, PakFile* file);
char* get_line(char* buffer, int size, PakFile* file);
int at_end(PakFile* file);

// True for "r", "rb" and "rt" in any letter case.
bool is_read_mode(std::string_view mode);

}  // namespace Fw::pak_file
