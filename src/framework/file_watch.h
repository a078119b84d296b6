#pragma once
// Watches one file's last-write time and calls back when it changes, so that edited
// data shows up without a restart.
#include <cstdint>
#include <functional>
#include <string>

namespace Fw {

class FileWatch {
public:
    FileWatch() = default;
    explicit FileWatch(std::function<void()> callback) : mCallback(std::move(callback)) {}

    void SetCallback(std::function<void()> callback) { mCallback = std::move(callback); }
    // Records the file's current write time (0 for a missing file or an empty name).
    void SetFileName(const std::string& file_name);
    const std::string& GetFileName() const { return mFileName; }
    std::uint64_t GetLastWriteTime() const { return mLastWriteTime; }
    // Reads the time again; on a change records it and calls back. True when it fired.
    bool Poll();

private:
    std::function<void()> mCallback;
    std::string mFileName;
    std::uint64_t mLastWriteTime = 0;
};

}  // namespace Fw
