#include "framework/file_watch.h"

#include "kolta/file_helpers.h"

namespace Fw {

void FileWatch::SetFileName(const std::string& file_name) {
    mFileName = file_name;
    mLastWriteTime = file_name.empty() ? 0 : kolta::file_write_time(file_name);
}

bool FileWatch::Poll() {
    if (mFileName.empty()) return false;
    std::uint64_t now = kolta::file_write_time(mFileName);
    if (now == mLastWriteTime) return false;
    mLastWriteTime = now;
    if (mCallback) mCallback();
    return true;
}

}  // namespace Fw
