#pragma once
// A test farm "loc" from a kinds database, with one ridge (ridge_1 of the database) to
// plant on, a recording host and a fake game; plants saved and read back whole.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "kolta/crt_rand.h"
#include "kolta/io/ptr_io.h"
#include "verdane/farm/farm_classes.h"
#include "verdane/farm/farm_data_fixture.h"
#include "verdane/vegetation/fakes.h"
#include "verdane/vegetation/vegetation.h"
#include "verdane/vegetation/vegetation_function.h"

namespace vegetation_fakes {

// A plant of the kind of farm "loc", its functions made, planted on the ridge.
inline std::shared_ptr<Vegetation> plant_on(Ridge& ridge, const std::string& kind) {
    auto p = std::make_shared<Vegetation>();
    p->init_kind(kind, "loc");
    p->create_functions();
    ridge.set_vegetation(p);
    p->set_ridge(&ridge, "loc");
    return p;
}

class PlantTest : public farm_fakes::FarmDataTest {
protected:
    // The common database's text, the seed of the random numbers and the ridge's size.
    void set_up(const std::string& kinds, unsigned seed, const SizeI& ridge_size) {
        FarmDataTest::SetUp();
        register_farm_classes();
        register_vegetation_classes();
        kolta::crt_srand(seed);
        use_databases(kinds);
        farm = std::make_unique<Farm>(&game, "loc");
        game.farm = farm.get();
        ridge = std::make_shared<Ridge>(PointI{0, 0}, ridge_size, std::make_shared<Obstacle>(PointI{}, ridge_size),
                                        "root/locations/loc/farm/ridges/ridge_1", farm.get());
    }
    std::shared_ptr<Vegetation> plant(const std::string& kind) { return plant_on(*ridge, kind); }
    static std::string saved(const std::shared_ptr<Vegetation>& p) {
        std::stringbuf buffer;
        kolta::io::OStream out(&buffer);
        out.write_header();
        out << p;
        return buffer.str();
    }
    static std::shared_ptr<Vegetation> loaded(const std::string& bytes) {
        std::stringbuf buffer(bytes);
        kolta::io::IStream in(&buffer);
        in.read_header();
        std::shared_ptr<Vegetation> p;
        in >> p;
        EXPECT_TRUE(in.ok());
        return p;
    }
    template <class T>
    static T* behaviour(const std::shared_ptr<Vegetation>& p) {
        for (const auto& b : p->behaviours())
            if (auto* found = dynamic_cast<T*>(b.get())) return found;
        return nullptr;
    }

    RecordingHost host;
    farm_fakes::FakeGame game;
    std::unique_ptr<Farm> farm;
    std::shared_ptr<Ridge> ridge;
};

}  // namespace vegetation_fakes
