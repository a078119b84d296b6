#pragma once
// Property names are few and repeat in every set: each distinct name is kept once for the
// life of the process, and properties refer to it. Safe to call from any thread.
#include <string>
#include <string_view>

namespace kolta::properties {

// The one copy of the name; the reference stays valid for the life of the process.
const std::string& shared_property_name(std::string_view name);

}  // namespace kolta::properties
