#pragma once
// Start-up registrations of the core library.
//
// Our libraries are static: a registration made by a static initialiser in a file that
// nothing references is silently dropped by the linker. So no library registers anything
// from a static initialiser. Each library with start-up registrations (configuration
// keys, class factories, resource loaders, log channels, saved class names) makes them
// in one register_<library>() function declared in its registrations.h; the game's
// start-up calls them all through kolta::verdane::register_libraries (src/verdane/
// registrations.h), lowest library first, and a test calls the one it needs. Each call
// may be repeated: registrations are made once.
namespace kolta {

// The table of configuration keys, the core log channels (those of the subsystem log
// files included), the leak report's tracking and the HTTP library's start-up.
void register_kolta();

}  // namespace kolta
