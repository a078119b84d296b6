#include "verdane/farm/sample_location.h"

#include <filesystem>

#include "verdane/bouquets/sample_bouquets.h"
#include "verdane/farm/sample_bugs.h"
#include "verdane/farm/sample_helper.h"
#include "verdane/farm/sample_plants.h"
#include "verdane/shop/sample_buildings.h"

namespace kolta::verdane {

namespace {

// The farm's own files are the game's data: copied from its data folder.
bool copy_data_file(const std::string& name, const std::filesystem::path& data, const std::filesystem::path& root,
                    std::string& error) {
    const std::filesystem::path from = data / name;
    const std::filesystem::path to = root / name;
    std::error_code code;
    std::filesystem::create_directories(to.parent_path(), code);
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, code);
    if (code) {
        error = "cannot copy " + from.string() + " to " + to.string() + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace

bool write_sample_location(const std::string& folder, const std::string& data_folder, std::string& error) {
    const std::filesystem::path root(folder);
    const std::filesystem::path data(data_folder);
    return copy_data_file("xml/locations/location_1.xml", data, root, error) &&
           copy_data_file("xml/farm_properties.xml", data, root, error) &&
           copy_data_file("xml/bugs.xml", data, root, error) && write_sample_farm_art(folder, error);
}

bool write_sample_farm_art(const std::string& folder, std::string& error) {
    return write_sample_plants(folder, error) && write_sample_helper(folder, error) &&
           write_sample_bugs(folder, error) && write_sample_buildings(folder, error) &&
           write_sample_bouquets(folder, error);
}

}  // namespace kolta::verdane
