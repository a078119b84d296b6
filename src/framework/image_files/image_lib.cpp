#include "framework/image_files/image_lib.h"

#include "framework/image_files/file_source.h"
#include "kolta/data_files.h"
#include "kolta/log_channels.h"
#include "platform/text.h"

namespace ImageLib {

namespace detail {

std::optional<std::string> ReadWholeFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    return kolta::data_files().read(path);
}

std::unique_ptr<kolta::DataFileReader> OpenFile(const std::string& path) {
    if (path.empty()) return nullptr;
    return kolta::data_files().open(path);
}

bool FileExists(const std::string& path) {
    return !path.empty() && kolta::data_files().exists(path);
}

void ReportRefused(const std::string& path, const std::string& reason) {
    kolta::channels::warning().stream() << "Image \"" << path << "\" refused: " << reason << '\n';
}

}  // namespace detail

namespace {

using Reader = std::unique_ptr<Image> (*)(const std::string&);

struct Format {
    const char* extension;
    Reader reader;
};

// The order is the order in which a path without extension is tried.
const Format formats[] = {
    {".tga", LoadTga},      {".jpg", LoadJpeg},  {".gif", LoadGif},
    {".png", LoadPng},      {".webp", LoadWebp}, {".wep", LoadWebp},
    {".j2k", LoadJpeg2000}, {".jp2", LoadJpeg2000},
};

struct SplitPath {
    std::string extension;  // with its dot; empty when the path has none
    std::string base;       // the path without the extension
    std::string folder;     // up to and including the last separator
    std::string file_name;  // after the last separator, extension included
};

SplitPath Split(const std::string& path) {
    const auto position = [](std::size_t p) {
        return p == std::string::npos ? -1L : static_cast<long>(p);
    };
    const long dot = position(path.rfind('.'));
    const long separator = std::max(position(path.rfind('/')), position(path.rfind('\\')));
    SplitPath split;
    if (dot > separator) {
        split.extension = path.substr(dot);
        split.base = path.substr(0, dot);
    } else {
        split.base = path;
    }
    split.folder = path.substr(0, separator + 1);
    split.file_name = path.substr(separator + 1);
    return split;
}

bool RowApplies(const SplitPath& split, const Format& format) {
    return split.extension.empty() || platform::iequals_ascii(split.extension, format.extension);
}

std::unique_ptr<Image> LoadColour(const SplitPath& split) {
    for (const Format& format : formats) {
        if (!RowApplies(split, format)) continue;
        if (auto image = format.reader(split.base + format.extension)) return image;
    }
    return nullptr;
}

std::string ResolveColour(const SplitPath& split) {
    for (const Format& format : formats) {
        if (!RowApplies(split, format)) continue;
        std::string candidate = split.base + format.extension;
        if (detail::FileExists(candidate)) return candidate;
    }
    return {};
}

}  // namespace

Image::Image(int w, int h)
    : width(w), height(h), bits(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u) {}

bool Image::HasAlpha() const {
    for (std::uint32_t pixel : bits) {
        if ((pixel >> 24) != 0xFF) return true;
    }
    return false;
}

bool IsAcceptableSize(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

std::unique_ptr<Image> LoadImageFile(const std::string& path, bool look_for_alpha) {
    const SplitPath split = Split(path);
    std::unique_ptr<Image> colour = LoadColour(split);
    if (!look_for_alpha) return colour;

    std::unique_ptr<Image> alpha = LoadImageFile(split.folder + "_" + split.file_name, false);
    if (!alpha) alpha = LoadImageFile(split.base + "_", false);
    if (!alpha) return colour;

    if (!colour) {
        for (std::uint32_t& pixel : alpha->bits) pixel = ((pixel & 0xFFu) << 24) | 0xFFFFFFu;
        return alpha;
    }
    if (alpha->width == colour->width && alpha->height == colour->height) {
        for (std::size_t i = 0; i < colour->bits.size(); ++i) {
            colour->bits[i] = (colour->bits[i] & 0x00FFFFFFu) | ((alpha->bits[i] & 0xFFu) << 24);
        }
    }
    return colour;
}

ImageFiles ResolveImageFiles(const std::string& path, bool look_for_alpha) {
    const SplitPath split = Split(path);
    ImageFiles files;
    files.image = ResolveColour(split);
    if (look_for_alpha) {
        files.alpha = ResolveImageFiles(split.folder + "_" + split.file_name, false).image;
        if (files.alpha.empty()) files.alpha = ResolveImageFiles(split.base + "_", false).image;
    }
    return files;
}

}  // namespace ImageLib
