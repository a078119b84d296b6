#pragma once
// Serves the fuzz input as the one data file "input", so the loaders read it through
// the same data-file source as real files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kolta/data_files.h"

namespace fuzz {

class MemoryFile : public kolta::DataFileSource {
public:
    MemoryFile(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {
        kolta::set_data_files(this);
    }
    ~MemoryFile() override { kolta::set_data_files(nullptr); }
    bool exists(const std::string& name) override { return name == "input"; }
    std::optional<std::string> read(const std::string& name) override {
        if (name != "input") return std::nullopt;
        return bytes_;
    }

private:
    std::string bytes_;
};

}  // namespace fuzz
