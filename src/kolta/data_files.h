#pragma once
// What the core library needs of the pak file system: data files read whole by name,
// from the mounted archives first and then from the disk. The framework registers its
// pak interface here at start-up; until it does, files come from the disk alone
// ("\" or "/" separators, any letter case).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kolta {

// An open data file read front to back in pieces, for decoders that take their input a
// little at a time and need no copy of the whole file.
class DataFileReader {
public:
    virtual ~DataFileReader() = default;
    // Copies up to n bytes to out; fewer only at the end of the file or on an error.
    virtual std::size_t read(void* out, std::size_t n) = 0;
    // True after a read failed for another reason than the end of the file.
    virtual bool failed() const { return false; }
};

class DataFileSource {
public:
    virtual ~DataFileSource() = default;
    virtual bool exists(const std::string& name) = 0;
    // The file's bytes, or nothing when it cannot be found or read.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // The file opened for reading in pieces, or null when it cannot be found. Sources
    // that only read whole files hand out a reader over the whole bytes.
    virtual std::unique_ptr<DataFileReader> open(const std::string& name);
};

// The registered source, or the disk.
DataFileSource& data_files();
// Registers a source (not owned); nullptr goes back to the disk.
void set_data_files(DataFileSource* source);

// The plain disk, with the case-insensitive fall-back.
DataFileSource& disk_files();

}  // namespace kolta
