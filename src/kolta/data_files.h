#pragma once
// What the core library needs of the pak file system: data files read whole by name,
// from the mounted archives first and then from the disk. The framework registers its
// pak interface here at start-up; until it does, files come from the disk alone
// ("\" or "/" separators, any letter case).
#include <optional>
#include <string>

namespace kolta {

class DataFileSource {
public:
    virtual ~DataFileSource() = default;
    virtual bool exists(const std::string& name) = 0;
    // The file's bytes, or nothing when it cannot be found or read.
    virtual std::optional<std::string> read(const std::string& name) = 0;
};

// The registered source, or the disk.
DataFileSource& data_files();
// Registers a source (not owned); nullptr goes back to the disk.
void set_data_files(DataFileSource* source);

// The plain disk, with the case-insensitive fall-back.
DataFileSource& disk_files();

}  // namespace kolta
