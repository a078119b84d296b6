#pragma once
// The program's version, build and revision texts, as the patches and the usage
// statistics compare and report them.

namespace kolta::fw {

// "2.036"
const char* app_version();
// "4330"
const char* app_build();
// "24730"
const char* app_revision();

}  // namespace kolta::fw
