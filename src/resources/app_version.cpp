#include "resources/app_version.h"

namespace kolta::fw {

const char* app_version() { return "2.036"; }
const char* app_build() { return "4330"; }
const char* app_revision() { return "24730"; }

}  // namespace kolta::fw
