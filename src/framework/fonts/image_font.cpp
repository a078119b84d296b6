#include "framework/fonts/image_font.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include "framework/fonts/drawn_text_checks.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/fw_helpers/string_helpers.h"
#include "kolta/log_channels.h"

namespace Fw {
namespace {

// v scaled by n / d in floating point, truncated toward zero.
int Scaled(double n, double d, int v) { return static_cast<int>(std::trunc(n * v / d)); }

bool Contains(const std::vector<std::wstring>& list, const std::wstring& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::wstring TagName(const std::string& name) { return UpperW(Widen(name)); }

// The string-drawing state shared by every image font: a glyph pool filled from the
// start in each call and one list of glyphs per draw order, behind one lock.
constexpr int kGlyphPoolSize = 4096;
constexpr int kOrderBuckets = 256;

struct Glyph {
    Image* image;
    int x;
    int y;
    Rect source;
    int draw_mode;
    Color color;
    Glyph* next;
};

std::mutex draw_lock;
Glyph glyph_pool[kGlyphPoolSize];
// Empty between calls: a call empties the lists it filled, from the first to the last.
Glyph* bucket_first[kOrderBuckets];
Glyph* bucket_last[kOrderBuckets];
int buckets_from = kOrderBuckets, buckets_to = -1;

// Empties the lists the call filled, however it ends.
struct BucketsEmptied {
    ~BucketsEmptied() {
        for (int bucket = buckets_from; bucket <= buckets_to; ++bucket) bucket_first[bucket] = bucket_last[bucket] = nullptr;
        buckets_from = kOrderBuckets;
        buckets_to = -1;
    }
};

// The characters drawn white (or black for 8-bit text) whatever the colour: the items
// of the "nocolorcharlist" define, written out as "(a, b, c)".
std::wstring NoColourChars(std::wstring list) {
    if (const auto open = list.find(L'('); open != std::wstring::npos) list.erase(open, 1);
    if (const auto close = list.rfind(L')'); close != std::wstring::npos) list.erase(close, 1);
    std::size_t kept = std::wstring::npos;
    for (std::size_t comma = list.find(L','); comma != std::wstring::npos; comma = list.find(L',')) {
        if (comma + 1 < list.size() && list[comma + 1] == L',') kept = comma;
        list.erase(comma, 1);
    }
    if (kept != std::wstring::npos) list.insert(kept, 1, L',');
    list.erase(std::remove(list.begin(), list.end(), L' '), list.end());
    return list;
}

wchar_t CodeOf(wchar_t c) { return c; }
wchar_t CodeOf(char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); }

}  // namespace

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : base_layer(other.base_layer), image(other.image), owns_scaled_image(other.owns_scaled_image) {
    for (std::size_t b = 0; b < rects.size(); ++b) {
        if (other.rects[b]) rects[b] = std::make_unique<RectBlock>(*other.rects[b]);
    }
}

const Rect* ActiveFontLayer::FindRect(wchar_t c) const {
    const auto code = static_cast<std::uint32_t>(c) & 0xFFFF;
    if (const RectBlock* block = rects[code >> 8].get()) return &(*block)[code & 0xFF];
    if (const RectBlock* block = rects[0].get()) return &(*block)[code & 0xFF];
    return nullptr;
}

ImageFont::ImageFont(FontDataHost* host, const std::string& path) {
    mFontData = new FontData();
    mFontData->reference_count = 1;
    mFontData->LoadFromFile(host, path);
    mPointSize = mFontData->default_point_size;
    BuildActiveLayers();
    mActiveLayersValid = true;
}

ImageFont::ImageFont(std::shared_ptr<Image> image, const std::string& path) {
    mFontData = new FontData();
    mFontData->reference_count = 1;
    if (!mFontData->LoadFromImageAndWidths(std::move(image), path))
        kolta::channels::warning().stream() << "Font widths \"" << path << "\" cannot be read" << '\n';
    mPointSize = mFontData->default_point_size;
    BuildActiveLayers();
    mActiveLayersValid = true;
}

ImageFont::ImageFont(std::shared_ptr<Image> image) {
    mFontData = new FontData();
    mFontData->reference_count = 1;
    mFontData->initialised = true;
    mPointSize = mFontData->default_point_size;
    const int height = image ? image->GetHeight() : 0;
    FontLayer& layer = mFontData->AddLayer(L"");
    layer.image = std::move(image);
    layer.ascent = height;
    layer.default_height = height;
}

ImageFont::ImageFont(const ImageFont& other)
    : Font(other),
      mFontData(other.mFontData),
      mPointSize(other.mPointSize),
      mTags(other.mTags),
      mActiveLayersValid(other.mActiveLayersValid),
      mScale(other.mScale),
      mForceWhite(other.mForceWhite) {
    if (mFontData) ++mFontData->reference_count;
    if (mActiveLayersValid) {
        mActiveLayers.reserve(other.mActiveLayers.size());
        for (const ActiveFontLayer& active : other.mActiveLayers) mActiveLayers.push_back(active);
    }
}

ImageFont::~ImageFont() { ReleaseData(); }

void ImageFont::ReleaseData() {
    if (mFontData && --mFontData->reference_count == 0) delete mFontData;
    mFontData = nullptr;
}

Font* ImageFont::Clone() { return new ImageFont(*this); }

void ImageFont::ReloadData() {
    if (!mFontData) return;
    FontDataHost* host = mFontData->host;
    const std::string path = mFontData->source_file;
    ReleaseData();
    mActiveLayers.clear();
    mInkDepthKnown = false;
    mNoColourFor = nullptr;
    mFontData = new FontData();
    mFontData->reference_count = 1;
    mFontData->LoadFromFile(host, path);
    mPointSize = mFontData->default_point_size;
    BuildActiveLayers();
    mActiveLayersValid = true;
    mForceWhite = false;
}

int ImageFont::GetMemorySize() {
    int size = mFontData ? 537 + static_cast<int>(mFontData->source_file.size()) : 80;
    return size + 1156 * static_cast<int>(mActiveLayers.size());
}

void ImageFont::BuildActiveLayers() {
    if (!mFontData || !mFontData->initialised) return;
    mInkDepthKnown = false;
    mActiveLayers.clear();
    mAscent = mHeight = mAscentPadding = mLineSpacingOffset = 0;
    bool first = true;
    for (FontLayer& layer : mFontData->layers) {
        if (mPointSize < layer.min_point_size) continue;
        if (layer.max_point_size < mPointSize && layer.max_point_size != -1) continue;
        if (!std::all_of(layer.required_tags.begin(), layer.required_tags.end(),
                         [&](const std::wstring& tag) { return Contains(mTags, tag); })) {
            continue;
        }
        if (std::any_of(mTags.begin(), mTags.end(),
                        [&](const std::wstring& tag) { return Contains(layer.excluded_tags, tag); })) {
            continue;
        }
        mActiveLayers.emplace_back();
        ActiveFontLayer& active = mActiveLayers.back();
        active.base_layer = &layer;

        double n = mScale;
        double d = 1;
        const bool scaled = mScale != 1.0 || (layer.point_size != 0 && layer.point_size != mPointSize);
        if (scaled && layer.point_size != 0) {
            d = layer.point_size;
            n = mPointSize * mScale;
        }
        if (scaled) {
            int x = 0;
            int height = 0;
            for (std::size_t b = 0; b < layer.blocks.size(); ++b) {
                if (!layer.blocks[b]) continue;
                active.rects[b] = std::make_unique<ActiveFontLayer::RectBlock>();
                for (std::size_t i = 0; i < 256; ++i) {
                    const Rect& source = (*layer.blocks[b])[i].image_rect;
                    const Rect rect{x, 0, Scaled(n, d, source.mWidth), Scaled(n, d, source.mHeight)};
                    (*active.rects[b])[i] = rect;
                    x += std::max(rect.mWidth, 0);
                    height = std::max(height, rect.mHeight);
                }
            }
            auto alphabet = std::make_shared<MemoryImage>();
            alphabet->Create(x, height);
            if (layer.image && x > 0 && height > 0) {
                Graphics g(alphabet.get());
                for (std::size_t b = 0; b < layer.blocks.size(); ++b) {
                    if (!layer.blocks[b]) continue;
                    for (std::size_t i = 0; i < 256; ++i) {
                        const Rect& target = (*active.rects[b])[i];
                        if (target.mWidth <= 0 || target.mHeight <= 0) continue;
                        g.DrawImageStretched(layer.image.get(), target, (*layer.blocks[b])[i].image_rect);
                    }
                }
            }
            if (mForceWhite && x > 0 && height > 0) {
                std::uint32_t* bits = alphabet->GetBits();
                for (std::int64_t i = 0, count = static_cast<std::int64_t>(x) * height; i < count; ++i) {
                    bits[i] |= 0x00FFFFFFu;
                }
                alphabet->OnBitsChanged();
            }
            alphabet->ConvertToPalette();
            active.image = alphabet;
            active.owns_scaled_image = true;
        } else {
            active.image = layer.image;
            for (std::size_t b = 0; b < layer.blocks.size(); ++b) {
                if (!layer.blocks[b]) continue;
                active.rects[b] = std::make_unique<ActiveFontLayer::RectBlock>();
                for (std::size_t i = 0; i < 256; ++i) (*active.rects[b])[i] = (*layer.blocks[b])[i].image_rect;
            }
        }

        const int layer_height = layer.height != 0 ? layer.height : layer.default_height;
        mAscent = std::max(mAscent, Scaled(n, d, layer.ascent));
        mHeight = std::max(mHeight, Scaled(n, d, layer_height));
        const int padding = Scaled(n, d, layer.ascent_padding);
        const int spacing = Scaled(n, d, layer.line_spacing_offset);
        mAscentPadding = first ? padding : std::min(mAscentPadding, padding);
        mLineSpacingOffset = first ? spacing : std::max(mLineSpacingOffset, spacing);
        first = false;
    }
}

void ImageFont::EnsureActiveLayers() {
    if (mActiveLayersValid) return;
    mInkDepthKnown = false;
    BuildActiveLayers();
    mActiveLayersValid = true;
}

void ImageFont::SetPointSize(int size) {
    mPointSize = size;
    mActiveLayersValid = false;
}

int ImageFont::GetPointSize() { return mPointSize; }

void ImageFont::SetScale(double scale) {
    mScale = scale;
    mActiveLayersValid = false;
}

int ImageFont::GetDefaultPointSize() { return mFontData ? mFontData->default_point_size : 0; }

bool ImageFont::HasTag(const std::string& name) { return Contains(mTags, TagName(name)); }

bool ImageFont::AddTag(const std::string& name) {
    if (HasTag(name)) return false;
    mTags.push_back(TagName(name));
    mActiveLayersValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& name) {
    const auto found = std::find(mTags.begin(), mTags.end(), TagName(name));
    if (found == mTags.end()) return false;
    mTags.erase(found);
    mActiveLayersValid = false;
    return true;
}

std::wstring ImageFont::GetDefineText(const std::string& name) {
    if (!mFontData) return {};
    const DataElement* define = mFontData->LookupDefine(Widen(name));
    return define ? DescParserW::ElementToText(define) : std::wstring();
}

int ImageFont::WidthAfter(wchar_t c, wchar_t previous, bool only_block_0) {
    EnsureActiveLayers();
    if (!mFontData) return 0;
    c = mFontData->MapChar(c);
    if (previous != 0) previous = mFontData->MapChar(previous);
    if (only_block_0) {
        c &= 0xFF;
        previous &= 0xFF;
    }
    int result = 0;
    for (const ActiveFontLayer& active : mActiveLayers) {
        const FontLayer& layer = *active.base_layer;
        // A character with neither its own block nor block 0 in this layer: the layer
        // has nothing for it.
        const CharData* data = layer.FindChar(c);
        if (!data) continue;
        int kerning = 0;
        if (previous != 0) {
            if (const CharData* before = layer.FindChar(previous)) {
                const auto k = before->kerning.find(c);
                if (k != before->kerning.end()) kerning = k->second;
            }
        }
        int w = 0;
        int e = 0;
        if (layer.point_size != 0) {
            const double f = mPointSize * mScale;
            w = Scaled(f, layer.point_size, data->width);
            if (previous != 0) e = Scaled(f, layer.point_size, layer.spacing + kerning);
        } else {
            w = Scaled(mScale, 1, data->width);
            if (previous != 0) e = Scaled(mScale, 1, layer.spacing + kerning);
        }
        result = std::max(result, w + e);
    }
    return result;
}

int ImageFont::CharWidthAfter(wchar_t c, wchar_t previous) { return WidthAfter(c, previous, false); }
int ImageFont::CharWidth(wchar_t c) { return WidthAfter(c, 0, false); }

bool ImageFont::DrawsAsItself(wchar_t c) {
    // The blocks cover 16-bit codes only.
    if (static_cast<std::uint32_t>(c) > 0xFFFF) return false;
    EnsureActiveLayers();
    if (!mFontData) return false;
    const wchar_t code = mFontData->MapChar(c);
    for (const ActiveFontLayer& active : mActiveLayers) {
        // Block 0 stands in for a missing block: that is another character.
        const FontLayer::Block* block = active.base_layer->FindBlock(code);
        if (block && (*block)[static_cast<std::uint32_t>(code) & 0xFF].width > 0) return true;
    }
    return false;
}

int ImageFont::StringWidth(const std::wstring& text) {
    int width = 0;
    wchar_t previous = 0;
    for (wchar_t c : text) {
        width += WidthAfter(c, previous, false);
        previous = c;
    }
    return width;
}

int ImageFont::GetInkDescent() {
    EnsureActiveLayers();
    if (!mInkDepthKnown) {
        int depth = std::numeric_limits<int>::min();
        for (const ActiveFontLayer& active : mActiveLayers) {
            const FontLayer& b = *active.base_layer;
            // As the glyphs are placed when drawn: the cell's top stands the layer's ascent
            // less the two offsets above the baseline.
            const double n = b.point_size != 0 ? mScale * mPointSize : mScale;
            const double d = b.point_size != 0 ? b.point_size : 1;
            for (std::size_t block = 0; block < b.blocks.size(); ++block) {
                if (!b.blocks[block] || !active.rects[block]) continue;
                for (std::size_t i = 0; i < 256; ++i) {
                    const Rect& source = (*active.rects[block])[i];
                    if (source.mWidth <= 0 || source.mHeight <= 0) continue;
                    const CharData& data = (*b.blocks[block])[i];
                    depth = std::max(depth, source.mHeight - Scaled(n, d, b.ascent - data.offset_y - b.offset_y));
                }
            }
        }
        mInkDepth = depth;
        mInkDepthKnown = true;
    }
    return std::max(GetDescent(), mInkDepth);
}

int ImageFont::CharWidthAfter(char c, char previous) {
    return WidthAfter(CodeOf(c), CodeOf(previous), true);
}
int ImageFont::CharWidth(char c) { return WidthAfter(CodeOf(c), 0, true); }

int ImageFont::StringWidth(const std::string& text) {
    int width = 0;
    wchar_t previous = 0;
    for (char c : text) {
        width += WidthAfter(CodeOf(c), previous, true);
        previous = CodeOf(c);
    }
    return width;
}

Rect ImageFont::DrawGlyphs(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                           const Rect&) {
    return DrawText(g, x, y, text, color, nullptr, nullptr);
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                           const Rect&) {
    const Rect ink = DrawText(g, x, y, text, color, nullptr, nullptr);
    if (g) check_glyph_run(*g, std::wstring(text.begin(), text.end()), ink);
}

void ImageFont::DrawStringWithAreas(Graphics* g, int x, int y, const std::wstring& text,
                                    const Color& color, const Rect&, std::vector<Rect>* areas,
                                    int* width) {
    const Rect ink = DrawText(g, x, y, text, color, areas, width);
    if (g) check_glyph_run(*g, text, ink);
}

void ImageFont::DrawStringWithAreas(Graphics* g, int x, int y, const std::string& text,
                                    const Color& color, const Rect&, std::vector<Rect>* areas,
                                    int* width) {
    const Rect ink = DrawText(g, x, y, text, color, areas, width);
    if (g) check_glyph_run(*g, std::wstring(text.begin(), text.end()), ink);
}

const std::wstring& ImageFont::NoColour() {
    if (mFontData != mNoColourFor || !mFontData || mFontData->defines_version() != mNoColourVersion) {
        mNoColour = NoColourChars(GetDefineText("nocolorcharlist"));
        mNoColourFor = mFontData;
        mNoColourVersion = mFontData ? mFontData->defines_version() : 0;
    }
    return mNoColour;
}

template <typename Text>
Rect ImageFont::DrawText(Graphics* g, int x, int y, const Text& text, const Color& color,
                         std::vector<Rect>* areas, int* width) {
    constexpr bool kNarrow = std::is_same_v<Text, std::string>;
    std::lock_guard<std::mutex> lock(draw_lock);
    const std::wstring& no_colour = NoColour();
    const BucketsEmptied emptied;
    if (areas) areas->clear();
    if (!mFontData || !mFontData->initialised) {
        if (width) *width = 0;
        return {};
    }
    EnsureActiveLayers();
    const bool colorize = g ? g->GetColorizeImages() : false;
    if (g) g->SetColorizeImages(true);

    const auto code_at = [&](std::size_t i) {
        wchar_t c = CodeOf(text[i]);
        c = mFontData->MapChar(c);
        return kNarrow ? static_cast<wchar_t>(c & 0xFF) : c;
    };
    int pen = x;
    int glyphs = 0;
    Rect ink;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = code_at(i);
        const wchar_t next = i + 1 < text.size() ? code_at(i + 1) : 0;
        const bool plain = no_colour.find(c) != std::wstring::npos;
        int advance_end = pen;
        for (const ActiveFontLayer& active : mActiveLayers) {
            const FontLayer& b = *active.base_layer;
            const double n = b.point_size != 0 ? mScale * mPointSize : mScale;
            const double d = b.point_size != 0 ? b.point_size : 1;
            // A character with neither its own block nor block 0 in this layer is skipped.
            const CharData* data = b.FindChar(c);
            const Rect* source = active.FindRect(c);
            if (!data || !source) continue;
            int kerning = 0;
            if (const auto k = data->kerning.find(next); k != data->kerning.end()) kerning = k->second;
            const int gx = pen + Scaled(n, d, data->offset_x + b.offset_x);
            const int gy = y - Scaled(n, d, b.ascent - data->offset_y - b.offset_y);
            const int w = Scaled(n, d, data->width);
            const int e = next != 0 ? Scaled(n, d, b.spacing + kerning) : 0;
            Color glyph_colour;
            if (plain) {
                const int a = std::min(255, b.color_add[3] + b.color_mult[3] * color.mAlpha / 255);
                glyph_colour = kNarrow ? Color(0, 0, 0, a) : Color(255, 255, 255, a);
            } else {
                const int channels[4] = {color.mRed, color.mGreen, color.mBlue, color.mAlpha};
                int out[4];
                for (int k = 0; k < 4; ++k) out[k] = std::min(255, b.color_add[k] + b.color_mult[k] * channels[k] / 255);
                glyph_colour = Color(out[0], out[1], out[2], out[3]);
            }
            if (glyphs >= kGlyphPoolSize) break;
            Glyph& glyph = glyph_pool[glyphs++];
            glyph = Glyph{active.image.get(), gx, gy, *source, b.draw_mode, glyph_colour, nullptr};
            const int bucket = std::clamp(data->order + b.base_order + 128, 0, kOrderBuckets - 1);
            buckets_from = std::min(buckets_from, bucket);
            buckets_to = std::max(buckets_to, bucket);
            if (bucket_last[bucket]) {
                bucket_last[bucket]->next = &glyph;
            } else {
                bucket_first[bucket] = &glyph;
            }
            bucket_last[bucket] = &glyph;
            if (areas) areas->push_back(Rect{gx, gy, source->mWidth, source->mHeight});
            if (source->mWidth > 0 && source->mHeight > 0) {
                if (ink.mWidth <= 0) {
                    ink = Rect{gx, gy, source->mWidth, source->mHeight};
                } else {
                    const int right = std::max(ink.mX + ink.mWidth, gx + source->mWidth);
                    const int bottom = std::max(ink.mY + ink.mHeight, gy + source->mHeight);
                    ink.mX = std::min(ink.mX, gx);
                    ink.mY = std::min(ink.mY, gy);
                    ink.mWidth = right - ink.mX;
                    ink.mHeight = bottom - ink.mY;
                }
            }
            advance_end = std::max(advance_end, pen + w + e);
        }
        pen = advance_end;
    }
    if (width) *width = pen - x;
    if (!g) return ink;
    // Ink wholly outside the clip (a frame drawn only where a mark changed it) draws nothing;
    // a scaled draw places its glyphs elsewhere and is left to the drawing.
    const bool unscaled = g->mScaleX == 1.0f && g->mScaleY == 1.0f;
    const Rect placed{ink.mX + static_cast<int>(g->mTransX) - 1, ink.mY + static_cast<int>(g->mTransY) - 1,
                      ink.mWidth + 2, ink.mHeight + 2};
    const Rect visible = IntersectRects(placed, g->GetClipRect());
    if (unscaled && ink.mWidth > 0 && (visible.mWidth <= 0 || visible.mHeight <= 0)) {
        g->SetColorizeImages(colorize);
        return ink;
    }

    const Color previous_colour = g->GetColor();
    const int mode = g->GetDrawMode();
    // Glyphs drawn in a row from one picture in one colour and mode go down as one run.
    static BlitPart run[kGlyphPoolSize];  // under the draw lock
    int run_length = 0;
    const Glyph* run_glyph = nullptr;
    const auto draw_run = [&] {
        if (run_length == 0) return;
        if (run_glyph->draw_mode != -1) g->SetDrawMode(run_glyph->draw_mode);
        g->SetColor(run_glyph->color);
        g->DrawImageRun(run_glyph->image, run, run_length);
        g->SetDrawMode(mode);
        run_length = 0;
    };
    for (int bucket = buckets_from; bucket <= buckets_to; ++bucket) {
        for (const Glyph* glyph = bucket_first[bucket]; glyph; glyph = glyph->next) {
            if (!glyph->image) continue;
            if (run_length > 0 && (glyph->image != run_glyph->image || glyph->draw_mode != run_glyph->draw_mode ||
                                   glyph->color != run_glyph->color))
                draw_run();
            if (run_length == 0) run_glyph = glyph;
            run[run_length++] = BlitPart{glyph->x, glyph->y, glyph->source};
        }
    }
    draw_run();
    g->SetColor(previous_colour);
    g->SetColorizeImages(colorize);
    return ink;
}

}  // namespace Fw
