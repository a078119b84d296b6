#pragma once
// The read-only file system over pak archives, through which every data file is read.
// A name found in a mounted archive is read from the archive's mapped view; any other
// name goes to the disk ("\" or "/" separators, any letter case). The operations mirror
// the C library's stream functions, so callers can switch between the two.
//
// One process-wide instance is published by GetPakInterface; the first interface that is
// constructed publishes itself there and becomes the data-file source of the core
// library (kolta::data_files). Interfaces built while another one is published stay
// private to their creator.
//
// Threads: mounting takes a writer lock and every look-up a reader lock, so patch
// archives may be mounted while loader threads read. An open file or search belongs to
// one thread at a time; a file keeps reading the data it was opened on even when a
// later archive replaces its entry.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kolta/data_files.h"
#include "platform/find_files.h"

struct PakFile;
struct PakSearch;

class PakInterfaceBase {
public:
    virtual ~PakInterfaceBase();

    // Wide names are not supported: always null.
    virtual PakFile* OpenWide(const wchar_t* name, const wchar_t* mode);
    // Modes "r", "rb" and "rt" (any case) look in the archives first; other modes and
    // names in no archive open the disk file. Null when neither has it.
    virtual PakFile* Open(std::string_view name, std::string_view mode) = 0;
    // Closes and frees the file; 0.
    virtual int Close(PakFile* file) = 0;
    // origin 0 start, 1 current, 2 end.
    virtual int Seek(PakFile* file, std::int32_t offset, int origin) = 0;
    virtual long Tell(PakFile* file) = 0;
    // Whole elements read.
    virtual std::size_t Read(void* buffer, std::size_t element_size, std::size_t count, PakFile* file) = 0;
    // 0..255, or -1 at the end; carriage returns are skipped.
    virtual int GetChar(PakFile* file) = 0;
    // A 16-bit little-endian unit, or 0xFFFF at the end; units equal to 13 are skipped.
    virtual int GetWideChar(PakFile* file) = 0;
    virtual int UngetChar(int character, PakFile* file) = 0;
    // Reads nothing; returns the buffer untouched.
    virtual wchar_t* GetWideLine(wchar_t* buffer, int size, PakFile* file);
    // At most size - 1 characters up to and including a line feed, zero-terminated;
    // null at the end or when size is below 1.
    virtual char* GetLine(char* buffer, int size, PakFile* file) = 0;
    virtual int AtEnd(PakFile* file) = 0;
    virtual bool FileExists(std::string_view name) = 0;
    virtual bool IsInPaks(std::string_view name) = 0;
    virtual bool IsInPaksAnyExtension(std::string_view name) = 0;
    // Archive results in key order, then the disk's. Null when neither has a match.
    virtual PakSearch* FindFirst(std::string_view pattern, platform::FindData* data) = 0;
    virtual bool FindNext(PakSearch* search, platform::FindData* data) = 0;
    virtual bool FindEnd(PakSearch* search) = 0;
};

class PakInterface : public PakInterfaceBase, public kolta::DataFileSource {
public:
    PakInterface();
    PakInterface(const PakInterface&) = delete;
    PakInterface& operator=(const PakInterface&) = delete;
    // Open files and searches must be closed first.
    ~PakInterface() override;

    // Maps the archive and enters its directory; later archives override earlier ones.
    // False when the file cannot be mapped, has a wrong magic or version, or is damaged
    // (MountError says why).
    [[nodiscard]] bool MountPak(const std::string& path);
    // Why the last MountPak failed; empty after a success. A damaged archive is also
    // reported on the error log channel.
    std::string MountError() const;
    // Forgets every mounted archive; names are then read from the disk. Open files and
    // searches must be closed first (tests that mounted the game's data).
    void UnmountAll();

    PakFile* Open(std::string_view name, std::string_view mode) override;
    int Close(PakFile* file) override;
    int Seek(PakFile* file, std::int32_t offset, int origin) override;
    long Tell(PakFile* file) override;
    std::size_t Read(void* buffer, std::size_t element_size, std::size_t count, PakFile* file) override;
    int GetChar(PakFile* file) override;
    int GetWideChar(PakFile* file) override;
    int UngetChar(int character, PakFile* file) override;
    char* GetLine(char* buffer, int size, PakFile* file) override;
    int AtEnd(PakFile* file) override;
    bool FileExists(std::string_view name) override;
    bool IsInPaks(std::string_view name) override;
    bool IsInPaksAnyExtension(std::string_view name) override;
    PakSearch* FindFirst(std::string_view pattern, platform::FindData* data) override;
    bool FindNext(PakSearch* search, platform::FindData* data) override;
    bool FindEnd(PakSearch* search) override;

    // The stored names of the entry table (as written in the archives, each mounted
    // archive's own file name among them), in key order: the byte order of the upper-cased
    // names. Empty when nothing was mounted.
    std::vector<std::string> StoredNames() const;

    // The archive entry's last-write file time; false when no mounted archive has the name.
    bool EntryTime(std::string_view name, std::uint64_t& time);

    // kolta::DataFileSource: whole files by name, archives first.
    bool exists(const std::string& name) override;
    std::optional<std::string> read(const std::string& name) override;
    std::unique_ptr<kolta::DataFileReader> open(const std::string& name) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The published interface, or null.
PakInterface* GetPakInterface();

// The process-wide interface: created and published on the first call (the start-up
// code calls it before anything reads data).
PakInterface& GlobalPakInterface();

// Tests that need the process without a published interface: takes the published one
// out of GetPakInterface and kolta::data_files and returns it (null when there is none),
// so that the next interface constructed publishes itself. RestorePublishedPakInterface
// hands it back once that one is gone.
PakInterface* WithdrawPublishedPakInterface();
void RestorePublishedPakInterface(PakInterface* paks);
