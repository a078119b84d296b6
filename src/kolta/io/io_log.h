#pragma once
// The log lines of the stream layer, in one place: they go to the "kolta.io" warning and
// error channels and to the unnamed error channel. A test or a fuzz target may catch
// them instead through set_io_log_sink.
#include <string>

namespace kolta::io {

enum class IoLogKind { error, warning, unnamed_error };

void io_log(IoLogKind kind, const std::string& text);

using IoLogSink = void (*)(IoLogKind kind, const std::string& text);
// Replaces the output (nullptr restores the log channels); returns the previous sink.
IoLogSink set_io_log_sink(IoLogSink sink);

}  // namespace kolta::io
