#include "verdane/farm/sample_plants.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "framework/image_files/image_lib.h"
#include "kolta/fw/a3d/animation_writer.h"
#include "kolta/fw/a3d/registry.h"

namespace kolta::verdane {

namespace {

using fw::a3d::Animation;
using fw::a3d::MeshVertex;
using fw::a3d::Object;


// A stalk with a round flower head of the colour (0xRRGGBB), on a transparent ground.
std::unique_ptr<ImageLib::Image> plant_picture(std::uint32_t head) {
    const int w = 32, h = 64;
    auto image = std::make_unique<ImageLib::Image>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float dx = float(x) - 15.5f, dy = float(y) - 12.0f;
            std::uint32_t pixel = 0;
            if (dx * dx + dy * dy < 100.0f) {
                pixel = 0xFF000000u | head;
            } else if (y > 12 && std::abs(dx) < 2.0f) {
                pixel = 0xFF2E8B3Au;
            } else if (y > 40 && std::abs(dx + float(y - 40) * 0.4f) < 3.0f) {
                pixel = 0xFF3FA34Du;  // a leaf
            }
            image->Row(y)[x] = pixel;
        }
    }
    return image;
}

// A round fruit of the colour.
std::unique_ptr<ImageLib::Image> fruit_picture(std::uint32_t colour) {
    const int size = 16;
    auto image = std::make_unique<ImageLib::Image>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = float(x) - 7.5f, dy = float(y) - 8.0f;
            image->Row(y)[x] = dx * dx + dy * dy < 49.0f ? 0xFF000000u | colour : 0u;
        }
    return image;
}

// A red heart, 16 pixels square: two discs over a triangle.
std::unique_ptr<ImageLib::Image> heart_picture() {
    constexpr int size = 16;
    auto image = std::make_unique<ImageLib::Image>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const auto in_disc = [&](float cx) { return (fx - cx) * (fx - cx) + (fy - 5.0f) * (fy - 5.0f) < 16.0f; };
            const bool lower = fy >= 5.0f && std::abs(fx - 8.0f) < (15.5f - fy) * 0.8f;
            image->Row(y)[x] = in_disc(4.5f) || in_disc(11.5f) || lower ? 0xFFE53935u : 0u;
        }
    return image;
}

bool write_animation(const std::filesystem::path& file, const Animation& animation, const std::string& texture,
                     const ImageLib::Image& picture, std::string& error) {
    std::error_code code;
    std::filesystem::create_directories(file.parent_path(), code);
    if (!fw::a3d::save_animation_file(file.string(), animation, error)) return false;
    const auto texture_file = file.parent_path() / texture;
    if (!ImageLib::SavePng(texture_file.string(), picture)) {
        error = "cannot write " + texture_file.string();
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Object> make_standing_quad(const std::string& name, float width, float height,
                                           const std::string& texture) {
    auto object = std::make_shared<Object>();
    object->set_name(name);
    object->set_kind(Object::static_mesh);
    const float x0 = -width / 2, x1 = width / 2;
    object->mesh.set_vertices({MeshVertex{x0, height, 0, 0, 0, 0}, MeshVertex{x1, height, 0, 1, 0, 0},
                               MeshVertex{x0, 0, 0, 0, 1, 0}, MeshVertex{x1, 0, 0, 1, 1, 0}});
    object->mesh.set_indices({0, 1, 2, 2, 1, 3});
    object->mesh.center = {0, height / 2, 0};
    object->material.set_alpha(1);
    object->material.diffuse_color = Fw::Color(255, 255, 255, 255);
    object->material.set_two_sided(true);
    object->material.diffuse_map.name = texture;
    return object;
}

std::unique_ptr<Animation> make_sample_plant_animation(float width, float height, const std::string& texture) {
    auto animation = std::make_unique<Animation>();
    animation->objects.push_back(make_standing_quad("stalk", width, height, texture));
    animation->nodes["pivot_point"].set_position({0, 0, 0});
    animation->nodes["node_01"].set_position({0, height * 0.8f, 0});
    return animation;
}

const char* sample_sprinkle_script() {
    return R"(-- The sample farm's plant behaviour written in Lua: "sprinkle" keeps up to three
-- units of the water offered to its plant and, while it holds some, sprays one away every
-- four seconds, showing the spray.
if VegetationFunction then
    if type(VegetationFunctionList) == "string" and VegetationFunctionList ~= "" then
        VegetationFunctionList = VegetationFunctionList .. "; sprinkle"
    else
        VegetationFunctionList = "sprinkle"
    end

    class 'Sprinkle' (VegetationFunction)

    function Sprinkle:__init()
        VegetationFunction.__init(self)
        self.water = 0
        self.timer = 4
    end

    function Sprinkle:init()
        self:register_renderable("spray", false)
    end

    function Sprinkle:update(dt)
        self:on_update(dt)
    end

    function Sprinkle:on_update(dt)
        if self.water <= 0 then return end
        self.timer = self.timer - dt
        if self.timer > 0 then return end
        self.timer = 4
        self.water = self.water - 1
        local plant = self:vegetation()
        if plant then plant:set_state("spray") end
    end

    function Sprinkle:taked_water(amount)
        local taken = math.max(0, math.min(amount, 3 - self.water))
        self.water = self.water + taken
        return taken
    end

    function Sprinkle:save(stream)
        stream:save(self.water)
        stream:save(self.timer)
    end

    function Sprinkle:load(stream)
        self.water = stream:load()
        self.timer = stream:load()
    end

    function create_sprinkle()
        return Sprinkle()
    end
end
)";
}

bool write_sample_plants(const std::string& folder, std::string& error) {
    fw::a3d::register_a3d_classes();
    const std::filesystem::path root(folder);
    const std::pair<const char*, std::uint32_t> plants[] = {{"daisy", 0xF4F1E6u}, {"tulip", 0xD8344Au}, {"bud", 0x5CB040u}};
    for (const auto& [kind, head] : plants) {
        const std::string texture = std::string(kind) + ".png";
        const auto file = root / "data" / "vegetations_a3d" / kind / (std::string(kind) + ".a3d");
        if (!write_animation(file, *make_sample_plant_animation(64, 128, texture), texture, *plant_picture(head), error))
            return false;
    }
    // The special plants: a rain lily storing rain, a snapweed catching bugs with two heads,
    // a fern covering its neighbours, a honeysuckle luring bugs and a sprinkler whose
    // behaviour is a script. Each gets its body; the snapweed its heads (eating, returning
    // and holding a bug), the rain lily its storage's level with the level's background,
    // foreground and overlay, the sprinkler the spray its script shows.
    const std::pair<const char*, std::uint32_t> specials[] = {{"rainlily", 0x4FC3F7u}, {"snapweed", 0x7CB342u},
                                                              {"fern", 0x2E7D32u},     {"honeysuckle", 0xFFB74Du},
                                                              {"sprinkler", 0x26C6DAu}};
    for (const auto& [kind, head] : specials) {
        const std::string texture = std::string(kind) + ".png";
        const auto file = root / "data" / "vegetations_a3d" / kind / (std::string(kind) + ".a3d");
        if (!write_animation(file, *make_sample_plant_animation(64, 128, texture), texture, *plant_picture(head), error))
            return false;
    }
    struct Part {
        const char* kind;
        const char* name;
        float width;
        float height;
        std::uint32_t colour;
    };
    const Part parts[] = {{"snapweed", "snapweed_eat", 32, 32, 0x558B2Fu},
                          {"snapweed", "snapweed_return", 32, 32, 0x689F38u},
                          {"snapweed", "snapweed_stad_1", 32, 32, 0x7CB342u},
                          {"snapweed", "snapweed_eat_stad_1", 32, 32, 0x558B2Fu},
                          {"snapweed", "snapweed_return_stad_1", 32, 32, 0x689F38u},
                          {"snapweed", "snapweed_catch", 24, 24, 0x5D4037u},
                          {"snapweed", "snapweed_catch_stad_1", 24, 24, 0x5D4037u},
                          {"rainlily", "capacity_1", 12, 48, 0x1E88E5u},
                          {"rainlily", "capacity_1_bg", 16, 52, 0x90A4AEu},
                          {"rainlily", "capacity_1_fg", 16, 52, 0xECEFF1u},
                          {"rainlily", "capacity_1_pa", 16, 52, 0xB3E5FCu},
                          {"sprinkler", "sprinkler_spray", 48, 48, 0x80DEEAu}};
    for (const Part& part : parts) {
        const std::string texture = std::string(part.name) + ".png";
        const auto file = root / "data" / "vegetations_a3d" / part.kind / (std::string(part.name) + ".a3d");
        auto animation = std::make_unique<Animation>();
        animation->objects.push_back(make_standing_quad(part.name, part.width, part.height, texture));
        if (!write_animation(file, *animation, texture, *fruit_picture(part.colour), error)) return false;
    }
    // The thought bubble over a plant that wants something, and the take and lose
    // animations of the three effects neighbours have on a plant.
    const auto bubble_file = root / "data" / "think_a3d" / "think.a3d";
    auto bubble = std::make_unique<Animation>();
    bubble->objects.push_back(make_standing_quad("think", 40, 32, "think.png"));
    if (!write_animation(bubble_file, *bubble, "think.png", *fruit_picture(0xFAFAFAu), error)) return false;
    const std::pair<const char*, std::uint32_t> effects[] = {
        {"defence", 0xFFD54Fu}, {"hydro_veg_near", 0x29B6F6u}, {"without_water", 0xA1887Fu}};
    for (const auto& [effect, colour] : effects) {
        for (const char* step : {"_take", "_lose"}) {
            const std::string name = std::string(effect) + step;
            const auto file = root / "data" / "effects" / "vegetation" / (name + ".a3d");
            auto animation = std::make_unique<Animation>();
            animation->objects.push_back(make_standing_quad(name, 32, 32, name + ".png"));
            if (!write_animation(file, *animation, name + ".png", *fruit_picture(colour), error)) return false;
        }
    }
    const std::pair<const char*, std::uint32_t> fruits[] = {{"apple", 0xC62828u}, {"pear", 0xC0CA33u}, {"plum", 0x6A1B9Au}};
    for (const auto& [kind, colour] : fruits) {
        const std::string texture = std::string(kind) + ".png";
        auto animation = std::make_unique<Animation>();
        animation->objects.push_back(make_standing_quad("fruit", 16, 16, texture));
        const auto file = root / "data" / "products_a3d" / kind / (std::string(kind) + ".a3d");
        if (!write_animation(file, *animation, texture, *fruit_picture(colour), error)) return false;
    }
    // What a struck bug leaves on the field: the wing (a pale blue drop), the gold (a gold
    // coin) and the water (a blue drop) of the prize set, each to be clicked up.
    const std::tuple<const char*, const char*, std::uint32_t> drops[] = {
        {"bug_items_a3d", "wing", 0xB3E5FCu}, {"prize_items_a3d", "gold_small", 0xFFB300u},
        {"prize_items_a3d", "water_small", 0x1E88E5u}};
    for (const auto& [drop_folder, name, colour] : drops) {
        const std::string texture = std::string(name) + ".png";
        auto animation = std::make_unique<Animation>();
        animation->objects.push_back(make_standing_quad(name, 24, 24, texture));
        const auto file = root / "data" / drop_folder / (std::string(name) + ".a3d");
        if (!write_animation(file, *animation, texture, *fruit_picture(colour), error)) return false;
    }
    // The aura 1: a faint golden disc under the bug, and the heart of the hint layer.
    const auto aura_file = root / "data" / "aura_a3d" / "aura_1" / "aura_1.a3d";
    auto aura = std::make_unique<Animation>();
    aura->objects.push_back(make_standing_quad("aura", 48, 16, "aura_1.png"));
    if (!write_animation(aura_file, *aura, "aura_1.png", *fruit_picture(0xFFC107u), error)) return false;
    const auto heart_file = root / "data" / "progresses" / "heart.png";
    std::error_code heart_code;
    std::filesystem::create_directories(heart_file.parent_path(), heart_code);
    if (!ImageLib::SavePng(heart_file.string(), *heart_picture())) {
        error = "cannot write " + heart_file.string();
        return false;
    }
    ImageLib::Image mask(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) mask.Row(y)[x] = (x < 2 ? 249u : 250u) << 24 | 0xFFFFFFu;
    const auto script_file = root / "scripts" / "sprinkle.lua";
    std::error_code script_code;
    std::filesystem::create_directories(script_file.parent_path(), script_code);
    std::ofstream(script_file, std::ios::binary) << sample_sprinkle_script();
    if (!std::filesystem::exists(script_file)) {
        error = "cannot write " + script_file.string();
        return false;
    }
    const auto mask_file = root / "data" / "vegetations" / "masks" / "tulip.png";
    std::error_code code;
    std::filesystem::create_directories(mask_file.parent_path(), code);
    if (!ImageLib::SavePng(mask_file.string(), mask)) {
        error = "cannot write " + mask_file.string();
        return false;
    }
    // The daisy, the bud and the special plants are watered where they are drawn: the
    // picture's silhouette at the size the field shows it (the 128 pixels high animation
    // drawn as high as the kind's height), opaque on the head, the stalk and the leaf; the
    // kind's mask_offset puts its bottom middle on the foot.
    const struct {
        const char* kind;
        std::uint32_t head;
        int width, height;
    } masked[] = {{"daisy", 0xF4F1E6u, kDaisyMaskWidth, kDaisyMaskHeight},
                  {"bud", 0x5CB040u, kBudMaskWidth, kBudMaskHeight},
                  {"rainlily", 0x4FC3F7u, 50, 100},
                  {"snapweed", 0x7CB342u, 55, 110},
                  {"fern", 0x2E7D32u, 40, 80},
                  {"honeysuckle", 0xFFB74Du, 50, 100},
                  {"sprinkler", 0x26C6DAu, 45, 90}};
    for (const auto& plant : masked) {
        const auto picture = plant_picture(plant.head);
        ImageLib::Image silhouette(plant.width, plant.height);
        for (int y = 0; y < silhouette.height; ++y)
            for (int x = 0; x < silhouette.width; ++x) {
                const std::uint32_t pixel =
                    picture->Row(y * picture->height / plant.height)[x * picture->width / plant.width];
                silhouette.Row(y)[x] = (pixel >> 24) != 0 ? 0xFFFFFFFFu : 0x00FFFFFFu;
            }
        const auto silhouette_file = root / "data" / "vegetations" / "masks" / (std::string(plant.kind) + ".png");
        if (!ImageLib::SavePng(silhouette_file.string(), silhouette)) {
            error = "cannot write " + silhouette_file.string();
            return false;
        }
    }
    return true;
}

}  // namespace kolta::verdane
