#include "platform/scaling/frame_scaler.h"

#include "platform/scaling/frame_scaler_rows.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// a to b by w/256, each of the four bytes on its own (two at a time, 16 bits apart).
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t rb = (((a & 0xFF00FFu) * (256 - w) + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const std::uint32_t ag = (((a >> 8) & 0xFF00FFu) * (256 - w) + ((b >> 8) & 0xFF00FFu) * w) & 0xFF00FF00u;
    return rb | ag;
}

#ifdef __SSE2__
// Four pixels of upper to lower by w/256 (wa = 256 - w, wb = w in every 16-bit lane),
// opaque; upper alone where Copy (w = 0).
template <bool Copy>
inline __m128i four_mixed(const std::uint32_t* upper, const std::uint32_t* lower, __m128i wa, __m128i wb) {
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper));
    if (Copy) return _mm_or_si128(a, opaque);
    const __m128i zero = _mm_setzero_si128();
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower));
    const __m128i low = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(a, zero), wa),
                                                     _mm_mullo_epi16(_mm_unpacklo_epi8(b, zero), wb)), 8);
    const __m128i high = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(a, zero), wa),
                                                      _mm_mullo_epi16(_mm_unpackhi_epi8(b, zero), wb)), 8);
    return _mm_or_si128(_mm_packus_epi16(low, high), opaque);
}
#endif

// out = upper to lower by w/256, opaque.
template <bool Copy>
void mix_fours(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t w, std::uint32_t* out,
               int count) {
    int i = 0;
#ifdef __SSE2__
    const __m128i wa = _mm_set1_epi16(static_cast<short>(256 - w)), wb = _mm_set1_epi16(static_cast<short>(w));
    if (count >= kStreamedRow) {
        // Up to the first 16-byte boundary pixel by pixel, then past the cache.
        const int head = static_cast<int>(((16 - (reinterpret_cast<std::uintptr_t>(out) & 15)) & 15) / 4);
        for (; i < head; ++i) out[i] = (Copy ? upper[i] : mix(upper[i], lower[i], w)) | kOpaque;
        for (; i + 4 <= count; i += 4)
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), four_mixed<Copy>(upper + i, lower + i, wa, wb));
    }
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four_mixed<Copy>(upper + i, lower + i, wa, wb));
#endif
    for (; i < count; ++i) out[i] = (Copy ? upper[i] : mix(upper[i], lower[i], w)) | kOpaque;
}

void mix_rows(const std::uint32_t* upper, const std::uint32_t* lower, std::uint32_t w, std::uint32_t* out, int count) {
    if (w == 0) {
        mix_fours<true>(upper, lower, w, out, count);
    } else {
        mix_fours<false>(upper, lower, w, out, count);
    }
}

void scale_pairs(const std::uint32_t* source, std::uint32_t* out, const int* first, const std::uint32_t* pair_weights,
                 int count, int source_width) {
    int i = 0;
#ifdef __SSE2__
    // A pixel's two texels side by side in one load, their channels interleaved as 16-bit
    // words so that one multiply-add per channel gives a (256 - w) + b w; four pixels at a
    // time while every pair lies inside the row (first only grows).
    const __m128i zero = _mm_setzero_si128();
    const auto pixel = [&](int k) {
        const __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + first[k]));
        const __m128i words = _mm_unpacklo_epi8(_mm_unpacklo_epi8(pair, _mm_srli_epi64(pair, 32)), zero);
        return _mm_srli_epi32(_mm_madd_epi16(words, _mm_set1_epi32(static_cast<int>(pair_weights[k]))), 8);
    };
    for (; i + 4 <= count && first[i + 3] < source_width - 1; i += 4) {
        const __m128i low = _mm_packs_epi32(pixel(i), pixel(i + 1));
        const __m128i high = _mm_packs_epi32(pixel(i + 2), pixel(i + 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i) {
        const int x = first[i];
        const std::uint32_t w = pair_weights[i] >> 16;
        out[i] = w == 0 ? source[x] : mix(source[x], source[x + 1], w);
    }
}

constexpr FrameScalerRows kPlainRows{scale_pairs, mix_rows};

const FrameScalerRows& row_kernels() {
    static const FrameScalerRows* const chosen = [] {
        const FrameScalerRows* wide = avx2_frame_scaler_rows();
        return wide ? wide : &kPlainRows;
    }();
    return *chosen;
}

}  // namespace

const FrameScalerRows& plain_frame_scaler_rows() { return kPlainRows; }

void FrameScaler::set_sizes(int frame_width, int frame_height, int picture_width, int picture_height) {
    if (frame_width == frame_width_ && frame_height == frame_height_ && picture_width == picture_width_ &&
        picture_height == picture_height_)
        return;
    frame_width_ = std::max(frame_width, 0);
    frame_height_ = std::max(frame_height, 0);
    picture_width_ = std::max(picture_width, 0);
    picture_height_ = std::max(picture_height, 0);
    shown_ = Rect{};
    if (frame_width_ == 0 || frame_height_ == 0 || picture_width_ == 0 || picture_height_ == 0) return;
    // The frame's aspect kept: the picture's whole width where the frame is the wider,
    // else its whole height.
    int width = picture_width_, height = picture_height_;
    if (std::int64_t(frame_width_) * picture_height_ > std::int64_t(frame_height_) * picture_width_) {
        height = static_cast<int>(std::int64_t(frame_height_) * picture_width_ / frame_width_);
    } else {
        width = static_cast<int>(std::int64_t(frame_width_) * picture_height_ / frame_height_);
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    const int left = (picture_width_ - width) / 2, top = (picture_height_ - height) / 2;
    shown_ = Rect{left, top, left + width, top + height};
    make_taps(columns_, frame_width_, width);
    make_taps(rows_, frame_height_, height);
    upper_.assign(width, 0);
    lower_.assign(width, 0);
}

void FrameScaler::make_taps(Taps& taps, int source, int shown) {
    taps.first.resize(shown);
    taps.weight.resize(shown);
    taps.pair_weight.resize(shown);
    for (int i = 0; i < shown; ++i) {
        // The pixel centre i + 1/2 over the source, in 256ths of a texel from the first
        // texel's centre.
        const std::int64_t at = ((std::int64_t(2 * i + 1) * source - shown) * 256);
        std::int64_t fixed = at >= 0 ? at / (2 * std::int64_t(shown)) : -((-at + 2 * shown - 1) / (2 * shown));
        if (fixed < 0) fixed = 0;
        int first = static_cast<int>(fixed >> 8);
        int weight = static_cast<int>(fixed & 255);
        if (first >= source - 1) {
            first = source - 1;
            weight = 0;
        }
        taps.first[i] = first;
        taps.weight[i] = static_cast<std::uint16_t>(weight);
        taps.pair_weight[i] = (std::uint32_t(weight) << 16) | std::uint32_t(256 - weight);
    }
}

Rect FrameScaler::picture_rect(const Rect& frame_rect) const {
    const int left = std::max(frame_rect.left, 0), top = std::max(frame_rect.top, 0);
    const int right = std::min(frame_rect.right, frame_width_), bottom = std::min(frame_rect.bottom, frame_height_);
    if (right <= left || bottom <= top || shown_.width() <= 0) return Rect{};
    // The picture's pixels that take a texel of the rectangle as their first or second.
    const auto span = [](const Taps& taps, int from, int to, int& begin, int& end) {
        begin = int(std::lower_bound(taps.first.begin(), taps.first.end(), from - 1) - taps.first.begin());
        end = int(std::upper_bound(taps.first.begin(), taps.first.end(), to - 1) - taps.first.begin());
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    span(columns_, left, right, x0, x1);
    span(rows_, top, bottom, y0, y1);
    if (x1 <= x0 || y1 <= y0) return Rect{};
    return Rect{shown_.left + x0, shown_.top + y0, shown_.left + x1, shown_.top + y1};
}

void FrameScaler::to_frame(int x, int y, int& frame_x, int& frame_y) const {
    // Rounded down, not toward zero: the bar's pixel next to the picture lies before the
    // frame's first texel, not on it.
    const auto along = [](int at, int shown, int source) {
        if (shown <= 0) return at;
        const std::int64_t scaled = std::int64_t(at) * source;
        const std::int64_t down = scaled >= 0 ? scaled / shown : -((-scaled + shown - 1) / shown);
        return static_cast<int>(down);
    };
    frame_x = along(x - shown_.left, shown_.width(), frame_width_);
    frame_y = along(y - shown_.top, shown_.height(), frame_height_);
}

void FrameScaler::scale_row(const std::uint32_t* source_row, std::uint32_t* out, int left, int right) const {
    if (right <= left) return;
    row_kernels().scale(source_row, out + left, columns_.first.data() + left, columns_.pair_weight.data() + left,
                        right - left, frame_width_);
}

void FrameScaler::draw(const std::uint32_t* frame, std::uint32_t* picture, int picture_pitch, const Rect& area) {
    const int left = std::max(area.left, 0), top = std::max(area.top, 0);
    const int right = std::min(area.right, picture_width_), bottom = std::min(area.bottom, picture_height_);
    if (right <= left || bottom <= top) return;
    const auto row_at = [&](int y) {
        return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(picture) +
                                                std::ptrdiff_t(y) * picture_pitch);
    };
    const auto clear = [&](int y, int from, int to) {
        if (to > from) std::fill(row_at(y) + from, row_at(y) + to, kOpaque);
    };
    // The shown part's columns inside the area, relative to the shown part.
    const int inner_left = std::max(left, shown_.left), inner_right = std::min(right, shown_.right);
    const int begin = inner_left - shown_.left, end = inner_right - shown_.left;
    const bool copies = shown_.width() == frame_width_ && shown_.height() == frame_height_;
    int upper_row = -1, lower_row = -1;
    const FrameScalerRows& rows = row_kernels();
    for (int y = top; y < bottom; ++y) {
        if (y < shown_.top || y >= shown_.bottom || end <= begin) {
            clear(y, left, right);
            continue;
        }
        clear(y, left, inner_left);
        clear(y, inner_right, right);
        std::uint32_t* out = row_at(y) + inner_left;
        const int ry = y - shown_.top;
        if (copies) {
            const std::uint32_t* source = frame + std::ptrdiff_t(ry) * frame_width_ + begin;
            rows.mix(source, source, 0, out, end - begin);
            continue;
        }
        const int first = rows_.first[ry];
        const int second = std::min(first + 1, frame_height_ - 1);
        const std::uint32_t weight = rows_.weight[ry];
        // Each frame row is scaled across once for the picture rows that take it.
        if (first != upper_row) {
            if (first == lower_row) {
                upper_.swap(lower_);
                lower_row = -1;
            } else {
                scale_row(frame + std::ptrdiff_t(first) * frame_width_, upper_.data(), begin, end);
            }
            upper_row = first;
        }
        if (weight != 0 && second != lower_row) {
            scale_row(frame + std::ptrdiff_t(second) * frame_width_, lower_.data(), begin, end);
            lower_row = second;
        }
        rows.mix(upper_.data() + begin, lower_.data() + begin, weight, out, end - begin);
    }
#ifdef __SSE2__
    // The rows written past the cache are seen by whoever reads the picture next.
    _mm_sfence();
#endif
}

}  // namespace platform
