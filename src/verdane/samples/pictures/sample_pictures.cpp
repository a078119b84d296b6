#include "verdane/samples/pictures/sample_pictures.h"

#include "framework/image_files/image_lib.h"
#include "platform/file_io.h"

namespace kolta::verdane {

std::unique_ptr<ImageLib::Image> painted(int width, int height, const SamplePaint& paint) {
    auto image = std::make_unique<ImageLib::Image>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image->Row(y)[x] = paint(x, y);
    return image;
}

std::vector<std::string> sample_picture_paths(const std::vector<SamplePicture>& table) {
    std::vector<std::string> paths;
    paths.reserve(table.size());
    for (const SamplePicture& picture : table) paths.emplace_back(picture.path);
    return paths;
}

std::unique_ptr<ImageLib::Image> make_sample_picture(const std::vector<SamplePicture>& table, const std::string& path) {
    for (const SamplePicture& picture : table)
        if (path == picture.path) return picture.make();
    return nullptr;
}

void make_parent_folders(const std::string& file) {
    for (std::size_t at = file.find('/', 1); at != std::string::npos; at = file.find('/', at + 1))
        platform::make_directory(file.substr(0, at));
}

bool save_sample_picture(const std::string& file, const ImageLib::Image& image, std::string& error) {
    make_parent_folders(file);
    if (ImageLib::SavePng(file, image)) return true;
    error = "cannot write " + file;
    return false;
}

bool write_sample_pictures(const std::vector<SamplePicture>& table, const std::string& folder, std::string& error) {
    for (const SamplePicture& picture : table)
        if (!save_sample_picture(folder + "/" + picture.path, *picture.make(), error)) return false;
    return true;
}

}  // namespace kolta::verdane
