#include "kolta/io/io_log.h"

#include <cstdio>

namespace kolta::io {

namespace {

void stderr_sink(IoLogKind kind, const std::string& text) {
    const char* prefix = kind == IoLogKind::warning ? "[kolta.io] warning: "
                         : kind == IoLogKind::error ? "[kolta.io] error: "
                                                    : "[] error: ";
    std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

IoLogSink current_sink = nullptr;

}  // namespace

void io_log(IoLogKind kind, const std::string& text) {
    (current_sink ? current_sink : stderr_sink)(kind, text);
}

IoLogSink set_io_log_sink(IoLogSink sink) {
    IoLogSink previous = current_sink;
    current_sink = sink;
    return previous;
}

}  // namespace kolta::io
