#include "framework/images/memory_image.h"

#include <lz4.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#include "framework/triangles/image_view.h"

namespace Fw {

namespace {
std::atomic<MemoryImageList*> gMemoryImageList{nullptr};

template <class T>
std::unique_ptr<T[]> copy_array(const std::unique_ptr<T[]>& source, size_t count) {
    if (!source) return nullptr;
    auto copy = std::make_unique<T[]>(count);
    std::copy(source.get(), source.get() + count, copy.get());
    return copy;
}

// 0 for alpha 0, 1 for opaque, 2 for anything between.
inline uint8_t alpha_class(uint32_t argb) {
    uint32_t alpha = argb >> 24;
    return alpha == 0 ? 0 : alpha == 255 ? 1 : 2;
}

// Each byte counts the pixels from it to the end of its run of equal class in its row,
// itself included, capped at 255.
template <class ClassOf>
std::unique_ptr<uint8_t[]> encode_runs(int32_t width, int32_t height, ClassOf class_of) {
    const size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
    auto runs = std::make_unique<uint8_t[]>(std::max<size_t>(count, 1));
    for (int32_t y = 0; y < height; ++y) {
        const size_t row = size_t(y) * size_t(width);
        int32_t remaining = 0;
        int previous_class = -1;
        for (int32_t x = width - 1; x >= 0; --x) {
            int current = class_of(row + size_t(x));
            remaining = current == previous_class ? remaining + 1 : 1;
            previous_class = current;
            runs[row + size_t(x)] = uint8_t(std::min(remaining, 255));
        }
    }
    return runs;
}
}  // namespace

MemoryImageList* GetMemoryImageList() { return gMemoryImageList.load(); }
void SetMemoryImageList(MemoryImageList* list) { gMemoryImageList = list; }

MemoryImage::MemoryImage() : MemoryImage(GetMemoryImageList()) {}

MemoryImage::MemoryImage(MemoryImageList* app) : mApp(app) {
    if (mApp) mApp->AddMemoryImage(this);
}

MemoryImage::MemoryImage(const MemoryImage& other_const)
    : Image(other_const),
      mChangeCount(other_const.mChangeCount),
      mTextureFlags(other_const.mTextureFlags),
      mForced(other_const.mForced),
      mHasTrans(other_const.mHasTrans),
      mHasAlpha(other_const.mHasAlpha),
      mVolatile(other_const.mVolatile),
      mPurgeRequested(other_const.mPurgeRequested),
      mConvertedToPalette(other_const.mConvertedToPalette),
      mAlphaFlagsStale(other_const.mAlphaFlagsStale),
      mApp(other_const.mApp) {
    // Reading a packed source unpacks it for the copy and packs it again afterwards.
    auto& other = const_cast<MemoryImage&>(other_const);
    const bool repurge = !other.mBits && !other.mPalette;
    if (repurge) other.GetBits();
    const size_t count = PixelCount();
    if (other.mBits) {
        mBits = NewBits();
        std::copy(other.mBits.get(), other.mBits.get() + count + 1, mBits.get());
    }
    mPalette = copy_array(other.mPalette, 256);
    mColorIndices = copy_array(other.mColorIndices, count);
    mNativeAlphaData = copy_array(other.mNativeAlphaData, other.mPalette ? 256 : count);
    mRLAlphaData = copy_array(other.mRLAlphaData, count);
    mRLAdditiveData = copy_array(other.mRLAdditiveData, count);
    if (repurge) other.PurgeBits();
    NoteBufferBytes();
    if (mApp) mApp->AddMemoryImage(this);
}

MemoryImage::~MemoryImage() {
    if (mApp) mApp->RemoveMemoryImage(this);
}

std::unique_ptr<uint32_t[], platform::LargeBlockFree> MemoryImage::NewBits() const {
    const size_t count = PixelCount();
    // Value-initialised: pixels that nobody fills never hold stale memory.
    auto bits = platform::make_large_array<uint32_t>(count + 1);
    bits[count] = kMemoryImageGuard;
    return bits;
}

uint32_t* MemoryImage::GetBits() {
    if (mPackedBits && !mBits) {
        std::lock_guard<std::mutex> guard(*mBitsLock);
        if (!mBits) {
            const size_t count = PixelCount();
            auto bits = NewBits();
            const int unpacked = LZ4_decompress_safe(reinterpret_cast<const char*>(mPackedBits.get()),
                                                     reinterpret_cast<char*>(bits.get()),
                                                     mPackedSize, int(count * 4));
            if (unpacked != int(count * 4)) std::fill(bits.get(), bits.get() + count, 0u);
            mBits = std::move(bits);
            NoteBufferBytes();
        }
    }
    if (!mBits) {
        mBits = NewBits();
        NoteBufferBytes();
    }
    return mBits.get();
}

void MemoryImage::PurgeBits() {
    mPurgeRequested = true;
    if (!mBits) return;
    {
        std::lock_guard<std::mutex> guard(*mBitsLock);
        if (!mPackedBits) {
            const size_t bytes = PixelCount() * 4;
            std::vector<char> packed(bytes + 400);
            const int size = bytes > size_t(LZ4_MAX_INPUT_SIZE)
                                 ? 0
                                 : LZ4_compress_default(reinterpret_cast<const char*>(mBits.get()),
                                                        packed.data(), int(bytes), int(packed.size()));
            // Packing that does not shrink the pixels keeps them as they are.
            if (size <= 0 || size_t(size) > bytes) {
                mPurgeRequested = false;
                mPackedSize = 0;
                return;
            }
            mPackedBits = std::make_unique<uint8_t[]>(size_t(size));
            std::memcpy(mPackedBits.get(), packed.data(), size_t(size));
            mPackedSize = size;
        }
        mBits.reset();
        NoteBufferBytes();
    }
    if (mTextureData) {
        mColorIndices.reset();
        mPalette.reset();
    }
}

void MemoryImage::SetBits(const uint32_t* bits, int32_t width, int32_t height, bool update_flags) {
    if (bits == mBits.get()) return;
    mColorIndices.reset();
    mPalette.reset();
    const bool resized = width != mWidth || height != mHeight;
    mWidth = width;
    mHeight = height;
    if (resized || !mBits) mBits = NewBits();
    const size_t count = PixelCount();
    std::copy(bits, bits + count, mBits.get());
    mBits[count] = kMemoryImageGuard;
    OnBitsChanged();
    NoteBufferBytes();
    if (update_flags) UpdateAlphaFlags();
}

void MemoryImage::Create(int32_t width, int32_t height) {
    mBits.reset();
    // The packed copy and the palette belong to the old size: unpacking them into the new
    // size would read or write past the buffers.
    mPackedBits.reset();
    mPackedSize = 0;
    mPalette.reset();
    mColorIndices.reset();
    mWidth = width;
    mHeight = height;
    mPurgeRequested = false;
    mHasTrans = true;
    mHasAlpha = true;
    OnBitsChanged();
    NoteBufferBytes();
}

void MemoryImage::FreeDerivedData() {
    mNativeAlphaData.reset();
    mRLAlphaData.reset();
    mRLAdditiveData.reset();
}

void MemoryImage::OnBitsChanged() {
    if (mBits) {
        mPackedBits.reset();
        mPackedSize = 0;
        NoteBufferBytes();
    }
    ++mChangeCount;
    mPixelsSerial = 0;
    mAlphaFlagsStale = true;
    FreeDerivedData();
}

uint64_t MemoryImage::PixelsSerial() {
    if (mPixelsSerial == 0) mPixelsSerial = NewPixelsSerial();
    return mPixelsSerial;
}

void MemoryImage::UpdateAlphaFlags() {
    if (!mAlphaFlagsStale || mForced) return;
    auto scan = [this](const uint32_t* words, size_t count) {
        mHasTrans = false;
        mHasAlpha = false;
        for (size_t i = 0; i < count && !(mHasTrans && mHasAlpha); ++i) {
            const uint32_t alpha = words[i] >> 24;
            if (alpha == 0) mHasTrans = true;
            else if (alpha != 255) mHasAlpha = true;
        }
    };
    if (mBits) {
        scan(mBits.get(), PixelCount());
    } else if (mPalette) {
        scan(mPalette.get(), 256);
    } else {
        mHasTrans = true;
        mHasAlpha = false;
    }
    mAlphaFlagsStale = false;
}

void MemoryImage::SetAlphaFlags(bool has_trans, bool has_alpha) {
    mHasTrans = has_trans;
    mHasAlpha = has_alpha;
    mForced = true;
}

void MemoryImage::SetVolatile(bool is_volatile) { mVolatile = is_volatile; }

void MemoryImage::ClearBits() {
    uint32_t* bits = GetBits();
    if (!bits) return;
    std::fill(bits, bits + PixelCount(), 0u);
    OnBitsChanged();
}

void MemoryImage::ClearRect(const Rect& rect) {
    uint32_t* bits = GetBits();
    // Clipped to the image: a rectangle reaching outside must not write past the pixels.
    const int32_t x0 = std::max(rect.mX, 0), y0 = std::max(rect.mY, 0);
    const int32_t x1 = std::min(rect.mX + rect.mWidth, mWidth);
    const int32_t y1 = std::min(rect.mY + rect.mHeight, mHeight);
    for (int32_t y = y0; y < y1 && x0 < x1; ++y)
        std::fill(bits + size_t(y) * size_t(mWidth) + size_t(x0),
                  bits + size_t(y) * size_t(mWidth) + size_t(x1), 0u);
    OnBitsChanged();
}

void MemoryImage::DeleteSoftwareBuffers() {
    if (!mBits && !mColorIndices && !mPackedBits) GetBits();
    FreeDerivedData();
}

void MemoryImage::DeletePremultipliedData() {
    if (!mBits && !mColorIndices && !mPackedBits) GetBits();
    mNativeAlphaData.reset();
    mRLAdditiveData.reset();
}

void MemoryImage::DeleteTextureData() {
    if (mApp) mApp->RemoveImageData(this);
}

void MemoryImage::DeleteAllBuffers() {
    DeleteSoftwareBuffers();
    DeleteTextureData();
}

void MemoryImage::OnDisplayChanged() {
    if (mConvertedToPalette) ConvertToPalette();
}

bool MemoryImage::ConvertToPalette() {
    UpdateAlphaFlags();
    if (mPalette) return true;
    const uint32_t* bits = GetBits();
    if (!bits) return false;
    const size_t count = PixelCount();
    auto indices = std::make_unique<uint8_t[]>(std::max<size_t>(count, 1));
    auto palette = std::make_unique<uint32_t[]>(256);
    // Colours met so far, sorted by value, each with its palette index.
    std::vector<std::pair<uint32_t, uint8_t>> seen;
    seen.reserve(256);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t color = bits[i];
        auto it = std::lower_bound(seen.begin(), seen.end(), color,
                                   [](const auto& entry, uint32_t value) { return entry.first < value; });
        if (it == seen.end() || it->first != color) {
            if (seen.size() == 256) {
                mConvertedToPalette = false;
                return false;
            }
            const uint8_t index = uint8_t(seen.size());
            palette[index] = color;
            it = seen.insert(it, {color, index});
        }
        indices[i] = it->second;
    }
    mColorIndices = std::move(indices);
    mPalette = std::move(palette);
    mBits.reset();
    NoteBufferBytes();
    mNativeAlphaData.reset();
    mConvertedToPalette = true;
    return true;
}

const uint32_t* MemoryImage::GetPremultipliedData(const PixelFormat& format) {
    if (mNativeAlphaData) return mNativeAlphaData.get();
    UpdateAlphaFlags();
    auto convert = [&format](uint32_t argb) {
        const uint32_t alpha = argb >> 24;
        auto channel = [alpha](uint32_t c, int32_t bits, int32_t shift, int32_t mask) {
            const uint32_t p = (c * (alpha + 1)) >> 8;
            return ((p >> (8 - bits)) << shift) & uint32_t(mask);
        };
        return (alpha << 24) |
               channel((argb >> 16) & 0xFF, format.mRedBits, format.mRedShift, format.mRedMask) |
               channel((argb >> 8) & 0xFF, format.mGreenBits, format.mGreenShift, format.mGreenMask) |
               channel(argb & 0xFF, format.mBlueBits, format.mBlueShift, format.mBlueMask);
    };
    const bool palette_form = mPalette != nullptr;
    const uint32_t* source = palette_form ? mPalette.get() : GetBits();
    const size_t count = palette_form ? 256 : PixelCount();
    auto data = std::make_unique<uint32_t[]>(std::max<size_t>(count, 1));
    for (size_t i = 0; i < count; ++i) data[i] = convert(source[i]);
    mNativeAlphaData = std::move(data);
    return mNativeAlphaData.get();
}

const uint8_t* MemoryImage::GetAlphaRuns() {
    UpdateAlphaFlags();
    if (mRLAlphaData) return mRLAlphaData.get();
    if (mPalette && mColorIndices) {
        const uint32_t* palette = mPalette.get();
        const uint8_t* indices = mColorIndices.get();
        mRLAlphaData = encode_runs(mWidth, mHeight, [=](size_t i) { return alpha_class(palette[indices[i]]); });
    } else {
        const uint32_t* words = mNativeAlphaData ? mNativeAlphaData.get() : GetBits();
        mRLAlphaData = encode_runs(mWidth, mHeight, [=](size_t i) { return alpha_class(words[i]); });
    }
    return mRLAlphaData.get();
}

const uint8_t* MemoryImage::GetAdditiveRuns(const PixelFormat& format) {
    if (mRLAdditiveData) return mRLAdditiveData.get();
    const uint32_t* premultiplied = GetPremultipliedData(format);
    const uint8_t* indices = mPalette ? mColorIndices.get() : nullptr;
    mRLAdditiveData = encode_runs(mWidth, mHeight, [=](size_t i) {
        const uint32_t word = indices ? premultiplied[indices[i]] : premultiplied[i];
        return (word & 0xFFFFFF) == 0 ? 0 : 1;
    });
    return mRLAdditiveData.get();
}

void MemoryImage::NoteBufferBytes() {
    const int64_t pixels = mBits ? int64_t(PixelCount()) * 4 : 0;
    mBufferBytes.store(pixels + (mPackedBits ? mPackedSize : 0), std::memory_order_relaxed);
}

int64_t MemoryImage::GetMemorySize() {
    int64_t size = int64_t(sizeof(*this));
    if (mAtlasParent) return size;
    return size + mBufferBytes.load(std::memory_order_relaxed) + mTextureBytes.load(std::memory_order_relaxed);
}

void MemoryImage::do_lock(Lock& lock, const Rect& rect, int32_t) {
    uint32_t* bits = GetBits();
    lock.Set(rect, bits + size_t(rect.mY) * size_t(mWidth) + size_t(rect.mX), mWidth * 4);
}

void MemoryImage::do_unlock(Lock& lock) {
    if (lock.mMode == 1) return;
    OnBitsChanged();
    UpdateAlphaFlags();
}

Color MemoryImage::do_get_pixel(int32_t x, int32_t y) {
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight) return Color(0, 0, 0, 0);
    if (mTextureData && mApp) return mApp->ReadTexturePixel(this, x, y);
    return Color(GetBits()[size_t(y) * size_t(mWidth) + size_t(x)]);
}

}  // namespace Fw
