#include "verdane/farm/sample_farm.h"

#include <unistd.h>

#include <memory>

#include "verdane/farm/farm.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/obstacle.h"
#include "verdane/farm/ridge.h"
#include "verdane/farm/sample_location.h"
#include "verdane/game/items/items.h"
#include "verdane/sample_data_dir.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"

namespace bench {

using namespace kolta::verdane;

SampleFarmData::SampleFarmData(const std::string& name)
    : folder_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
      previous_(std::filesystem::current_path()) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    std::filesystem::current_path(folder_);
    if (!write_sample_location(".", KOLTA_SAMPLE_DATA_DIR, error_)) {
        if (error_.empty()) error_ = "the sample farm could not be written";
        return;
    }
    kolta::fw::PropertyManagerSelecter::set_instance(&registry_);
    registry_.register_property_manager(kolta::fw::common_property_manager_id, "xml/farm_properties.xml");
    registry_.register_property_manager("bugs", "xml/bugs.xml");
    registry_.register_property_manager(sample_location, "xml/locations/location_1.xml");
    register_farm_classes();
    register_vegetation_classes();
}

SampleFarmData::~SampleFarmData() {
    if (error_.empty()) {
        registry_.unregister_property_manager(sample_location);
        registry_.unregister_property_manager("bugs");
        registry_.unregister_property_manager(kolta::fw::common_property_manager_id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
    }
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void grow_sample_farm(Farm& farm, int scale) {
    for (int i = 0; i < 20 * scale; ++i) {
        auto ridge = std::make_shared<Ridge>(PointI{40 + (i % 5) * 120, 100 + (i / 5 % 4) * 80}, SizeI{96, 60},
                                             std::make_shared<Obstacle>(PointI{}, SizeI{}), "", &farm);
        ridge->set_installed(true);
        farm.add_ridge(ridge);
        auto plant = std::make_shared<Vegetation>();
        plant->init_kind(i % 2 ? "daisy" : "tulip", sample_location);
        plant->create_functions();
        ridge->set_vegetation(plant);
        plant->set_ridge(ridge.get(), sample_location);
    }
    for (int i = 0; i < 30 * scale; ++i) farm.add_bug("beetle", {50 + (i % 6) * 150, 420 + (i / 6 % 5) * 60});
    for (int i = 0; i < 10 * scale; ++i) {
        farm.prizes()[farm.way_map().occupy_area({100 + i % 10 * 80, 600}, 20)] =
            std::make_shared<DroppedItem>("coins_small");
        farm.dropped_items()[farm.way_map().occupy_area({100 + i % 10 * 80, 700}, 10)] =
            std::make_shared<DroppedBugItem>("wing", sample_location);
    }
}

}  // namespace bench
