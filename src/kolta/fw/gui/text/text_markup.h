#pragma once
// A wide text with inline tags ("#color=(FF00FF00)", "#font='Name'", "#image=(name)")
// cut into positioned blocks, wrapped at a maximum width, aligned and drawn. Passive:
// the text is parsed and laid out inside draw() and get_text_dimensions() when something
// changed; every setter but set_position drops the layout. Main thread only.
#include <memory>
#include <string>
#include <utility>

#include "framework/images/color.h"

namespace Fw {
class Font;
class Graphics;
class Image;
}  // namespace Fw

namespace kolta::fw {

class TextMarkup {
public:
    // Resolves the names of font tags; null for an unknown name.
    class FontLoader {
    public:
        virtual ~FontLoader() = default;
        virtual std::shared_ptr<Fw::Font> load(const std::string& name) = 0;
    };
    // Resolves the names of image tags; null for an unknown name.
    class ImageLoader {
    public:
        virtual ~ImageLoader() = default;
        virtual std::shared_ptr<Fw::Image> load(const std::string& name) = 0;
    };

    TextMarkup();
    TextMarkup(const TextMarkup&) = delete;
    TextMarkup& operator=(const TextMarkup&) = delete;
    virtual ~TextMarkup();

    // A written backslash-n becomes a line break.
    void set_text(const std::wstring& text);
    const std::wstring& get_text() const;
    // The base font and colour: those of untagged text and of a "default" tag.
    void set_font(const std::shared_ptr<Fw::Font>& font);
    const std::shared_ptr<Fw::Font>& get_font() const;
    void set_color(const Fw::Color& color);
    const Fw::Color& get_color() const;
    // Compared as unsigned: -1 (the default) wraps nothing.
    void set_max_width(int width);
    int get_max_width() const;
    // 0 left, 1 centre, 2 right, inside the widest line.
    void set_h_align(int align);
    int get_h_align() const;
    // Extra pixels after every line.
    void set_line_offset(int offset);
    int get_line_offset() const;
    void set_font_loader(const std::shared_ptr<FontLoader>& loader);
    const std::shared_ptr<FontLoader>& get_font_loader() const;
    void set_image_loader(const std::shared_ptr<ImageLoader>& loader);
    const std::shared_ptr<ImageLoader>& get_image_loader() const;
    // The drawing origin; keeps the layout.
    void set_position(int x, int y);
    std::pair<int, int> get_position() const;

    std::pair<int, int> get_text_dimensions();
    void draw(Fw::Graphics* g);

    // Laid-out blocks, for owners that place or inspect them (prepares when needed).
    struct Block {
        int x = 0;
        int y = 0;
        Fw::Color color;
        std::shared_ptr<Fw::Font> font;
        std::wstring text;
        std::shared_ptr<Fw::Image> image;
        int line_width = 0;
        int line_height = 0;
        // The plain width of the text or image, measured once while laying out.
        int width = 0;
    };
    size_t get_block_count();
    const Block& get_block(size_t index);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kolta::fw
