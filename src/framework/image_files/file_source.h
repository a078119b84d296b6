#pragma once
// How the image loaders reach their files: whole, through the registered data-file
// source (paks first, then the disk).
#include <optional>
#include <string>

namespace ImageLib::detail {

std::optional<std::string> ReadWholeFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace ImageLib::detail
