#pragma once
// The parsed form of one font descriptor: named layers, each a bitmap alphabet cut
// from one image with per-character rectangles, offsets, widths, kerning and draw
// order, plus colour, draw-mode, point-size and tag settings. Shared by reference
// count between an image font and its clones.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/fonts/desc_parser.h"
#include "framework/images/geometry.h"

namespace Fw {

class Image;

// What font data needs of the application: shared images by path and the error pop-up.
class FontDataHost {
public:
    virtual ~FontDataHost() = default;
    // Empty when the image cannot be loaded.
    virtual std::shared_ptr<Image> GetSharedImage(const std::string& path) = 0;
    virtual void ShowError(const std::string& text) = 0;
};

class CharData {
public:
    virtual ~CharData() = default;

    Rect image_rect;
    int offset_x = 0;
    int offset_y = 0;
    // Extra advance after this character when the key character follows.
    std::map<wchar_t, std::int8_t> kerning;
    int width = 0;
    int order = 0;
};

class FontData;

class FontLayer {
public:
    using Block = std::array<CharData, 256>;

    explicit FontLayer(FontData* data) : font_data(data) {}
    FontLayer(const FontLayer& other);
    FontLayer& operator=(const FontLayer&) = delete;
    virtual ~FontLayer() = default;

    // The data of code c, making its block when missing.
    CharData& Char(wchar_t c);
    // The block of code c, or null when the layer has none.
    const Block* FindBlock(wchar_t c) const;
    // The data of c from its block, or block 0 at the same low 8 bits; null when both
    // are missing.
    const CharData* FindChar(wchar_t c) const;
    void RecomputeDefaultHeight();

    FontData* font_data;
    std::vector<std::wstring> required_tags;
    std::vector<std::wstring> excluded_tags;
    std::array<std::unique_ptr<Block>, 256> blocks;
    int color_mult[4] = {255, 255, 255, 255};
    int color_add[4] = {0, 0, 0, 0};
    std::shared_ptr<Image> image;
    int draw_mode = -1;
    int offset_x = 0;
    int offset_y = 0;
    int spacing = 0;
    int min_point_size = -1;
    int max_point_size = -1;
    int point_size = 0;
    int ascent = 0;
    int ascent_padding = 0;
    int height = 0;
    int default_height = 0;
    int line_spacing_offset = 0;
    int base_order = 0;
};

class FontData : public DescParserW {
public:
    FontData();
    ~FontData() override;

    // Reads the descriptor; true unless already initialised (callers look at initialised).
    bool LoadFromFile(FontDataHost* host, const std::string& path);
    // A one-layer font from one image and a text file of character widths on the disk.
    [[nodiscard]] bool LoadFromImageAndWidths(std::shared_ptr<Image> image, const std::string& path);

    bool FindLayer(const DataElement* element, FontLayer** out);
    // Shows the error with the header and the command's line; always false.
    bool ReportError(const std::wstring& text) override;
    bool ExecuteCommand(const ListDataElement& command) override;

    // Appends a new layer (or a copy of one); registers it unless the upper-cased name
    // is taken.
    FontLayer& AddLayer(const std::wstring& name, bool* name_taken = nullptr,
                        const FontLayer* copy_of = nullptr);

    bool initialised = false;
    int reference_count = 0;
    FontDataHost* host = nullptr;
    int default_point_size = 0;
    std::array<std::uint8_t, 256> char_map;
    std::map<std::string, std::shared_ptr<Image>> image_cache;
    std::list<FontLayer> layers;
    std::map<std::wstring, FontLayer*> layer_names;
    std::string source_file;
    std::string error_header;

    // The code c is drawn and measured as: its character-map entry below 256.
    wchar_t MapChar(wchar_t c) const {
        return c >= 0 && c < 256 ? static_cast<wchar_t>(char_map[static_cast<std::size_t>(c)]) : c;
    }
};

}  // namespace Fw
