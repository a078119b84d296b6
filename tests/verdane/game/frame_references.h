#pragma once
// Frames of the window as the player saw them, kept as PNG files and compared with small
// reference pictures kept with the tests, so that a broken layout (a screen without its
// background, a panel in the wrong place, a black window) fails while small changes of a
// few pixels pass.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace verdane_game_fakes {

// A frame of ARGB pixels, top row first.
struct Frame {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};

// The references' size: a reference pixel is the mean of a block of the frame's pixels.
constexpr int kReferenceWidth = 64;
constexpr int kReferenceHeight = 48;

// The frame shrunk to the references' size, each pixel the mean of its block.
Frame shrunk(const Frame& frame);

// The mean difference of the colour channels of two frames of the same size, 0 to 255;
// frames of different sizes differ by 255.
double mean_difference(const Frame& a, const Frame& b);

// How far a frame may lie from its reference, as the mean difference of the colour
// channels of the shrunk frames (0 to 255): bugs walk, plants grow and a few pixels change
// with the art; a screen without its background or a black window lies far beyond.
constexpr double kMostFrameDifference = 12.0;

// The folder of the references kept with the tests.
std::filesystem::path reference_folder();

// Writes the frame as "<folder>/<name>.png" and compares its shrunk form with the reference
// "<name>.png"; returns the mean difference, or a negative value when there is no reference.
// With VERDANE_UPDATE_FRAME_REFERENCES set in the environment the reference is written
// from the frame first.
double compare_with_reference(const Frame& frame, const std::string& name, const std::filesystem::path& folder);

// The frames a quarter of their size each, four in a row, written as one PNG.
void save_contact_sheet(const std::vector<Frame>& frames, const std::filesystem::path& file);

}  // namespace verdane_game_fakes
