#pragma once
// Raster operations. An operation is resolved in two virtual dispatches: Image::apply
// on the destination picks the entry for its format, which builds a stage fixed to that
// format and applies it to the source (two-image operations) or again to the destination
// (one-image operations), whose entry then runs the worker for the pair. Formats are
// never tested per pixel.
#include <cstdint>
#include <memory>

#include "g/image.h"
#include "g/pixel.h"

namespace kolta::g {

class Op {
public:
    Op() = default;
    Op(const Op&) = default;
    Op& operator=(const Op&) = default;
    virtual ~Op();

    // Entry for an image whose format carries a palette.
    virtual void run_indexed() {}
    // Entries for the codes without a layout, then for the eight formats. The pointer is
    // always null: its type selects the entry.
    virtual void run(const Code12*) {}
    virtual void run(const Index8*) {}
    virtual void run(const Code10*) {}
    virtual void run(const Code11*) {}
    virtual void run(const Rgbx4444*) {}
    virtual void run(const Rgba4444*) {}
    virtual void run(const Rgbx5551*) {}
    virtual void run(const Rgba5551*) {}
    virtual void run(const Rgb565*) {}
    virtual void run(const Rgb888*) {}
    virtual void run(const Rgba8888*) {}
    virtual void run(const Rgbx8888*) {}

    // Null: the destination's whole area.
    const Rect* dst_rect = nullptr;
    Image* dst_image = nullptr;
};

// Forwards the eight format entries to Self::run_format<F>(); the generated stages and
// the first-stage entries of every operation come from it.
template <class Base, class Self>
class FormatEntries : public Base {
public:
    FormatEntries() = default;
    explicit FormatEntries(const Base& base) : Base(base) {}
    using Base::run;
    void run(const Rgbx4444*) override { self().template run_format<Rgbx4444>(); }
    void run(const Rgba4444*) override { self().template run_format<Rgba4444>(); }
    void run(const Rgbx5551*) override { self().template run_format<Rgbx5551>(); }
    void run(const Rgba5551*) override { self().template run_format<Rgba5551>(); }
    void run(const Rgb565*) override { self().template run_format<Rgb565>(); }
    void run(const Rgb888*) override { self().template run_format<Rgb888>(); }
    void run(const Rgba8888*) override { self().template run_format<Rgba8888>(); }
    void run(const Rgbx8888*) override { self().template run_format<Rgbx8888>(); }

private:
    Self& self() { return static_cast<Self&>(*this); }
};

// One-image operations: a palette or a code 9 to 12 destination is "NOT IMPLEMENTED".
class UOp : public Op {
public:
    using Op::run;
    void run_indexed() override;
    void run(const Code12*) override;
    void run(const Index8*) override;
    void run(const Code10*) override;
    void run(const Code11*) override;
};

// Two-image operations: they read src_rect of src_image (always set when they run) and
// write it with its top-left corner at the destination rectangle's top-left corner.
class BOp : public Op {
public:
    Image* src_image = nullptr;
    const Rect* src_rect = nullptr;
};

class UOpFillStd : public FormatEntries<UOp, UOpFillStd> {
public:
    explicit UOpFillStd(uint32_t colour) : colour(colour) {}
    template <class F>
    void run_format();

    uint32_t colour;  // native value of the destination format
};

// Horizontal line from (x, y) to (x + length, y), both ends drawn; pixel X is drawn when
// bit (X - x) mod 32 of the pattern is set.
class UOpHLineStd : public FormatEntries<UOp, UOpHLineStd> {
public:
    UOpHLineStd(uint32_t colour, int32_t x, int32_t y, int32_t length, uint32_t pattern)
        : colour(colour), x(x), y(y), length(length), pattern(pattern) {}
    template <class F>
    void run_format();

    uint32_t colour;
    int32_t x, y, length;
    uint32_t pattern;
};

class UOpVLineStd : public FormatEntries<UOp, UOpVLineStd> {
public:
    UOpVLineStd(uint32_t colour, int32_t x, int32_t y, int32_t length, uint32_t pattern)
        : colour(colour), x(x), y(y), length(length), pattern(pattern) {}
    template <class F>
    void run_format();

    uint32_t colour;
    int32_t x, y, length;
    uint32_t pattern;
};

// A solid line between floating-point end points (the pattern is kept but not used).
class UOpLineStd : public FormatEntries<UOp, UOpLineStd> {
public:
    UOpLineStd(uint32_t colour, float x0, float y0, float x1, float y1, uint32_t pattern)
        : colour(colour), x0(x0), y0(y0), x1(x1), y1(y1), pattern(pattern) {}
    template <class F>
    void run_format();

    uint32_t colour;
    float x0, y0, x1, y1;
    uint32_t pattern;
};

// Copy with conversion, skipping source pixels equal to the source's colour key.
class OpAssignStd : public FormatEntries<BOp, OpAssignStd> {
public:
    using FormatEntries::run;
    void run_indexed() override;
    void run(const Index8*) override;
    template <class F>
    void run_format();
};

// Draws a source by its own alpha; sources without alpha are copied as OpAssignStd does.
class OpDrawStd : public FormatEntries<BOp, OpDrawStd> {
public:
    using FormatEntries::run;
    void run_indexed() override;
    void run(const Index8*) override;
    template <class F>
    void run_format();
};

// Blends a source with the constant weight k of 256 (0 to 256).
class BOpAlphaK : public FormatEntries<BOp, BOpAlphaK> {
public:
    explicit BOpAlphaK(uint32_t k) : k(k) {}
    using FormatEntries::run;
    void run_indexed() override;
    void run(const Code12*) override;
    void run(const Index8*) override;
    void run(const Code10*) override;
    void run(const Code11*) override;
    template <class F>
    void run_format();

    uint32_t k;
};

// Makes the operations; the caller sets their images and rectangles, applies them and
// owns them.
class ImageContext {
public:
    virtual ~ImageContext();
    virtual std::unique_ptr<UOpFillStd> make_fill(uint32_t colour);
    virtual std::unique_ptr<UOpHLineStd> make_h_line(uint32_t colour, int32_t x, int32_t y,
                                                     int32_t length, uint32_t pattern);
    virtual std::unique_ptr<UOpVLineStd> make_v_line(uint32_t colour, int32_t x, int32_t y,
                                                     int32_t length, uint32_t pattern);
    virtual std::unique_ptr<UOpLineStd> make_line(uint32_t colour, float x0, float y0, float x1,
                                                  float y1, uint32_t pattern);
    virtual std::unique_ptr<OpAssignStd> make_assign();
    virtual std::unique_ptr<OpDrawStd> make_draw();
    virtual std::unique_ptr<BOpAlphaK> make_alpha_k(uint32_t k);
};

}  // namespace kolta::g
