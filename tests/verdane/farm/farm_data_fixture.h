#pragma once
// A scratch folder with the common, "bugs" and location databases registered on files
// the test writes (or on the sample location).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "verdane/farm/fakes.h"
#include "verdane/farm/sample_location.h"
#include "verdane/sample_data_dir.h"

namespace farm_fakes {

class FarmDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::absolute(std::string("scratch_farm_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        kolta::fw::PropertyManagerSelecter::set_instance(&registry);
        clear_location_xml();
    }
    void TearDown() override {
        clear_location_xml();
        for (const auto& id : ids_) registry.unregister_property_manager(id);
        kolta::fw::PropertyManagerSelecter::set_instance(nullptr);
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    static void write_file(const std::string& name, const std::string& text) {
        const std::filesystem::path path(name);
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void register_database(const std::string& id, const std::string& file) {
        registry.register_property_manager(id, file);
        ids_.push_back(id);
    }
    // The common database and the location's from texts (each a whole "<root>...</root>").
    void use_databases(const std::string& common, const std::string& location_file = "<root/>",
                       const std::string& location = "loc") {
        write_file("common.xml", common);
        write_file("xml/locations/" + location + ".xml", location_file);
        register_database(kolta::fw::common_property_manager_id, "common.xml");
        register_database(location, "xml/locations/" + location + ".xml");
    }

    // The sample farm: its files written into the scratch folder, its common, "bugs" and
    // location databases registered on them.
    void use_sample_farm() {
        std::string error;
        ASSERT_TRUE(kolta::verdane::write_sample_location(".", KOLTA_SAMPLE_DATA_DIR, error)) << error;
        register_database(kolta::fw::common_property_manager_id, "xml/farm_properties.xml");
        register_database("bugs", "xml/bugs.xml");
        register_database(kolta::verdane::sample_location, "xml/locations/location_1.xml");
    }

    kolta::fw::PropertyManagerSelecter registry;

private:
    std::filesystem::path folder_;
    std::filesystem::path previous_;
    std::vector<std::string> ids_;
};

}  // namespace farm_fakes
