#pragma once
// An image whose pixels live in memory: 32-bit ARGB words with a guard word after the last pixel,
// packed in memory while unused, optionally in palette form, with cached derived data.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/images/image.h"
#include "platform/large_blocks.h"

namespace Fw {

class MemoryImage;
struct TextureData;

// The application side of memory images: the list every memory image is a member of from
// construction to destruction, and the device layer's texture records. The application registers
// itself as the process-wide list.
class MemoryImageList {
public:
    virtual ~MemoryImageList() = default;
    virtual void AddMemoryImage(MemoryImage* image) = 0;
    // Also makes the device layer drop the image's texture data.
    virtual void RemoveMemoryImage(MemoryImage* image) = 0;
    virtual void RemoveImageData(MemoryImage* image) = 0;
    virtual Color ReadTexturePixel(MemoryImage* image, int32_t x, int32_t y) = 0;
};
MemoryImageList* GetMemoryImageList();
void SetMemoryImageList(MemoryImageList* list);

// The layout a device asks premultiplied pixels in.
struct PixelFormat {
    int32_t mReserved[2] = {0, 0};
    int32_t mRedMask = 0x00FF0000, mGreenMask = 0x0000FF00, mBlueMask = 0x000000FF;
    int32_t mRedBits = 8, mGreenBits = 8, mBlueBits = 8;
    int32_t mRedShift = 16, mGreenShift = 8, mBlueShift = 0;
};

constexpr uint32_t kMemoryImageGuard = 0x4BEEFADE;

class MemoryImage : public Image {
public:
    MemoryImage();
    explicit MemoryImage(MemoryImageList* app);
    MemoryImage(const MemoryImage& other);
    ~MemoryImage() override;

    virtual const uint32_t* GetPremultipliedData(const PixelFormat& format);
    virtual const uint8_t* GetAlphaRuns();
    virtual const uint8_t* GetAdditiveRuns(const PixelFormat& format);
    virtual void PurgeBits();
    virtual void DeleteSoftwareBuffers();
    virtual void DeleteTextureData();
    virtual void DeleteAllBuffers();
    virtual void OnDisplayChanged();
    virtual void OnBitsChanged();
    virtual void UpdateAlphaFlags();
    virtual void DeletePremultipliedData();
    virtual void ClearBits();
    virtual void SetBits(const uint32_t* bits, int32_t width, int32_t height, bool update_flags);
    virtual uint32_t* GetBits();
    virtual void SetAlphaFlags(bool has_trans, bool has_alpha);
    virtual void SetVolatile(bool is_volatile);
    virtual bool ConvertToPalette();

    // Safe from any thread: it reads only the byte counts the image's owner publishes (the
    // resource manager's thread sizes images while the main thread makes and frees their
    // buffers and textures).
    int64_t GetMemorySize() override;
    // Set by the device layer whenever it makes, changes or frees mTextureData: the bytes
    // that data holds, 0 without it.
    void SetTextureBytes(int64_t bytes) { mTextureBytes.store(bytes, std::memory_order_relaxed); }
    void do_lock(Lock& lock, const Rect& rect, int32_t mode) override;
    void do_unlock(Lock& lock) override;
    Color do_get_pixel(int32_t x, int32_t y) override;
    void ClearRect(const Rect& rect) override;
    void FillRect(const Rect& rect, const Color& color, int32_t draw_mode) override;
    void FillSpansCovered(const Span* spans, int32_t count, const Color& color, int32_t draw_mode,
                          const uint8_t* coverage, int32_t coverage_x, int32_t coverage_y,
                          int32_t coverage_width, int32_t coverage_height) override;
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int32_t draw_mode) override;
    void DrawSmoothLine(double x1, double y1, double x2, double y2, const Color& color,
                        int32_t draw_mode) override;
    void Blit(Image* source, int32_t x, int32_t y, const Rect& source_rect, const Color& color,
              int32_t draw_mode) override;
    void BlitMirrored(Image* source, int32_t x, int32_t y, const Rect& source_rect, const Color& color,
                      int32_t draw_mode) override;
    void BlitF(Image* source, float x, float y, const Rect& source_rect, const Rect& clip, const Color& color,
               int32_t draw_mode) override;
    void BlitRotated(Image* source, float x, float y, const Rect& source_rect, const Rect& clip,
                     const Color& color, int32_t draw_mode, double angle, float center_x, float center_y) override;
    void BlitStretched(Image* source, const Rect& dest_rect, const Rect& source_rect, const Rect& clip,
                       const Color& color, int32_t draw_mode, bool fast_stretch) override;
    void BlitMatrix(Image* source, float x, float y, const float* matrix, const Rect& clip, const Color& color,
                    int32_t draw_mode, const Rect& source_rect, bool blend) override;
    void BlitTriangles(Image* texture, const TriVertex (*triangles)[3], int32_t count, const Rect& clip,
                       const Color& color, int32_t draw_mode, float translate_x, float translate_y,
                       bool blend) override;
    void Create(int32_t width, int32_t height) override;

    bool HasBits() const { return mBits != nullptr; }
    bool HasPackedBits() const { return mPackedBits != nullptr; }
    bool IsPalettized() const { return mPalette != nullptr; }
    const uint32_t* GetPalette() const { return mPalette.get(); }
    const uint8_t* GetColorIndices() const { return mColorIndices.get(); }

    std::unique_ptr<uint32_t[], platform::LargeBlockFree> mBits;
    std::unique_ptr<uint8_t[]> mPackedBits;
    int32_t mChangeCount = 0;
    int32_t mPackedSize = 0;
    TextureData* mTextureData = nullptr;
    int32_t mTextureFlags = 0;
    std::unique_ptr<uint32_t[]> mPalette;
    std::unique_ptr<uint8_t[]> mColorIndices;
    bool mForced = false;
    bool mHasTrans = false;
    bool mHasAlpha = false;
    bool mVolatile = false;
    bool mPurgeRequested = true;
    bool mConvertedToPalette = false;
    std::unique_ptr<uint32_t[]> mNativeAlphaData;
    std::unique_ptr<uint8_t[]> mRLAlphaData;
    std::unique_ptr<uint8_t[]> mRLAdditiveData;
    bool mAlphaFlagsStale = false;
    MemoryImageList* mApp = nullptr;

    // The serial that names these pixels for the copies the triangle rasterizer keeps of a
    // texture: given when first asked, dropped by OnBitsChanged.
    uint64_t PixelsSerial();

private:
    void BlitStraight(Image* source, int32_t x, int32_t y, const Rect& source_rect, const Color& color,
                      int32_t draw_mode, bool mirrored);
    // The triangle rasterizer's code for this image's pixels.
    int32_t RasterizerFormat() const;
    size_t PixelCount() const { return size_t(mWidth > 0 ? mWidth : 0) * size_t(mHeight > 0 ? mHeight : 0); }
    std::unique_ptr<uint32_t[], platform::LargeBlockFree> NewBits() const;
    void FreeDerivedData();
    // Publishes the bytes of the pixels and of their packed copy for GetMemorySize.
    void NoteBufferBytes();

    std::unique_ptr<std::mutex> mBitsLock = std::make_unique<std::mutex>();
    std::atomic<int64_t> mBufferBytes{0};
    std::atomic<int64_t> mTextureBytes{0};
    uint64_t mPixelsSerial = 0;
};

}  // namespace Fw
