#pragma once
// The sample farm for the benchmarks that need its data: its files in a scratch folder of
// their own, made the current folder, and its common, "bugs" and location databases
// registered on them while the object lives; and a farm of that location grown by a scale.
#include <filesystem>
#include <string>

#include "properties/property_manager_selecter.h"

namespace kolta::verdane {
class Farm;
}

namespace bench {

class SampleFarmData {
public:
    // name: the scratch folder's, under the system's temporary folder.
    explicit SampleFarmData(const std::string& name);
    ~SampleFarmData();
    SampleFarmData(const SampleFarmData&) = delete;
    SampleFarmData& operator=(const SampleFarmData&) = delete;

    // Empty when the data is in place, else why not.
    const std::string& error() const { return error_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    std::string error_;
    kolta::fw::PropertyManagerSelecter registry_;
};

// Adds to a farm of the sample location scale times 20 ridges with a daisy or a tulip
// each, 30 beetles, 10 prizes and 10 dropped bug items: a busy day's field, scaled.
void grow_sample_farm(kolta::verdane::Farm& farm, int scale);

}  // namespace bench
