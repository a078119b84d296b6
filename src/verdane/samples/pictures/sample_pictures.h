#pragma once
// The samples' tables of generated pictures: each file's path under the data folder beside
// the function that paints it, and what every sample does with such a table.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ImageLib {
class Image;
}

namespace kolta::verdane {

struct SamplePicture {
    const char* path;
    std::function<std::unique_ptr<ImageLib::Image>()> make;
};

// What paints a sample picture: the ARGB colour of each pixel.
using SamplePaint = std::function<std::uint32_t(int x, int y)>;
// A picture of that size with every pixel painted.
std::unique_ptr<ImageLib::Image> painted(int width, int height, const SamplePaint& paint);

// The table's paths, in its order.
std::vector<std::string> sample_picture_paths(const std::vector<SamplePicture>& table);
// The picture of that path painted, or nothing when the table has no such path.
std::unique_ptr<ImageLib::Image> make_sample_picture(const std::vector<SamplePicture>& table, const std::string& path);
// Makes the folders above a file, one level at a time.
void make_parent_folders(const std::string& file);
// Paints one picture and writes it as PNG, making its folders; false with the error naming
// the file that could not be written.
bool save_sample_picture(const std::string& file, const ImageLib::Image& image, std::string& error);
// Every picture of the table written under the folder; stops at the first that fails.
bool write_sample_pictures(const std::vector<SamplePicture>& table, const std::string& folder, std::string& error);

}  // namespace kolta::verdane
