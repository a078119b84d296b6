#include "framework/paks/pak_interface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <vector>

#include <zlib.h>

#include "framework/paks/pak_file.h"
#include "framework/paks/pak_format.h"
#include "framework/paks/pak_names.h"
#include "kolta/log_channels.h"
#include "platform/file_mapping.h"
#include "platform/named_blocks.h"
#include "platform/paths.h"

struct PakSearch {
    platform::DiskSearch* disk = nullptr;
    bool disk_started = false;
    bool archive_started = false;
    std::string last_key;
    std::string pattern;
    std::set<std::string> folders;
};

namespace {

struct MountedPak {
    platform::MappedFile view;
};

struct PakEntry {
    const MountedPak* pak = nullptr;
    std::string name;
    std::uint64_t time = 0;
    std::int32_t offset = 0;
    std::int32_t size = 0;
};

// One directory record as read, before it is entered.
struct Record {
    std::string name;
    std::uint32_t size = 0;
    std::uint64_t time = 0;
    std::uint64_t position = 0;  // from the start of the data area
};

// Reads unscrambled little-endian values from a mapped archive.
class DirectoryReader {
public:
    DirectoryReader(const unsigned char* data, std::uint64_t size) : data_(data), size_(size) {}

    std::uint64_t position() const { return position_; }
    bool at_end() const { return position_ >= size_; }

    bool bytes(void* out, std::size_t n) {
        if (size_ - position_ < n) return false;
        auto* to = static_cast<unsigned char*>(out);
        for (std::size_t i = 0; i < n; ++i) to[i] = data_[position_ + i] ^ Fw::pak_scramble_byte;
        position_ += n;
        return true;
    }

    template <class T>
    bool value(T& out) {
        unsigned char raw[sizeof(T)];
        if (!bytes(raw, sizeof(T))) return false;
        out = 0;
        for (std::size_t i = sizeof(T); i-- > 0;) out = static_cast<T>((out << 8) | raw[i]);
        return true;
    }

private:
    const unsigned char* data_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
};

// Why a directory record cannot be trusted; empty when it can. The writer sets no flag
// but the end mark and writes no name with control characters.
std::string record_damage(std::uint8_t flags, const Record& record, std::size_t index) {
    const std::string where = "the directory record " + std::to_string(index + 1);
    if (flags != 0) return where + " has unknown flags " + std::to_string(flags);
    if (record.name.empty()) return where + " has no name";
    for (char c : record.name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return where + " has a control character in its name";
    return std::string();
}

// The entries' data follow the directory back to back, then the directory check or
// nothing: any other total means a damaged size, length or flag byte. The check sum
// finds damaged names and times.
std::string data_damage(const unsigned char* data, std::uint64_t data_start, std::uint64_t entries_bytes,
                        std::uint64_t file_size) {
    const std::uint64_t after = file_size - data_start;
    if (after == entries_bytes) return std::string();
    if (after != entries_bytes + Fw::pak_check_size) {
        return "its entries hold " + std::to_string(entries_bytes) + " bytes, but " + std::to_string(after) +
               " bytes follow the directory";
    }
    DirectoryReader trailer(data + file_size - Fw::pak_check_size, Fw::pak_check_size);
    std::uint32_t magic = 0, stored = 0;
    if (!trailer.value(magic) || magic != Fw::pak_check_magic || !trailer.value(stored))
        return "its directory check is unreadable";
    uLong crc = crc32_z(0, nullptr, 0);
    unsigned char chunk[4096];
    for (std::uint64_t at = 0; at < data_start;) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof(chunk), data_start - at));
        for (std::size_t i = 0; i < n; ++i) chunk[i] = data[at + i] ^ Fw::pak_scramble_byte;
        crc = crc32_z(crc, chunk, n);
        at += n;
    }
    if (static_cast<std::uint32_t>(crc) != stored) return "its directory fails its check sum";
    return std::string();
}

std::string archive_own_name(const std::string& path) {
    std::string name = path.substr(path.rfind('/') + 1);
    return name.substr(name.rfind('\\') + 1);
}

void copy_name(char (&to)[260], const std::string& text) {
    std::size_t n = std::min(text.size(), sizeof(to) - 1);
    std::memcpy(to, text.data(), n);
    to[n] = 0;
}

std::atomic_ref<PakInterface*> shared_slot() {
    // The block keeps a whole pointer, not the 32 bits of the system it was written for.
    static void* block = platform::named_block(
        "gPakInterfaceP_" + std::to_string(platform::current_process_id()), sizeof(PakInterface*));
    return std::atomic_ref<PakInterface*>(*static_cast<PakInterface**>(block));
}

}  // namespace

struct PakInterface::Impl {
    mutable std::shared_mutex lock;
    std::vector<std::unique_ptr<MountedPak>> paks;
    std::map<std::string, PakEntry> entries;
    std::string mount_error;
    bool published = false;

    std::string normalize(std::string_view name) const {
        return Fw::NormalizePakName(name, Fw::IsAbsolutePakName(name) ? platform::current_directory()
                                                                       : std::string());
    }

    bool has_key(const std::string& key) const {
        std::shared_lock guard(lock);
        return entries.count(key) != 0;
    }

    // Fills data with the next archive result of the search; false when there is none.
    bool archive_step(PakSearch& search, platform::FindData& data) const;
};

bool PakInterface::Impl::archive_step(PakSearch& search, platform::FindData& data) const {
    std::size_t star = search.pattern.find('*');
    if (star == std::string::npos) return false;
    std::string_view prefix(search.pattern.data(), star);
    std::string_view tail = std::string_view(search.pattern).substr(star + 1);
    std::size_t name_start = prefix.rfind('\\');
    std::string_view name_prefix = prefix.substr(name_start == std::string_view::npos ? 0 : name_start + 1);

    std::shared_lock guard(lock);
    auto it = entries.begin();
    if (search.archive_started) {
        it = entries.find(search.last_key);
        if (it == entries.end()) return false;
        ++it;
    }
    for (; it != entries.end(); ++it) {
        const std::string& key = it->first;
        if (key.compare(0, prefix.size(), prefix) != 0 || key.size() < prefix.size()) continue;
        std::string rest = key.substr(prefix.size());
        bool folder = false;
        if (std::size_t separator = rest.find('\\'); separator != std::string::npos) {
            std::string sub = rest.substr(0, separator);
            if (!search.folders.insert(sub).second) continue;
            rest = sub;
            folder = true;
        }
        if (!tail.empty() && tail != ".*" && rest.find(tail) == std::string::npos) continue;

        const PakEntry& entry = it->second;
        data = platform::FindData{};
        data.attributes = folder ? platform::file_attribute_directory : 0;
        data.creation_time = data.last_access_time = data.last_write_time = entry.time;
        data.file_size_low = static_cast<std::uint32_t>(entry.size);
        copy_name(data.file_name, std::string(name_prefix) + rest);
        search.last_key = key;
        search.archive_started = true;
        return true;
    }
    return false;
}

PakInterfaceBase::~PakInterfaceBase() = default;

PakFile* PakInterfaceBase::OpenWide(const wchar_t*, const wchar_t*) { return nullptr; }

wchar_t* PakInterfaceBase::GetWideLine(wchar_t* buffer, int, PakFile*) { return buffer; }

PakInterface* GetPakInterface() { return shared_slot().load(); }

PakInterface& GlobalPakInterface() {
    static PakInterface* global = new PakInterface;
    return *global;
}

PakInterface* WithdrawPublishedPakInterface() {
    PakInterface* published = shared_slot().exchange(nullptr);
    if (published && &kolta::data_files() == published) kolta::set_data_files(nullptr);
    return published;
}

void RestorePublishedPakInterface(PakInterface* paks) {
    if (!paks) return;
    PakInterface* expected = nullptr;
    if (shared_slot().compare_exchange_strong(expected, paks)) kolta::set_data_files(paks);
}

PakInterface::PakInterface() : impl_(std::make_unique<Impl>()) {
    PakInterface* expected = nullptr;
    if (shared_slot().compare_exchange_strong(expected, this)) {
        impl_->published = true;
        kolta::set_data_files(this);
    }
}

PakInterface::~PakInterface() {
    if (impl_->published) {
        PakInterface* expected = this;
        shared_slot().compare_exchange_strong(expected, nullptr);
        if (&kolta::data_files() == this) kolta::set_data_files(nullptr);
    }
}

void PakInterface::UnmountAll() {
    std::unique_lock guard(impl_->lock);
    impl_->entries.clear();
    impl_->paks.clear();
    impl_->mount_error.clear();
}

std::string PakInterface::MountError() const {
    std::shared_lock guard(impl_->lock);
    return impl_->mount_error;
}

bool PakInterface::MountPak(const std::string& path) {
    auto fail = [this](std::string text) {
        std::unique_lock guard(impl_->lock);
        impl_->mount_error = std::move(text);
        return false;
    };
    auto pak = std::make_unique<MountedPak>();
    if (!pak->view.open(path)) return fail("cannot open the archive \"" + path + "\"");
    const std::uint64_t file_size = pak->view.size();
    // Entry offsets and sizes are 32-bit signed.
    if (file_size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return fail("the archive \"" + path + "\" is larger than 2 GB");
    }

    DirectoryReader reader(pak->view.data(), file_size);
    std::uint32_t magic = 0, version = 0;
    bool header_ok = reader.value(magic) && magic == Fw::pak_magic && reader.value(version) &&
                     version == Fw::pak_version;

    std::vector<Record> records;
    std::uint64_t data_start = file_size;
    std::string damage;
    if (header_ok) {
        std::uint64_t running = 0;
        std::uint8_t flags = 0;
        while (reader.value(flags)) {
            if (flags & Fw::pak_end_of_directory) break;
            Record record;
            std::uint8_t length = 0;
            record.name.resize(255);
            if (!reader.value(length) || !reader.bytes(record.name.data(), length) ||
                !reader.value(record.size) || !reader.value(record.time)) {
                damage = "its directory ends inside a record";
                break;
            }
            record.name.resize(length);
            damage = record_damage(flags, record, records.size());
            if (!damage.empty()) break;
            record.position = running;
            running += record.size;
            records.push_back(std::move(record));
        }
        data_start = reader.position();
        // A hostile or truncated archive must not make reads run past the mapped view.
        for (const Record& record : records) {
            if (!damage.empty()) break;
            std::uint64_t offset = data_start + record.position;
            if (offset > file_size || record.size > file_size - offset) {
                damage = "the entry \"" + record.name + "\" lies beyond the end of the file";
            }
        }
        if (damage.empty()) damage = data_damage(pak->view.data(), data_start, running, file_size);
    }
    if (!damage.empty()) {
        std::string text = "the archive \"" + path + "\" is damaged: " + damage;
        kolta::channels::error().stream() << "Pak archive refused: " << text << '\n';
        return fail(text);
    }

    std::unique_lock guard(impl_->lock);
    const MountedPak* mounted = pak.get();
    impl_->paks.push_back(std::move(pak));
    std::string own_name = archive_own_name(path);
    PakEntry& own = impl_->entries[Fw::PakKey(own_name)];
    own = PakEntry{mounted, own_name, 0, 0, static_cast<std::int32_t>(file_size)};
    if (!header_ok) {
        impl_->mount_error = "\"" + path + "\" is not a pak archive of a known version";
        return false;
    }
    for (Record& record : records) {
        PakEntry& entry = impl_->entries[Fw::PakKey(record.name)];
        entry = PakEntry{mounted, std::move(record.name), record.time,
                         static_cast<std::int32_t>(data_start + record.position),
                         static_cast<std::int32_t>(record.size)};
    }
    impl_->mount_error.clear();
    return true;
}

std::vector<std::string> PakInterface::StoredNames() const {
    std::shared_lock guard(impl_->lock);
    std::vector<std::string> names;
    names.reserve(impl_->entries.size());
    for (const auto& [key, entry] : impl_->entries) names.push_back(entry.name);
    return names;
}

PakFile* PakInterface::Open(std::string_view name, std::string_view mode) {
    if (Fw::pak_file::is_read_mode(mode)) {
        std::string key = impl_->normalize(name);
        std::shared_lock guard(impl_->lock);
        auto it = impl_->entries.find(key);
        if (it != impl_->entries.end()) {
            const PakEntry& entry = it->second;
            return Fw::pak_file::open_entry(entry.pak->view.data() + entry.offset, entry.size);
        }
    }
    return Fw::pak_file::open_disk(name, mode);
}

int PakInterface::Close(PakFile* file) { return Fw::pak_file::close(file); }

int PakInterface::Seek(PakFile* file, std::int32_t offset, int origin) {
    return Fw::pak_file::seek(file, offset, origin);
}

long PakInterface::Tell(PakFile* file) { return Fw::pak_file::tell(file); }

std::size_t PakInterface::Read(void* buffer, std::size_t element_size, std::size_t count, PakFile* file) {
    return Fw::pak_file::read(buffer, element_size, count, file);
}

int PakInterface::GetChar(PakFile* file) { return Fw::pak_file::get_char(file); }

int PakInterface::GetWideChar(PakFile* file) { return Fw::pak_file::get_wide_char(file); }

int PakInterface::UngetChar(int character, PakFile* file) { return Fw::pak_file::unget_char(character, file); }

char* PakInterface::GetLine(char* buffer, int size, PakFile* file) {
    return Fw::pak_file::get_line(buffer, size, file);
}

int PakInterface::AtEnd(PakFile* file) { return Fw::pak_file::at_end(file); }

bool PakInterface::FileExists(std::string_view name) {
    if (impl_->has_key(impl_->normalize(name))) return true;
    return platform::resolve_case_insensitive(name).has_value();
}

bool PakInterface::IsInPaks(std::string_view name) { return impl_->has_key(impl_->normalize(name)); }

bool PakInterface::EntryTime(std::string_view name, std::uint64_t& time) {
    const std::string key = impl_->normalize(name);
    std::shared_lock guard(impl_->lock);
    auto it = impl_->entries.find(key);
    if (it == impl_->entries.end()) return false;
    time = it->second.time;
    return true;
}

bool PakInterface::IsInPaksAnyExtension(std::string_view name) {
    std::string stem = impl_->normalize(Fw::DropExtension(name));
    std::shared_lock guard(impl_->lock);
    // Every key that starts with the stem is looked at, not only the first: "BG-2.PNG"
    // sorts before "BG.PNG" and must not hide it.
    for (auto it = impl_->entries.lower_bound(stem);
         it != impl_->entries.end() && it->first.compare(0, stem.size(), stem) == 0; ++it) {
        if (Fw::DropExtension(it->first) == stem) return true;
    }
    return false;
}

PakSearch* PakInterface::FindFirst(std::string_view pattern, platform::FindData* data) {
    if (!data) return nullptr;
    auto* search = new PakSearch;
    search->pattern = impl_->normalize(pattern);
    if (impl_->archive_step(*search, *data)) return search;
    search->disk = platform::find_first_file(search->pattern, *data);
    search->disk_started = search->disk != nullptr;
    if (!search->disk_started) {
        delete search;
        return nullptr;
    }
    return search;
}

bool PakInterface::FindNext(PakSearch* search, platform::FindData* data) {
    if (!search || !data) return false;
    if (search->disk_started) return platform::find_next_file(search->disk, *data);
    if (impl_->archive_step(*search, *data)) return true;
    search->disk = platform::find_first_file(search->pattern, *data);
    search->disk_started = search->disk != nullptr;
    return search->disk_started;
}

bool PakInterface::FindEnd(PakSearch* search) {
    if (search) {
        if (search->disk) platform::find_close(search->disk);
        delete search;
    }
    return true;
}

bool PakInterface::exists(const std::string& name) { return FileExists(name); }

namespace {

// An open entry or disk file handed out in pieces; archive bytes are unscrambled from
// the mapping straight into the reader's buffer.
class PakDataReader : public kolta::DataFileReader {
public:
    explicit PakDataReader(PakFile* file) : file_(file) {}
    ~PakDataReader() override { Fw::pak_file::close(file_); }
    std::size_t read(void* out, std::size_t n) override { return Fw::pak_file::read(out, 1, n, file_); }
    bool failed() const override { return !file_->in_pak && std::ferror(file_->stream); }

private:
    PakFile* file_;
};

}  // namespace

std::unique_ptr<kolta::DataFileReader> PakInterface::open(const std::string& name) {
    PakFile* file = Open(name, "rb");
    if (!file) return nullptr;
    return std::make_unique<PakDataReader>(file);
}

std::optional<std::string> PakInterface::read(const std::string& name) {
    PakFile* file = Open(name, "rb");
    if (!file) return std::nullopt;
    std::string bytes;
    if (file->in_pak) {
        // The size is known: one pass from the mapping into the result.
        bytes.resize(static_cast<std::size_t>(file->size));
        bytes.resize(Read(bytes.data(), 1, bytes.size(), file));
        Close(file);
        return bytes;
    }
    if (std::fseek(file->stream, 0, SEEK_END) == 0) {
        const long size = std::ftell(file->stream);
        if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
        std::fseek(file->stream, 0, SEEK_SET);
    }
    char chunk[16384];
    bool failed = false;
    for (;;) {
        std::size_t n = Read(chunk, 1, sizeof(chunk), file);
        bytes.append(chunk, n);
        if (n < sizeof(chunk)) {
            failed = std::ferror(file->stream);
            break;
        }
    }
    Close(file);
    if (failed) return std::nullopt;
    return bytes;
}
