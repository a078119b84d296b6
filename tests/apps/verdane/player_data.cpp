#include "player_data.h"

#include <png.h>
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <map>
#include <sstream>

namespace player {

namespace {

// "a; b;c" as its items, blanks trimmed.
std::vector<std::string> items(const std::string& list) {
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string item; std::getline(in, item, ';');) {
        const auto first = item.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        out.push_back(item.substr(first, item.find_last_not_of(" \t") - first + 1));
    }
    return out;
}

// "x; y" as a point; false when it is not two numbers.
bool pair_of(const char* text, int& a, int& b) {
    return text && std::sscanf(text, " %d ; %d", &a, &b) == 2;
}

struct Reader {
    std::string data, generated;
    std::string& error;

    bool xml(const std::string& name, pugi::xml_document& doc) {
        const std::string path = data + "/" + name;
        if (doc.load_file(path.c_str())) return true;
        error = "cannot read " + path;
        return false;
    }
    std::string picture(const std::string& name) const { return generated + "/" + name; }
    bool colour_of(const std::string& name, std::uint32_t& colour) {
        if (main_colour(picture(name), colour)) return true;
        error = "cannot read the picture " + picture(name);
        return false;
    }
    bool fail(const std::string& why) {
        error = why;
        return false;
    }
};

}  // namespace

int GameData::price_of(const std::string& kind, const std::string& difficulty) const {
    const auto factor = buy_factor.find(difficulty);
    const double f = factor == buy_factor.end() ? 1.0 : factor->second;
    if (kind == "tankful") return static_cast<int>(tankful * f + 0.5);
    for (const Offer& o : offers)
        if (o.kind == kind) return static_cast<int>(o.price * f + 0.5);
    if (kind == "tulip") return static_cast<int>(tulip_price * f + 0.5);
    return 0;
}

double GameData::day_length(int day) const {
    return std::min(day_first + day_step * std::max(0, day - 1), std::max(day_longest, day_first));
}

const Look* GameData::find(const std::vector<Look>& looks, const std::string& name) {
    for (const Look& l : looks)
        if (l.name == name) return &l;
    return nullptr;
}

std::vector<std::uint32_t> GameData::colours(const std::vector<Look>& looks) {
    std::vector<std::uint32_t> out;
    for (const Look& l : looks) out.push_back(l.colour);
    return out;
}

bool picture_colours(const std::string& png, std::vector<std::pair<std::uint32_t, int>>& counts) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, png.c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    std::map<std::uint32_t, int> seen;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
        if (pixels[i + 3] >= 200) ++seen[std::uint32_t(pixels[i]) << 16 | std::uint32_t(pixels[i + 1]) << 8 | pixels[i + 2]];
    counts.assign(seen.begin(), seen.end());
    std::sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return !counts.empty();
}

bool main_colour(const std::string& png, std::uint32_t& colour) {
    std::vector<std::pair<std::uint32_t, int>> counts;
    if (!picture_colours(png, counts)) return false;
    colour = counts.front().first;
    return true;
}

bool load_game_data(const std::string& data_folder, const std::string& generated_folder, GameData& out,
                    std::string& error) {
    Reader r{data_folder, generated_folder, error};
    out = GameData{};
    pugi::xml_document farm, bugs, games;
    if (!r.xml("xml/farm_properties.xml", farm) || !r.xml("xml/bugs.xml", bugs) || !r.xml("xml/mini_games.xml", games))
        return false;
    // The campaign's farm: the first location of the farm's properties.
    const pugi::xml_node location = farm.child("root").child("locations").first_child();
    if (!location) return r.fail("no location in xml/farm_properties.xml");
    out.location = location.name();

    pugi::xml_document place;
    if (!r.xml("xml/locations/" + out.location + ".xml", place)) return false;
    const pugi::xml_node day = place.child("root").child("locations").child(out.location.c_str()).child("farm");
    out.day_first = day.attribute("min_time").as_double(day.attribute("time").as_double());
    out.day_longest = day.attribute("max_time").as_double(out.day_first);
    out.day_step = day.attribute("inc_time").as_double(0);
    if (out.day_first <= 0) return r.fail("no day length in xml/locations/" + out.location + ".xml");

    // The ridges at the start, those for sale and the perk's, as the farm lists them.
    const std::pair<const char*, RidgePlace::Kind> groups[] = {
        {"at_start", RidgePlace::kAtStart}, {"not_installed", RidgePlace::kForSale},
        {"install_for_perk_ridges", RidgePlace::kPerk}};
    for (const auto& [group, kind] : groups)
        for (const pugi::xml_node ridge : location.child("farm").child("ridges").child(group).children()) {
            int x = 0, y = 0, w = 0, h = 0;
            if (!pair_of(ridge.attribute("position").value(), x, y) || !pair_of(ridge.attribute("dimensions").value(), w, h))
                return r.fail(std::string("a ridge of ") + group + " has no position or dimensions");
            out.ridges.push_back({kind, {x, y, x + w, y + h}, {x + w / 2, y + h / 2}});
        }
    if (out.ridges.empty()) return r.fail("the farm has no ridges");
    for (const pugi::xml_node at : location.child("bug_arriver").child("arrive_positions").children()) {
        Point p;
        if (pair_of(at.attribute("position").value(), p.x, p.y)) out.arrivals.push_back(p);
    }

    // The well: its levels' places, water and filling, as the farm's buildings list them.
    for (const pugi::xml_node level : location.child("farm").child("change_capacity").child("well").child("levels").children()) {
        GameData::WellLevel w;
        if (!pair_of(level.attribute("position").value(), w.at.x, w.at.y))
            return r.fail("a level of the well has no position");
        w.holds = level.attribute("max_capacity").as_int();
        w.refill = level.attribute("delay").as_double() + level.attribute("fill_time").as_double();
        out.well.push_back(w);
    }

    // A bug kind is known by its body, the most of its picture.
    for (const pugi::xml_node kind : bugs.child("root").child("bugs").children()) {
        if (!kind.attribute("life")) continue;  // the player's helper is no bug
        Look look{kind.name()};
        if (!r.colour_of("data/bugs/" + look.name + "/move_right.png", look.colour)) return false;
        out.bugs.push_back(look);
    }
    if (out.bugs.empty()) return r.fail("no bug kind in xml/bugs.xml");
    for (const std::string& kind : items(farm.child("root").child("products").attribute("products").value())) {
        Look look{kind};
        if (!r.colour_of("data/products_a3d/" + kind + "/" + kind + ".png", look.colour)) return false;
        out.fruits.push_back(look);
    }
    if (out.fruits.empty()) return r.fail("no product in xml/farm_properties.xml");
    // The stalk: the colour every plant's picture shows, the most of them all.
    std::map<std::uint32_t, int> total, in_plants;
    const auto plants = items(farm.child("root").child("vegetations").attribute("vegetations").value());
    for (const std::string& kind : plants) {
        std::vector<std::pair<std::uint32_t, int>> counts;
        const std::string picture = r.picture("data/vegetations_a3d/" + kind + "/" + kind + ".png");
        if (!picture_colours(picture, counts)) return r.fail("cannot read the picture " + picture);
        for (const auto& [colour, count] : counts) {
            total[colour] += count;
            ++in_plants[colour];
        }
    }
    for (const std::string& kind : plants) {
        const int price = farm.child("root").child("vegetations").child(kind.c_str()).attribute("price_buy").as_int();
        if (price > 0 && (out.cheapest_seedling == 0 || price < out.cheapest_seedling)) out.cheapest_seedling = price;
    }
    out.tulip_price = farm.child("root").child("vegetations").child("tulip").attribute("price_buy").as_int();
    int best = 0;
    for (const auto& [colour, count] : total)
        if (in_plants[colour] == static_cast<int>(plants.size()) && count > best) {
            best = count;
            out.stalk = colour;
        }
    if (best == 0) return r.fail("the plants' pictures share no colour");
    // A thirsty plant's water bar: its ground, the most of its back picture.
    if (!r.colour_of("data/game/a3d_progress/water_back.png", out.water_bar)) return false;
    if (!r.colour_of("data/game/a3d_progress/water_fill.png", out.water_fill)) return false;

    // The fly-catcher: its bugs from the folder it names, its plant's mouth and the frames.
    const pugi::xml_node catcher = games.child("root").child("mini_games").find_child([](pugi::xml_node n) {
        return n.attribute("bugs_folder") != nullptr;
    });
    if (!catcher) return r.fail("no fly-catcher in xml/mini_games.xml");
    std::vector<std::string> catcher_kinds;
    for (const pugi::xml_node way : catcher.children())
        for (const std::string& kind : items(way.attribute("bug_names").value()))
            if (std::find(catcher_kinds.begin(), catcher_kinds.end(), kind) == catcher_kinds.end())
                catcher_kinds.push_back(kind);
    for (const std::string& kind : catcher_kinds) {
        Look look{kind};
        if (!r.colour_of(std::string(catcher.attribute("bugs_folder").value()) + "/" + kind + "/bug.png", look.colour))
            return false;
        out.catcher_bugs.push_back(look);
    }
    if (!pair_of(catcher.attribute("postition_bug_to_eated").value(), out.catcher_mouth.x, out.catcher_mouth.y) ||
        !pair_of(catcher.child("want_control").attribute("position").value(), out.catcher_frames.x, out.catcher_frames.y))
        return r.fail("the fly-catcher has no plant or frames in xml/mini_games.xml");

    // The hidden-object game's things: the objects of its scene that are to be found, each
    // in its scene's folder of objects.
    pugi::xml_document hidden;
    if (!r.xml("xml/levels/hidden_object_1.xml", hidden)) return false;
    const pugi::xml_node scene = hidden.child("root").child("scenes").first_child();
    for (const pugi::xml_node thing : scene.child("objects").children()) {
        if (std::string(thing.attribute("object_type").value()) != "item_by_name") continue;
        Look look{thing.name()};
        if (!r.colour_of(std::string("data/objects/") + scene.name() + "/" + look.name + ".png", look.colour))
            return false;
        out.hidden_things.push_back(look);
    }
    if (out.hidden_things.empty()) return r.fail("the hidden-object game hides nothing");

    // The farm shop's shelf shows each item by its small icon (the ridges and the framed
    // beds share one), its card by its picture: the ridges and each bought level of a
    // building by its kind and level.
    const std::string icons = "data/shop_items/small_icons/" + out.location;
    std::error_code failed;
    for (const auto& file : std::filesystem::directory_iterator(r.picture(icons), failed)) {
        if (file.path().extension() != ".png") continue;
        Look look{file.path().stem().string()};
        if (!r.colour_of(icons + "/" + file.path().filename().string(), look.colour)) return false;
        out.shop_icons.push_back(look);
    }
    if (out.shop_icons.empty()) return r.fail("no shop icon in " + r.picture(icons));
    pugi::xml_document properties;
    if (!r.xml("xml/properties.xml", properties)) return false;
    const std::string face = properties.child("root").child("shop").child("shop_items_control").child("up_button")
                                 .child("back").attribute("normal_image").value();
    if (face.empty() || !r.colour_of(face + ".png", out.shelf_button))
        return r.fail("no Shop button for the shelf in xml/properties.xml");
    // The shelf's offers and their prices: a ridge (the items' price of the location's
    // ridges, which the build writes with the generated data), each building's levels above
    // the first (the well's from its first) and each decoration's levels.
    std::vector<std::string> card_kinds{"ridge"};
    pugi::xml_document prices;
    const std::string items_file = r.picture("xml/locations/items.xml");
    if (!prices.load_file(items_file.c_str())) return r.fail("cannot read " + items_file);
    out.offers.push_back({"ridge", prices.child("items").child("ridges").child(out.location.c_str()).attribute("price").as_int()});
    // A first-level tank's water at the location's price (or the common one).
    const pugi::xml_node water = prices.child("items").child("water");
    const int unit = water.attribute((out.location + "_price").c_str()).as_int(water.attribute("price").as_int());
    out.tankful = unit * location.child("farm").child("change_capacity").child("water_storage").child("levels")
                             .child("level_1").attribute("max_capacity").as_int();
    for (const pugi::xml_node building : location.child("farm").child("change_capacity").children())
        for (int level = 1; level <= building.child("levels").attribute("count").as_int(); ++level) {
            const pugi::xml_node node = building.child("levels").child(("level_" + std::to_string(level)).c_str());
            if (!node.attribute("price")) continue;
            card_kinds.push_back(std::string(building.name()) + "_" + std::to_string(level));
            out.offers.push_back({card_kinds.back(), node.attribute("price").as_int()});
        }
    for (const pugi::xml_node decoration : location.child("decorations").children()) {
        const std::string name = decoration.attribute("name").value();
        for (int level = 1; level <= decoration.attribute("max_level").as_int(); ++level) {
            const pugi::xml_node node = decoration.child("levels").child(("level_" + std::to_string(level)).c_str());
            card_kinds.push_back(name + "_" + std::to_string(level));
            out.offers.push_back({card_kinds.back(), node.attribute("price").as_int(1)});
        }
    }
    std::stable_sort(out.offers.begin(), out.offers.end(), [](const GameData::Offer& a, const GameData::Offer& b) { return a.price < b.price; });
    for (const pugi::xml_node difficulty : properties.child("root").child("difficult").children()) {
        // "dif_1_hardcore": the name after the second "_".
        const std::string node = difficulty.name();
        const auto at = node.find('_', 4);
        if (at != std::string::npos) out.buy_factor[node.substr(at + 1)] = difficulty.attribute("buy_price").as_double(1.0);
    }
    for (const std::string& kind : card_kinds) {
        Look look{kind};
        if (!r.colour_of("data/shop_items/" + out.location + "/" + kind + ".png", look.colour)) return false;
        out.shop_cards.push_back(look);
    }

    // The fruit the orders ask for: the fixed orders' and those the random orders draw.
    const pugi::xml_node orders = location;
    auto ask = [&](const std::string& kind) {
        if (std::find(out.order_kinds.begin(), out.order_kinds.end(), kind) == out.order_kinds.end())
            out.order_kinds.push_back(kind);
    };
    for (const pugi::xml_node order : orders.child("bouquet_set").children())
        for (const std::string& kind : items(order.attribute("bouquet").value())) ask(kind);
    for (const pugi::xml_node order : orders.child("bouquet_random_set").children())
        for (const std::string& kind : items(orders.child("bouquet_random_set").attribute("products").value()))
            if (order.attribute(kind.c_str()).as_double() > 0) ask(kind);
    if (out.order_kinds.empty()) return r.fail("the farm's orders ask for nothing");
    return true;
}

}  // namespace player
