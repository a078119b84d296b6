#pragma once
// The lockable software image of the raster library and its plain-memory subclass.
// Every pixel access goes through a Lock on a rectangle; locks are checked against the
// image, and the raster operations clip their rectangles to both images.
#include <cstdint>
#include <memory>

#include "g/pel_fmt.h"

namespace kolta::g {

// Right and bottom are exclusive.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

class ImageContext;
class Op;
class BOp;

// Resampling modes of Image::resample.
enum ResampleMode : uint32_t {
    point = 0,
    clamp = 1,
    wrap_x = 2,
    wrap_y = 3,
    wrap = 4,
};

class Image {
public:
    // Access modes of a lock.
    static constexpr int32_t lock_read_write = 0;
    static constexpr int32_t lock_read = 1;
    static constexpr int32_t lock_write = 3;

    // A locked rectangle: bits address the pixel at (rect.left, rect.top). The destructor
    // unlocks when bits is set; code that unlocks by hand sets bits to null.
    class Lock {
    public:
        Lock(Image* image, int32_t mode) : image(image), mode(mode) {}
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        virtual ~Lock();

        Image* image;
        Rect rect;
        int32_t mode;
        uint8_t* bits = nullptr;
        int32_t pitch = 0;
    };

    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    // Does not release pixel memory: each subclass's destructor does.
    virtual ~Image();

    // A new image of the same size and format with a copy of the pixels (no colour key).
    virtual std::unique_ptr<Image> clone() = 0;
    // Obtains pixel memory for the current size and format; release gives it back.
    virtual void allocate() = 0;
    virtual void release() = 0;
    // Fills the record for rect (null: the whole image). Throws kolta::Exception when the
    // rectangle does not lie inside the image.
    virtual void lock(Lock& lock, const Rect* rect, int32_t mode) = 0;
    virtual void unlock(Lock& lock) = 0;
    // Sets the key to a native value; the key colour becomes its Rgbx8888 conversion.
    virtual void set_color_key(uint32_t value);
    virtual void clear_color_key();
    // The native value at (x, y) (three colour bytes for Rgbx8888, 0 for reserved codes).
    virtual uint32_t pixel(int32_t x, int32_t y);
    virtual Rect bounds() const;
    // The smallest rectangle holding every opaque pixel: alpha not 0 for Rgba8888,
    // compared bits not equal to the key value for the others; (0, 0, 0, 0) when none.
    virtual Rect opaque_bounds();
    virtual ImageContext& context() const;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const PelFmt& format() const { return format_; }
    bool has_key() const { return has_key_ != 0; }
    uint32_t key_color() const { return key_color_; }
    uint32_t key_value() const { return key_value_; }

    // Releases, takes the size and a copy of the format, allocates. Throws kolta::Exception
    // for negative sizes or rows too long for a 32-bit pitch.
    void reset(int32_t width, int32_t height, const PelFmt& format);
    // Runs an operation with this image as its destination.
    void apply(Op& op);
    void apply_binary(const Rect* dst_rect, Image* source, const Rect* src_rect, BOp& op);
    // Fills rect (null: the whole image, clipped to it) with a native value.
    void fill(uint32_t value, const Rect* rect = nullptr);
    // Copies src_rect of source (null: all of it) with conversion to (x, y), skipping
    // pixels equal to the source's key when it has one.
    void assign(int32_t x, int32_t y, Image* source, const Rect* src_rect = nullptr);
    // Sets the key to the native value of a 32-bit colour and keeps the colour as given.
    void set_color_key_rgb(uint32_t colour);
    // Re-creates this image as width x height in source's format, resampled from source
    // (which may be this image). Throws kolta::Exception for sizes outside 1 to 32767.
    void resample(Image& source, int32_t width, int32_t height, uint32_t mode);

protected:
    // The lock rectangle for rect (null: whole image); throws when it leaves the image.
    Rect checked_lock_rect(const Rect* rect) const;
    int32_t width_ = 0;
    int32_t height_ = 0;
    PelFmt format_;
    int32_t has_key_ = 0;
    uint32_t key_color_ = 0;
    uint32_t key_value_ = 0;

    friend void copy_color_key(Image& to, const Image& from);
};

// Takes from's colour key unchanged (flag, value and colour).
void copy_color_key(Image& to, const Image& from);

// An image over its own zero-filled heap memory, rows without gaps.
class ImageRow : public Image {
public:
    ImageRow() = default;
    ~ImageRow() override;

    std::unique_ptr<Image> clone() override;
    void allocate() override;
    // Frees the pixels and clears the colour key.
    void release() override;
    void lock(Lock& lock, const Rect* rect, int32_t mode) override;
    void unlock(Lock& lock) override;

    uint8_t* pixels() { return pixels_.get(); }
    const uint8_t* pixels() const { return pixels_.get(); }
    int32_t pitch() const { return pitch_; }

private:
    std::unique_ptr<uint8_t[]> pixels_;
    int32_t pitch_ = 0;
};

}  // namespace kolta::g
