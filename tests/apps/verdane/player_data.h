// What the scripted player knows of the game before it looks: read from the game's data as a
// person learns it from the game (where the ridges lie, what each bug, fruit and plant looks
// like), so that a change of the sample data reaches the player without a constant to mend.
// The XML lies below the sample data's folder ("xml/..."), the pictures below the generated
// data's ("data/..."): the folders the game's paks are packed from.
#pragma once

#include "player_vision.h"
#include "player_window.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace player {

// A thing of the game by its name and the colour a person knows it by.
struct Look {
    std::string name;
    std::uint32_t colour = 0;
};

struct RidgePlace {
    enum Kind { kAtStart, kForSale, kPerk };
    Kind kind = kAtStart;
    Rect box;      // the bed on the field (the farm shop shows the field as it lies)
    Point centre;  // where its plant stands and takes a click
};

struct GameData {
    std::string location;
    std::vector<RidgePlace> ridges;  // the farm's ridges: at the start, for sale, the perk's
    std::vector<Point> arrivals;     // where the bugs come onto the field
    double day_first = 0, day_step = 0, day_longest = 0;  // the day's length in seconds
    std::vector<Look> bugs;          // the field's bug kinds and their bodies' colours
    std::vector<Look> fruits;        // the products and their colours
    std::uint32_t stalk = 0;         // the colour every plant's stalk shows
    std::uint32_t water_bar = 0;     // the ground of the bar a thirsty plant shows on its ridge
    std::uint32_t water_fill = 0;    // the water left in that bar, full when the plant asks
    std::vector<Look> catcher_bugs;  // the fly-catcher's bugs
    Point catcher_mouth;             // where a caught bug flies to
    Point catcher_frames;            // where the wanted bugs' frames come up
    std::vector<Look> hidden_things; // what the hidden-object game hides
    std::vector<Look> shop_icons;    // the farm shop's shelf: every item's small icon by its kind ("ridge", ...)
    std::vector<Look> shop_cards;    // the picture an item's card shows, by its kind
    std::uint32_t shelf_button = 0;  // the top of the Shop button a sunk shelf leaves
    std::vector<std::string> order_kinds;  // the fruit the bouquet orders ask for
    int cheapest_seedling = 0;  // the lowest seedling price before the difficulty's factor
    int tulip_price = 0;        // the fruit-bearer's seedling, before the difficulty's factor
    int tankful = 0;            // a first-level tank's water, before the difficulty's factor
    // The well's levels, the first at [0]: where it stands on the field, how much it holds and
    // the seconds it takes to fill again after a pour (its pause and its filling).
    struct WellLevel {
        Point at;
        int holds = 0;
        double refill = 0;
    };
    std::vector<WellLevel> well;
    // What the farm shop's shelf sells, by its card's kind ("ridge", "product_storage_2",
    // "fountain_1", ...), at its price before the difficulty's factor, cheapest first.
    struct Offer {
        std::string kind;
        int price = 0;
    };
    std::vector<Offer> offers;
    std::map<std::string, double> buy_factor;  // the difficulties' ("casual", "hardcore") price factors

    // The price of KIND at DIFFICULTY, as the shop rounds it ("tulip" and "tankful" too); 0 when
    // the shelf has no such kind.
    int price_of(const std::string& kind, const std::string& difficulty) const;

    // The look of NAME among LOOKS; null when there is none.
    static const Look* find(const std::vector<Look>& looks, const std::string& name);

    // The length of day DAY (1 the first): the first day's, growing by the step a day up to
    // the longest.
    double day_length(int day) const;
    // The colours of LOOKS, in their order.
    static std::vector<std::uint32_t> colours(const std::vector<Look>& looks);
};

// The most frequent colour of the picture's opaque pixels (0xRRGGBB); false when the file
// cannot be read or holds no opaque pixel.
bool main_colour(const std::string& png, std::uint32_t& colour);
// The colours of the picture's opaque pixels and how many of each.
bool picture_colours(const std::string& png, std::vector<std::pair<std::uint32_t, int>>& counts);

// Reads it all; false with the reason when a file or a value the player needs is missing.
bool load_game_data(const std::string& data_folder, const std::string& generated_folder, GameData& out,
                    std::string& error);

}  // namespace player
