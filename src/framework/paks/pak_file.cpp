#include "framework/paks/pak_file.h"

#include <algorithm>
#include <limits>
#include <string>

#include "framework/paks/pak_format.h"
#include "framework/paks/pak_unscramble.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace Fw::pak_file {
namespace {

// The disk path of a data name: the existing file in any letter case, else the name in
// an existing folder of any letter case (so that files can be created), else the name.
std::string disk_path(std::string_view name) {
    std::string path = platform::to_slashes(name);
    if (auto found = platform::resolve_case_insensitive(path)) return *found;
    std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        if (auto folder = platform::resolve_case_insensitive(path.substr(0, slash))) {
            return *folder + path.substr(slash);
        }
    }
    return path;
}

int disk_get_char(PakFile* file) {
    int c = std::fgetc(file->stream);
    if (c == '\r' && file->text_mode) {
        int next = std::fgetc(file->stream);
        if (next == '\n') return '\n';
        if (next != EOF) std::ungetc(next, file->stream);
    }
    return c;
}

}  // namespace

bool is_read_mode(std::string_view mode) {
    return platform::iequals_ascii(mode, "r") || platform::iequals_ascii(mode, "rb") ||
           platform::iequals_ascii(mode, "rt");
}

PakFile* open_disk(std::string_view name, std::string_view mode) {
    const bool reading = !mode.empty() && mode[0] == 'r';
    std::string path;
    if (reading) {
        // A file to read exists in some letter case or not at all: a name found nowhere
        // is refused at once (the game looks up many names on disk that live in its paks).
        auto found = platform::resolve_case_insensitive(platform::to_slashes(name));
        if (!found) return nullptr;
        path = std::move(*found);
    } else {
        path = disk_path(name);
    }
    // The system never opens a folder as a file.
    if (reading && platform::is_directory(path)) return nullptr;
    std::string mode_text(mode);
    std::FILE* stream = std::fopen(path.c_str(), mode_text.c_str());
    if (!stream) return nullptr;
    auto* file = new PakFile;
    file->stream = stream;
    file->text_mode = mode_text.find('b') == std::string::npos;
    return file;
}

PakFile* open_entry(const unsigned char* data, std::int32_t size) {
    auto* file = new PakFile;
    file->in_pak = true;
    file->data = data;
    file->size = size;
    return file;
}

int close(PakFile* file) {
    if (!file) return 0;
    if (file->stream) std::fclose(file->stream);
    delete file;
    return 0;
}

int seek(PakFile* file, std::int32_t offset, int origin) {
    if (!file) return -1;
    if (!file->in_pak) return std::fseek(file->stream, offset, origin);
    std::int64_t position = file->position;
    switch (origin) {
    case 0: position = offset; break;
    case 1: position += offset; break;
    case 2: position = std::int64_t{file->size} + offset; break;
    default: break;
    }
    file->position = static_cast<std::int32_t>(std::clamp<std::int64_t>(position, 0, file->size));
    return 0;
}

long tell(PakFile* file) {
    if (!file) return -1;
    return file->in_pak ? file->position : std::ftell(file->stream);
}

std::size_t read(void* buffer, std::size_t element_size, std::size_t count, PakFile* file) {
    if (!file || !buffer || element_size == 0 || count == 0) return 0;
    // size × count may not fit: the request is then simply "everything that is left".
    std::size_t wanted = count > std::numeric_limits<std::size_t>::max() / element_size
                             ? std::numeric_limits<std::size_t>::max()
                             : element_size * count;
    auto* out = static_cast<unsigned char*>(buffer);
    if (!file->in_pak) {
        if (!file->text_mode) return std::fread(buffer, element_size, count, file->stream);
        std::size_t n = 0;
        for (int c; n < wanted && (c = disk_get_char(file)) != EOF;) out[n++] = static_cast<unsigned char>(c);
        return n / element_size;
    }
    std::size_t left = static_cast<std::size_t>(file->size - file->position);
    std::size_t n = std::min(left, wanted);
    unscramble(out, file->data + file->position, n, left);
    file->position += static_cast<std::int32_t>(n);
    return n / element_size;
}

int get_char(PakFile* file) {
    if (!file) return -1;
    if (!file->in_pak) return disk_get_char(file);
    while (file->position < file->size) {
        int c = file->data[file->position++] ^ pak_scramble_byte;
        if (c != '\r') return c;
    }
    return -1;
}

int get_wide_char(PakFile* file) {
    if (!file) return 0xFFFF;
    if (!file->in_pak) {
        for (;;) {
            int low = std::fgetc(file->stream);
            if (low == EOF) return 0xFFFF;
            int high = std::fgetc(file->stream);
            if (high == EOF) return 0xFFFF;
            int unit = low | (high << 8);
            if (unit != '\r') return unit;
        }
    }
    while (file->size - file->position >= 2) {
        int low = file->data[file->position] ^ pak_scramble_byte;
        int high = file->data[file->position + 1] ^ pak_scramble_byte;
        file->position += 2;
        int unit = low | (high << 8);
        if (unit != '\r') return unit;
    }
    // A single byte left is no whole unit: it is consumed and the end reported.
    file->position = file->size;
    return 0xFFFF;
}

int unget_char(int character, PakFile* file) {
    if (!file) return -1;
    if (!file->in_pak) return std::ungetc(character, file->stream);
    if (file->position > 0) --file->position;
    return character;
}

char* get_line(char* buffer, int size, PakFile* file) {
    if (!file || !buffer || size < 1) return nullptr;
    if (!file->in_pak && !file->text_mode) return std::fgets(buffer, size, file->stream);
    if (file->in_pak && file->position >= file->size) return nullptr;
    int stored = 0;
    bool any = false;
    while (stored < size - 1) {
        int c;
        if (file->in_pak) {
            if (file->position >= file->size) break;
            c = file->data[file->position++] ^ pak_scramble_byte;
            if (c == '\r') continue;
        } else {
            c = disk_get_char(file);
            if (c == EOF) break;
        }
        any = true;
        buffer[stored++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    if (!file->in_pak && !any && size > 1) return nullptr;
    buffer[stored] = 0;
    return buffer;
}

int at_end(PakFile* file) {
    if (!file) return 1;
    return file->in_pak ? file->position >= file->size : std::feof(file->stream);
}

}  // namespace Fw::pak_file
