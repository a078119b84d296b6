#include <cstdio>
#include <typeinfo>

#include "kolta/exception.h"

// Stand-in until the "exception" log channel exists: the report goes to stderr.
namespace kolta {

void report_failure(const SourceLocation& where, const std::exception& e) {
    std::fprintf(stderr, "[exception] error: %s\n    %s\n    %s\n", typeid(e).name(),
                 location_text(where).c_str(), e.what());
}

void report_failure_unknown(const SourceLocation& where) {
    std::fprintf(stderr, "[exception] error: Unknown Exception: \n    %s...\n", location_text(where).c_str());
}

}  // namespace kolta
