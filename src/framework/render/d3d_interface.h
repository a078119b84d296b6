#pragma once
// The framework's single owner of the Direct3D device. The application makes one at
// start-up, attaches it to the main window, presents through it every frame and tells
// it the cursor position; the screen image, the render-target images and the drawing
// context reach the card only through it. It turns a drawing context's state into
// render, texture-stage and sampler states, keeps the fixed state of a frame, gives
// memory images their textures, and drops every texture when the device loses its
// video memory.
//
// Threads: drawing runs on the main thread. The lock guards the set of textured
// images, the cursor drawer and the whole present; the cursor thread writes the cursor
// position without it.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "d3d/d3d9_types.h"
#include "framework/images/color.h"
#include "framework/images/geometry.h"
#include "platform/win_messages.h"

namespace kolta::g::d3d {
class Device;
class WindowPresenter;
struct _D3DTLVERTEX;
template <class V>
class BatchRenderer;
namespace dev {
class Api;
}
}  // namespace kolta::g::d3d

namespace Fw {

class AppHost;
class Graphics;
struct BlitPart;
struct TextureData;
class Image;
class MemoryImage;
class RTImage;
class D3dScreenImage;
class BaseCursorDrawer;

// Texture coordinates (u, v) read the texture at (u_offset + u_scale * u, v_offset +
// v_scale * v): where an atlas sub-image sits inside its parent.
struct UvMapping {
    float u_offset = 0, v_offset = 0, u_scale = 1, v_scale = 1;
};

// How one call's triangles are drawn: their colour and draw mode, the image (none: the
// triangles' own colours), the drawing context, a screen offset, bilinear filtering, and
// the mappings of the image's and the mask's coordinate sets.
struct TriangleDraw {
    Color color{255, 255, 255};
    int32_t draw_mode = 0;
    Image* image = nullptr;
    Graphics* graphics = nullptr;
    float offset_x = 0, offset_y = 0;
    bool linear = false;
    UvMapping uv, mask_uv;
};

// What the device's capabilities allow of textures; one set for the process, written
// when a device is made, read when images are cut into texture pieces.
struct TextureLimits {
    int max_width = 64;
    int max_height = 64;
    int min_width = 64;
    int min_height = 64;
    int max_aspect_ratio = 1;
    bool pow2_required = false;
    // Bit 1 A8R8G8B8, bit 2 A4R4G4B4, bit 4 R5G6B5.
    int usable_formats = 0;
};
TextureLimits& GetTextureLimits();

// The rate used when the display reports none (0 Hz).
inline constexpr int kDefaultRefreshRate = 60;

// D3DCOLOR of a colour: alpha, red, green, blue, 8 bits each, high to low.
kolta::g::d3d::D3DCOLOR ToD3DColor(const Color& color);

class D3DInterface {
public:
    explicit D3DInterface(AppHost* host);
    virtual ~D3DInterface();
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;

    // Set-up and device.
    [[nodiscard]] bool AttachWindow(platform::WindowHandle window, bool full_screen);
    void ReleaseDevice();
    [[nodiscard]] bool CreateDevice();
    void ResetViewport();

    // Render state.
    // False while the application's window is minimised (then nothing is set) or when
    // the context's mask image cannot get its texture.
    bool ApplyDrawState(Graphics* g);
    // What every primitive calls first; opens the frame's scene on the first draw.
    bool PrepareDraw(Graphics* g);
    void ApplyBlendForDraw(int32_t draw_mode, const Color& color, Image* image, Graphics* g);
    // The state of an image rectangle's draw set: the image's texture data to draw it with,
    // null when nothing can be drawn.
    TextureData* PrepareRects(Image* image, const Color& color, int32_t draw_mode, Graphics* g, bool linear);
    static void set_linear_filtering(kolta::g::d3d::Device* device, bool on);
    static bool linear_filtering();

    // Sets a render state back to the value cached when it was made.
    class SavedRenderState {
    public:
        SavedRenderState(kolta::g::d3d::Device* device, kolta::g::d3d::D3DRENDERSTATETYPE state);
        ~SavedRenderState();
        SavedRenderState(const SavedRenderState&) = delete;
        SavedRenderState& operator=(const SavedRenderState&) = delete;

    private:
        kolta::g::d3d::Device* device_;
        kolta::g::d3d::D3DRENDERSTATETYPE state_;
        kolta::g::d3d::DWORD value_;
    };

    // True (and the error recorded, written to the registry and logged) for a failed result.
    bool CheckDXError(kolta::g::d3d::HRESULT result, const char* message);
    static const std::string& LastErrorText();
    static kolta::g::d3d::HRESULT LastErrorCode();
    static void ClearLastErrorText();

    D3dScreenImage* GetScreenImage() const { return screen_image_.get(); }

    // Image textures.
    bool EnsureImageTexture(MemoryImage* image);
    void ReleaseImageTexture(MemoryImage* image);
    void ReleaseAllTextures();
    // Render-target images join while they own a texture (main thread only, no lock).
    void AddRenderTarget(RTImage* image);
    void RemoveRenderTarget(RTImage* image);

    // Scenes and primitives (batching.cpp / primitives of the drawing files).
    void OpenScene();
    void CloseScene();
    void DrawSolidLine(double x1, double y1, double x2, double y2, const Color& color,
                       int32_t draw_mode, Graphics* g);
    void FillSolidRect(const Rect& rect, const Color& color, int32_t draw_mode, Graphics* g);
    void FillSolidPolygon(const Point* points, int32_t count, const Rect* clip, const Color& color,
                          int32_t draw_mode, int32_t offset_x, int32_t offset_y, Graphics* g);
    void DrawTexturedRect(Image* image, float x, float y, const Rect& source_rect,
                          const Color& color, int32_t draw_mode, Graphics* g, bool linear);
    // Unfiltered rectangles of one image at whole pixels, one after the other, as that many
    // DrawTexturedRect calls would draw them, the state set once.
    void DrawTexturedRects(Image* image, const BlitPart* parts, int32_t count, const Color& color,
                           int32_t draw_mode, Graphics* g);
    void DrawTexturedMatrix(Image* image, const Rect* clip, const Color& color, int32_t draw_mode,
                            const Rect& source_rect, const float* matrix, bool linear,
                            Graphics* g, float x, float y, bool centred);
    void DrawTexturedMirrored(Image* image, float x, float y, const Rect& source_rect,
                              const Color& color, int32_t draw_mode, Graphics* g, bool linear);
    void DrawTexturedClipped(Image* image, float x, float y, const Rect& source_rect,
                             const Rect& clip, const Color& color, int32_t draw_mode, Graphics* g);
    void DrawTexturedStretched(Image* image, const Rect& dest_rect, const Rect& source_rect,
                               const Rect& clip, const Color& color, int32_t draw_mode,
                               bool fast_stretch, Graphics* g, bool mirror);
    void DrawTexturedRotated(Image* image, float x, float y, const Rect& source_rect,
                             const Color& color, int32_t draw_mode, double angle, float center_x,
                             float center_y, const Rect& clip, Graphics* g);
    void DrawTexturedTriangles(const TriVertex (*triangles)[3], int32_t count,
                               const TriangleDraw& draw);
    void DrawTexturedTriangles3D(const TriVertex* const* triangles, int32_t count,
                                 const TriangleDraw& draw);

    // Frame end, present and the software cursor.
    bool FinishFrame();
    bool PresentWithCursor();
    // Whether the cursor drawer draws into the frames (else the application shows it as
    // the window system's pointer picture), and its animation's step to now.
    void SetCursorInFrames(bool in_frames) { cursor_in_frames_ = in_frames; }
    bool CursorInFrames() const { return cursor_in_frames_; }
    void AdvanceCursorDrawer();
    // Whether the cursor's animation runs as frames are presented: frames nobody sees (a
    // headless window's) keep its picture, so that a still screen stays still under it.
    void SetCursorAnimated(bool animated) { cursor_animated_ = animated; }
    // Whether the drawn pointer's animation runs: off where nobody sees the frames.
    bool IsCursorAnimated() const { return cursor_animated_; }
    // A frame end presents only a frame other than the one the window shows, unless asked
    // to repaint the window; whether the last frame end found a new frame (true when the
    // device cannot tell, or there is none).
    void RepaintWindow() { repaint_window_ = true; }
    bool LastPresentChanged() const { return last_present_changed_; }
    // A part of the screen is to be drawn over the frame it shows, the rest left as it is:
    // whether the device can draw it so (see dev::Device::ReadyForPart); the screen must be
    // drawn straight into the back buffer. Between frames only.
    bool BeginScreenPart();
    // The rectangles (screen coordinates) in which the last whole frame of the screen
    // differed from the one before it; false where the device cannot tell.
    bool LastScreenChanges(std::vector<Rect>& rects);
    void SetCursorPosition(int x, int y) {
        cursor_x_.store(x, std::memory_order_relaxed);
        cursor_y_.store(y, std::memory_order_relaxed);
    }
    bool SetCursorDrawer(std::shared_ptr<BaseCursorDrawer> drawer);
    bool SetCursorImage(std::shared_ptr<Image> image);

    // The interface's lock (see the threads note above).
    std::recursive_mutex& GetLock() { return lock_; }

    // Read access for the application, the images and the tests.
    AppHost* GetHost() const { return host_; }
    kolta::g::d3d::Device* GetDevice() const { return device_.get(); }
    // The device exists and has a device object behind it.
    bool HasDevice() const;
    kolta::g::d3d::dev::Api* GetDirect3D() const { return direct3d_; }
    platform::WindowHandle GetWindow() const { return window_; }
    int GetLogicalWidth() const { return logical_width_; }
    int GetLogicalHeight() const { return logical_height_; }
    int GetClientWidth() const { return client_width_; }
    int GetClientHeight() const { return client_height_; }
    int GetRefreshRate() const { return refresh_rate_; }
    int GetMillisecondsPerFrame() const { return milliseconds_per_frame_; }
    bool IsFullScreen() const { return full_screen_ != 0; }
    bool IsInScene() const { return in_scene_ != 0; }
    int GetSceneCount() const { return scene_count_; }
    const Rect& GetScreenRect() const { return screen_rect_; }
    int CursorX() const { return cursor_x_.load(std::memory_order_relaxed); }
    int CursorY() const { return cursor_y_.load(std::memory_order_relaxed); }
    const std::shared_ptr<BaseCursorDrawer>& GetCursorDrawer() const { return cursor_drawer_; }
    const std::set<MemoryImage*>& GetTexturedImages() const { return textured_images_; }
    const std::set<RTImage*>& GetRenderTargets() const { return render_targets_; }
    kolta::g::d3d::BatchRenderer<kolta::g::d3d::_D3DTLVERTEX>* GetBatchRenderer() const {
        return batch_renderer_.get();
    }

    // The application's names for the logical size and the display rate.
    int DisplayWidth() const { return logical_width_; }
    int DisplayHeight() const { return logical_height_; }
    int RefreshRate() const { return refresh_rate_; }

protected:
    platform::WindowHandle window_ = 0;
    int logical_width_ = 640;
    int logical_height_ = 480;
    int client_width_ = 0;
    int client_height_ = 0;
    int refresh_rate_ = 60;
    int scene_count_ = 0;
    kolta::g::d3d::dev::Api* direct3d_ = nullptr;
    struct Viewport {
        int x = 0, y = 0, width = 0, height = 0;
        float min_z = 0.0f, max_z = 1.0f;
    } viewport_;
    Rect screen_rect_;
    uint8_t in_scene_ = 0;
    uint8_t full_screen_ = 1;
    std::set<MemoryImage*> textured_images_;
    std::set<RTImage*> render_targets_;
    int milliseconds_per_frame_ = 16;
    // Written by the cursor thread, read by the present: each half is atomic, the pair
    // may be torn for one frame.
    bool repaint_window_ = false;
    bool last_present_changed_ = true;
    std::atomic<int> cursor_x_{0};
    std::atomic<int> cursor_y_{0};
    std::recursive_mutex lock_;
    AppHost* host_;
    std::unique_ptr<kolta::g::d3d::Device> device_;
    std::shared_ptr<BaseCursorDrawer> cursor_drawer_;
    bool cursor_in_frames_ = true;
    bool cursor_animated_ = true;
    bool cursor_clock_started_ = false;
    std::chrono::steady_clock::time_point cursor_clock_;
    std::unique_ptr<D3dScreenImage> screen_image_;
    std::unique_ptr<kolta::g::d3d::BatchRenderer<kolta::g::d3d::_D3DTLVERTEX>> batch_renderer_;

private:
    // A scene left open when the device goes: its batch ends, the next draw opens anew.
    void EndOpenScene();

    std::shared_ptr<kolta::g::d3d::WindowPresenter> presenter_;
};

}  // namespace Fw
