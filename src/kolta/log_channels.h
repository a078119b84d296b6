#pragma once
// The core library's log channels. Each is made on first use and lives as long as the
// process. Other subsystems register their own channels beside their code.
#include "kolta/log.h"

namespace kolta::channels {

// The unnamed channels of the default log stream (default table, no "[name]" part).
LogChannel& error();
LogChannel& warning();
LogChannel& information();

// Failure reports before a throw.
LogChannel& exception();

// File, stream and registry failures; read failures; "file opened." at level 5.
LogChannel& io_error();
LogChannel& io_warning();
LogChannel& io_information();

LogChannel& assertion_error();
LogChannel& assertion_information();

}  // namespace kolta::channels
