#pragma once
// How the image loaders reach their files: whole, through the registered data-file
// source (paks first, then the disk).
#include <memory>
#include <optional>
#include <string>

#include "kolta/data_files.h"

namespace ImageLib::detail {

std::optional<std::string> ReadWholeFile(const std::string& path);
// The file opened to be read in pieces, or null.
std::unique_ptr<kolta::DataFileReader> OpenFile(const std::string& path);
bool FileExists(const std::string& path);
// One warning line naming a file a reader refused before decoding it and why (a header
// declaring a picture its file cannot hold).
void ReportRefused(const std::string& path, const std::string& reason);

}  // namespace ImageLib::detail
