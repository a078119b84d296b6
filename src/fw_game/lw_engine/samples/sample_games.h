#pragma once
// The sample scene "engine_games", an exit from the hall: one object per mini game, each
// starting its game with "start_mini_game", the games' configuration, pictures and short
// sounds. Every game gives its own part (objects, configuration, stored actions, pictures,
// sounds) through one function; the scene file is put together from those parts. Drawn
// here by code for the packed game data and for tests.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace kolta::fw_game::lw_engine {

inline constexpr const char* sample_games_scene = "engine_games";

// One game's share of the scene.
struct SampleGamePart {
    struct Picture {
        // Below the scene's objects folder ("mini_games/move_blocks/background.png").
        std::string path;
        int width = 0;
        int height = 0;
        std::function<uint32_t(int x, int y)> paint;
    };
    struct Sound {
        // The sound's name, written as "sounds/<name>.wav" below the objects folder.
        std::string name;
        std::vector<int16_t> samples;
    };

    // XML inside the scene's "objects", "mini_games" and "stored_actions" nodes.
    std::string objects;
    std::string mini_games;
    std::string stored_actions;
    std::vector<Picture> pictures;
    std::vector<Sound> sounds;
    // Pictures of the game's own resources, below the data folder ("data/gui/buttons/...").
    std::vector<Picture> gui_pictures;
    // Text files below the scene's objects folder: (path, content).
    std::vector<std::pair<std::string, std::string>> texts;
};

// The parts in the order the scene lists them.
std::vector<SampleGamePart> sample_game_parts();

// Move blocks: a 6 x 6 table of 64-pixel cells, the key block to bring to column 4 past a
// car and a truck; solved, it sets the global mark "games_move_blocks_won".
SampleGamePart move_blocks_part();

// Monolith plates: three plates, each with its shine and its note, over two phases; solved,
// the stored actions "monolith_mini_game_complete" set the global mark "games_monolith_won".
SampleGamePart monolith_part();

// Pipes: a 4 x 4 board of 64-pixel cells with two chains, the top row straight across and
// a bend from the third row down to the bottom right; four pieces stand wrong. Solved, it
// sets the global mark "games_pipes_won"; a wrong submit plays "pipes_wrong".
SampleGamePart pipes_part();

// Shyup: three jars in a 600 x 500 game area, their weights (8, 3, 5) shown only on the
// probe; the slots, marked with one to three dots, want them from the lightest to the
// heaviest. Solved, it sets the global mark "games_shyup_won".
SampleGamePart shyup_part();

// Find the differences: two landscapes side by side (a plain spot over both boards) and
// three differences on the first, a flower, a bird and a lit window (its corner pixel has
// alpha 254). Solved, it sets the global mark "games_differences_won".
SampleGamePart differences_part();

// The bee rondo: a honey wheel of eight rolls at (512, 384) and eight bees around it, all
// in place; a click beside the round panel leaves. Solved, it sets the global mark
// "games_bee_rondo_won".
SampleGamePart bee_rondo_part();

// Swap blocks: a 3 x 3 board of 64-pixel tiles at (416, 288), suns over leaves over waves,
// two swaps from solved. Solved, it sets the global mark "games_swap_blocks_won".
SampleGamePart swap_blocks_part();

// Shoot the bats: three hidden bats, items of the scene's find-by-name task in the context
// and group "bats", which the game's box switches to and enables before it starts the game. With all three
// taken the task's "necessary_objects_by_name_taked" sets the global mark "games_bats_won".
SampleGamePart bats_part();

// The star sky: the summer triangle (altair, deneb, vega, placed by the star folder's
// layer positions) and the little bear (polaris and three stars of the subfolder "bear",
// placed by the scene's configuration), each with its thumbnail and "_complete" picture.
// Both drawn, it sets the global mark "games_star_sky_won".
SampleGamePart star_sky_part();

// The password pad: a terminal whose close-up is the pad, and the printed note beside it
// that carries "72815"; the right code sets the global mark "games_password_won".
SampleGamePart password_part();

// A short tone of the frequency, faded at both ends (mono, 22,050 samples a second).
std::vector<int16_t> sample_tone(double frequency, double seconds);

// Writes 16-bit mono samples at 22,050 Hz as a WAVE file.
bool write_sample_wave(const std::string& file, const std::vector<int16_t>& samples);

// Writes "xml/levels/engine_games.xml" and the pictures and sounds below
// "data/objects/engine_games" of folder; false with a message on failure.
bool write_sample_games(const std::string& folder, std::string& error);

}  // namespace kolta::fw_game::lw_engine
