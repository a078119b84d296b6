#include <exception>

#include "kolta/exception.h"
#include "kolta/log_channels.h"

namespace kolta {

void report_failure(const SourceLocation& where, const std::exception& e) {
    LogEntry entry = channels::exception().stream();
    if (!entry) return;
    entry << exception_type_name(e) << '\n'
          << "    " << location_text(where) << '\n'
          << "    " << e.what() << '\n';
}

void report_failure_unknown(const SourceLocation& where) {
    channels::exception().stream() << "Unknown Exception: " << "    " << location_text(where) << "...\n";
}

}  // namespace kolta
