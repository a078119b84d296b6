#pragma once
// A log stream of the test's own, writing to a file in the test's working folder, so
// that a test can point a channel at it and read back exactly what was logged.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kolta/log.h"

namespace kolta::testing {

class CapturedLog {
public:
    explicit CapturedLog(const std::string& name)
        : path_((std::filesystem::current_path() / name).string()),
          stream_(buffer_, path_, mode::out | mode::trunc) {
        std::filesystem::remove(path_);
        buffer_.set_debugger_echo(false);
    }

    LogStream& stream() { return stream_; }
    LogFileBuf& buffer() { return buffer_; }
    const std::string& path() const { return path_; }

    std::string text() const {
        std::ifstream file(path_, std::ios::binary);
        std::ostringstream out;
        out << file.rdbuf();
        return out.str();
    }

private:
    std::string path_;
    LogFileBuf buffer_;
    LogStream stream_;
};

// Points a channel at a captured log for the scope, then back at nothing (the channel
// fetches its usual stream again on the next entry when it has a getter).
class ChannelCapture {
public:
    ChannelCapture(LogChannel& channel, LogStream& stream) : channel_(channel) { channel_.set_sink(&stream); }
    ~ChannelCapture() { channel_.set_sink(nullptr); }

private:
    LogChannel& channel_;
};

}  // namespace kolta::testing
