#pragma once
// Writes any framework image as a PNG file (screenshots, image export).
#include <string>

namespace Fw {

class Image;

// Locks the whole image for reading (through its atlas parents), creates the folders
// of the path and writes the pixels; false when the image gives no pixels or the file
// cannot be written.
bool WriteImageAsPng(Image& image, const std::string& path);

}  // namespace Fw
