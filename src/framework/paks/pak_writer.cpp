#include "framework/paks/pak_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <system_error>

#include <zlib.h>

#include "framework/paks/pak_format.h"
#include "framework/paks/pak_names.h"
#include "platform/find_files.h"
#include "platform/text.h"

namespace Fw {
namespace {

class ScrambledOut {
public:
    explicit ScrambledOut(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {}
    bool good() const { return static_cast<bool>(out_); }

    void bytes(const void* data, std::size_t n) {
        const auto* in = static_cast<const unsigned char*>(data);
        if (summing_) crc_ = crc32_z(crc_, in, n);
        buffer_.resize(n);
        for (std::size_t i = 0; i < n; ++i) buffer_[i] = static_cast<char>(in[i] ^ pak_scramble_byte);
        out_.write(buffer_.data(), static_cast<std::streamsize>(n));
    }

    template <class T>
    void value(T v) {
        unsigned char raw[sizeof(T)];
        for (std::size_t i = 0; i < sizeof(T); ++i) raw[i] = static_cast<unsigned char>(v >> (8 * i));
        bytes(raw, sizeof(T));
    }

    // The check sum covers what is written until end_directory.
    void end_directory() { summing_ = false; }
    std::uint32_t directory_crc() const { return static_cast<std::uint32_t>(crc_); }

    bool close() {
        out_.close();
        return !out_.fail();
    }

private:
    std::ofstream out_;
    std::string buffer_;
    bool summing_ = true;
    uLong crc_ = crc32_z(0, nullptr, 0);
};

}  // namespace

bool WritePak(const std::string& path, const std::vector<PakWriterEntry>& entries, std::string& error) {
    std::vector<std::uint64_t> sizes;
    std::uint64_t total = 8 + 1 + pak_check_size;
    for (const PakWriterEntry& entry : entries) {
        if (entry.name.size() > 255) {
            error = "the name \"" + entry.name + "\" is longer than 255 bytes";
            return false;
        }
        std::uint64_t size = entry.data.size();
        if (!entry.source_path.empty()) {
            std::error_code failed;
            size = std::filesystem::file_size(entry.source_path, failed);
            if (failed) {
                error = "cannot read \"" + entry.source_path + "\": " + failed.message();
                return false;
            }
        }
        sizes.push_back(size);
        total += 2 + entry.name.size() + 4 + 8 + size;
    }
    if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        error = "the archive would be larger than 2 GB";
        return false;
    }

    std::string temporary = path + ".tmp";
    ScrambledOut out(temporary);
    if (!out.good()) {
        error = "cannot create \"" + temporary + "\"";
        return false;
    }
    out.value(pak_magic);
    out.value(pak_version);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        out.value(std::uint8_t{0});
        out.value(static_cast<std::uint8_t>(entries[i].name.size()));
        out.bytes(entries[i].name.data(), entries[i].name.size());
        out.value(static_cast<std::uint32_t>(sizes[i]));
        out.value(entries[i].time);
    }
    out.value(pak_end_of_directory);
    out.end_directory();
    std::string chunk(1 << 16, '\0');
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].source_path.empty()) {
            out.bytes(entries[i].data.data(), entries[i].data.size());
            continue;
        }
        std::ifstream in(entries[i].source_path, std::ios::binary);
        std::uint64_t left = sizes[i];
        while (in && left > 0) {
            auto n = static_cast<std::size_t>(std::min<std::uint64_t>(left, chunk.size()));
            in.read(chunk.data(), static_cast<std::streamsize>(n));
            out.bytes(chunk.data(), static_cast<std::size_t>(in.gcount()));
            left -= static_cast<std::uint64_t>(in.gcount());
        }
        if (left > 0) {
            error = "\"" + entries[i].source_path + "\" changed or could not be read while packing";
            std::filesystem::remove(temporary);
            return false;
        }
    }
    out.value(pak_check_magic);
    out.value(out.directory_crc());
    std::error_code failed;
    if (!out.close() || (std::filesystem::rename(temporary, path, failed), failed)) {
        error = "cannot write \"" + path + "\"";
        std::filesystem::remove(temporary, failed);
        return false;
    }
    return true;
}

bool CollectPakFolder(const std::string& folder, const std::function<bool(const std::string&)>& include,
                      std::vector<PakWriterEntry>& entries, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code failed;
    fs::recursive_directory_iterator it(folder, failed), end;
    if (failed) {
        error = "cannot list \"" + folder + "\": " + failed.message();
        return false;
    }
    std::vector<PakWriterEntry> found;
    for (; it != end; it.increment(failed)) {
        if (failed) break;
        if (!it->is_regular_file()) continue;
        std::string relative = it->path().lexically_relative(folder).generic_string();
        if (include && !include(relative)) continue;
        std::wstring wide = platform::utf8_to_wide(relative);
        std::string name;
        for (wchar_t c : wide) {
            unsigned char ansi = platform::wide_char_to_ansi(c);
            if (ansi == 0) {
                error = "the name \"" + relative + "\" has characters outside the ANSI code page";
                return false;
            }
            name.push_back(ansi == '/' ? '\\' : static_cast<char>(ansi));
        }
        PakWriterEntry entry;
        entry.name = name;
        entry.source_path = it->path().string();
        entry.time = platform::file_write_time(entry.source_path);
        found.push_back(std::move(entry));
    }
    if (failed) {
        error = "cannot list \"" + folder + "\": " + failed.message();
        return false;
    }
    std::sort(found.begin(), found.end(), [](const PakWriterEntry& a, const PakWriterEntry& b) {
        return PakKey(a.name) < PakKey(b.name);
    });
    entries.insert(entries.end(), found.begin(), found.end());
    return true;
}

void ClampPakTimes(std::vector<PakWriterEntry>& entries, std::uint64_t latest) {
    for (PakWriterEntry& entry : entries) entry.time = std::min(entry.time, latest);
}

}  // namespace Fw
