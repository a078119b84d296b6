#pragma once
// The property files the farm game registers at start-up: six per location of
// "xml/init_locations.xml" (in the locations' order), then the fixed ones from "bugs"
// to "how_to_play", and the editor's in design mode. Main thread only.
#include <set>
#include <string>
#include <vector>

namespace kolta::verdane {

struct PropertyFile {
    std::string id;
    std::string file;
};

std::vector<PropertyFile> startup_property_files(const std::set<std::string>& locations, const std::string& language,
                                                 bool design_mode);
// Starts reading them on a thread, for the registration below to take.
void preload_startup_property_files(const std::set<std::string>& locations, const std::string& language,
                                    bool design_mode);
// Registers them with the process's property managers; the ids in order.
std::vector<std::string> register_startup_property_files(const std::set<std::string>& locations,
                                                         const std::string& language, bool design_mode);

}  // namespace kolta::verdane
