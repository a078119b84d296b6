#pragma once
// The game's start-up registrations: every library's register_<library>() (see
// kolta/registrations.h for the rule), lowest library first. A new library with
// start-up registrations adds its call here.
namespace kolta::verdane {

void register_libraries();

}  // namespace kolta::verdane
