#pragma once
// The sample farm's plant and product pictures: a 3-D animation per plant kind (a
// textured stalk with its "pivot_point" at the foot and its product node "node_01" in the
// crown), one per product kind, and the tulip's pour mask, written with our own writers.
#include <memory>
#include <string>

#include "kolta/fw/a3d/animation.h"

namespace kolta::verdane {

// A textured rectangle of width × height pixels standing on its origin (x to the right, y
// up), textured with the picture named texture: the sample animations' building block.
std::shared_ptr<fw::a3d::Object> make_standing_quad(const std::string& name, float width, float height,
                                                    const std::string& texture);

// A plant's animation: width × height pixels standing on its origin, its texture named
// texture, its pivot at the foot and "node_01" near the top.
std::unique_ptr<fw::a3d::Animation> make_sample_plant_animation(float width, float height, const std::string& texture);

// The script "scripts/sprinkle.lua": the behaviour "sprinkle" of the sample's sprinkler.
const char* sample_sprinkle_script();

// The daisy's and the bud's pour masks: their pictures as the field draws them (90 and 70
// pixels high).
constexpr int kDaisyMaskWidth = 45, kDaisyMaskHeight = 90;
constexpr int kBudMaskWidth = 35, kBudMaskHeight = 70;

// Writes "data/vegetations_a3d/<kind>/<kind>.a3d" for daisy, tulip, bud and the special plants
// (rainlily, snapweed, fern, honeysuckle, sprinkler) with the snapweed's heads, the rain
// lily's level and the sprinkler's spray, the bubble "data/think_a3d/think.a3d", the
// effects "data/effects/vegetation/<effect>_take.a3d" and "_lose.a3d" (defence,
// hydro_veg_near, without_water), "scripts/sprinkle.lua",
// "data/products_a3d/<kind>/<kind>.a3d" for apple, pear and plum, their textures, and
// "data/vegetations/masks/tulip.png" (4 × 4: the left half alpha 249, the right half 250),
// "data/vegetations/masks/daisy.png" and "bud.png" (their silhouettes as the field draws them),
// the aura animation "data/aura_a3d/aura_1/aura_1.a3d" and the hearts' picture
// "data/progresses/heart.png" below folder; false with a message when a file cannot be written.
bool write_sample_plants(const std::string& folder, std::string& error);

}  // namespace kolta::verdane
