#pragma once
// A scratch folder of the fuzzer's own under the temporary folder, removed at exit.
#include <filesystem>
#include <string>

#include "platform/named_blocks.h"
#include "platform/paths.h"

namespace fuzz {

struct ScratchFolder {
    explicit ScratchFolder(const std::string& name)
        : path(platform::temp_directory() + "/" + name + "_" + std::to_string(platform::current_process_id())) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace fuzz
