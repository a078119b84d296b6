#include "kolta/io/io_log.h"

#include "kolta/log_channels.h"

namespace kolta::io {

namespace {

IoLogSink current_sink = nullptr;

void channel_sink(IoLogKind kind, const std::string& text) {
    const LogChannel& channel = kind == IoLogKind::warning ? channels::io_warning()
                                : kind == IoLogKind::error ? channels::io_error()
                                                           : channels::error();
    log_message(channel, text);
}

}  // namespace

void io_log(IoLogKind kind, const std::string& text) {
    (current_sink ? current_sink : channel_sink)(kind, text);
}

IoLogSink set_io_log_sink(IoLogSink sink) {
    IoLogSink previous = current_sink;
    current_sink = sink;
    return previous;
}

}  // namespace kolta::io
