// The screen image, the frame end with its present and border clearing, and the
// software cursor drawn on the screen just before the frame end.
#include "framework/render/d3d_screen_image.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "d3d/device.h"
#include "d3d/excd3d.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/d3d_states.h"
#include "framework/app_host.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "kolta/log_channels.h"

namespace Fw {

using namespace kolta::g::d3d;

namespace {

int g_open_screen_draws = 0;
int g_max_open_screen_draws = 0;

}  // namespace

int D3dScreenImage::OpenDraws() { return g_open_screen_draws; }
int D3dScreenImage::MaxOpenDraws() { return g_max_open_screen_draws; }

D3dScreenImage::D3dScreenImage(D3DInterface* d3d) : D3dDrawnImage<Image>(d3d) {}

D3dScreenImage::~D3dScreenImage() { release_surfaces(); }

// ---- size, target and binding -------------------------------------------------------

void D3dScreenImage::Create(int32_t width, int32_t height) {
    mWidth = width;
    mHeight = height;
    const int cw = mD3D ? mD3D->GetClientWidth() : width;
    const int ch = mD3D ? mD3D->GetClientHeight() : height;
    mClientWidth = cw;
    mClientHeight = ch;
    const float client_aspect = ch != 0 ? float(cw) / float(ch) : 0.0f;
    const float logical_aspect = height != 0 ? float(width) / float(height) : 0.0f;
    if (std::fabs(client_aspect - logical_aspect) < 0.2f || width <= 0 || height <= 0) {
        mLetterboxLeft = 0;
        mLetterboxTop = 0;
        mLetterboxRight = cw;
        mLetterboxBottom = ch;
        return;
    }
    const float s = std::min(float(ch) / float(height), float(cw) / float(width));
    const int w = int(float(width) * s + 0.5f), h = int(float(height) * s + 0.5f);
    mLetterboxLeft = (cw - w) / 2;
    mLetterboxRight = mLetterboxLeft + w;
    mLetterboxTop = (ch - h) / 2;
    mLetterboxBottom = mLetterboxTop + h;
}

void D3dScreenImage::create_target() {
    if (!mD3D || !mD3D->HasDevice()) return;
    if (mWidth == mClientWidth && mHeight == mClientHeight) return;
    if (mWidth <= 0 || mHeight <= 0) return;
    mTarget = mD3D->GetDevice()->create_direct3d_texture(UINT(mWidth), UINT(mHeight),
                                                         D3DFMT_X8R8G8B8, 1, D3DUSAGE_RENDERTARGET,
                                                         D3DPOOL_DEFAULT);
    mTargetViewport = D3DVIEWPORT9{0, 0, DWORD(mWidth), DWORD(mHeight), 0.0f, 1.0f};
}

void D3dScreenImage::begin_draw() {
    ++g_open_screen_draws;
    g_max_open_screen_draws = std::max(g_max_open_screen_draws, g_open_screen_draws);
    ++mBindDepth;
    if (mBindDepth > 1) return;  // already bound by an outer draw
    if (!mTarget) create_target();
    if (!mTarget) return;
    Device* d = mD3D->GetDevice();
    if (mD3D->CheckDXError(mTarget->GetSurfaceLevel(0, &mTargetSurface), "GetSurfaceLevel") ||
        !mTargetSurface)
        return;
    d->get_viewport(mSavedViewport);
    mSavedTarget = d->render_target(0);
    mSavedDepth = d->depth_stencil_surface();
    d->set_render_target(mTargetSurface.get(), nullptr);
    d->set_viewport(mTargetViewport);
    mBound = true;
    mD3D->ApplyDrawState(GetDrawingContext());
    mD3D->OpenScene();
}

void D3dScreenImage::end_draw() {
    if (g_open_screen_draws > 0) --g_open_screen_draws;
    if (mBindDepth > 0) --mBindDepth;
    if (mBindDepth > 0 || !mBound) return;
    mBound = false;
    // A device loss while bound already gave the references back: nothing to restore.
    if (mSavedTarget && mD3D && mD3D->HasDevice()) {
        Device* d = mD3D->GetDevice();
        d->set_render_target(mSavedTarget.get(), mSavedDepth.get());
        d->set_viewport(mSavedViewport);
    }
    mSavedTarget.reset();
    mSavedDepth.reset();
    mTargetSurface.reset();
    if (mD3D) mD3D->CloseScene();
}

void D3dScreenImage::copy_to_back_buffer() {
    if (!mTarget || !mD3D || !mD3D->HasDevice()) return;
    Device* d = mD3D->GetDevice();
    std::shared_ptr<dev::Surface> surface;
    if (mD3D->CheckDXError(mTarget->GetSurfaceLevel(0, &surface), "GetSurfaceLevel") || !surface)
        return;
    std::shared_ptr<dev::Surface> back = d->render_target(0);
    RECT destination{mLetterboxLeft, mLetterboxTop, mLetterboxRight, mLetterboxBottom};
    check_res(d->device()->StretchRect(surface.get(), nullptr, back.get(), &destination,
                                       D3DTEXF_LINEAR));
}

void D3dScreenImage::release_surfaces() {
    mTargetSurface.reset();
    mTarget.reset();
    mSavedTarget.reset();
    mSavedDepth.reset();
}

// ---- image operations ---------------------------------------------------------------

void D3dScreenImage::do_lock(Lock&, const Rect&, int32_t) {}
void D3dScreenImage::do_unlock(Lock&) {}
void D3dScreenImage::ClearRect(const Rect&) {}

void D3dScreenImage::FillSpansCovered(const Span* spans, int32_t count, const Color& color,
                                      int32_t draw_mode, const uint8_t* coverage,
                                      int32_t coverage_x, int32_t coverage_y,
                                      int32_t coverage_width, int32_t coverage_height) {
    if (!spans || count <= 0) return;
    int32_t left = spans[0].x, top = spans[0].y;
    int32_t right = spans[0].x + spans[0].width, bottom = spans[0].y + 1;
    for (int32_t i = 1; i < count; ++i) {
        left = std::min(left, spans[i].x);
        top = std::min(top, spans[i].y);
        right = std::max(right, spans[i].x + spans[i].width);
        bottom = std::max(bottom, spans[i].y + 1);
    }
    if (right <= left || bottom <= top) return;
    std::vector<Span> moved(spans, spans + count);
    for (Span& s : moved) {
        s.x -= left;
        s.y -= top;
    }
    MemoryImage box;
    box.Create(right - left, bottom - top);
    box.FillSpansCovered(moved.data(), count, color, draw_mode, coverage, coverage_x - left,
                         coverage_y - top, coverage_width, coverage_height);
    Blit(&box, left, top, Rect{0, 0, right - left, bottom - top}, Color(255, 255, 255, 255),
         draw_mode);
    if (mD3D) mD3D->ReleaseImageTexture(&box);
}

// ---- cursor drawers -----------------------------------------------------------------

void CursorImageDrawer::draw(Graphics* g, int x, int y) {
    if (image_ && g) g->DrawImage(image_.get(), x - image_->GetWidth() / 2, y - image_->GetHeight() / 2);
}

// ---- frame end ----------------------------------------------------------------------

bool D3DInterface::FinishFrame() {
    if (host_ && host_->TakeDrawsSinceFrameEnd() == 0)
        kolta::channels::warning().stream() << "Flush without drawing" << '\n';
    if (in_scene_) {
        if (screen_image_) screen_image_->copy_to_back_buffer();
        CloseScene();
        in_scene_ = 0;
        ClearLastErrorText();
    }
    if (!HasDevice()) return true;
    // A frame the window already shows is not sent again, unless the window lost it.
    last_present_changed_ = device_->device()->BackBufferChanged();
    const bool present = last_present_changed_ || repaint_window_;
    if (present) device_->present();
    repaint_window_ = false;
    // The last draw's clip rectangle may still be the scissor rectangle; the clear
    // below is of the borders (or the whole viewport), not of that rectangle.
    d3d_states::render(device_.get(), D3DRS_SCISSORTESTENABLE, d3d_states::FALSE);
    // Black borders around the picture; with none, the clear covers the whole viewport.
    const Rect& r = screen_rect_;
    const int cw = client_width_, ch = client_height_;
    RECT borders[4];
    DWORD n = 0;
    if (r.mX >= 1) borders[n++] = RECT{0, 0, r.mX, ch};
    if (r.mX + r.mWidth < cw) borders[n++] = RECT{r.mX + r.mWidth, 0, cw, ch};
    if (r.mY > 0) borders[n++] = RECT{0, 0, cw, r.mY};
    if (r.mY + r.mHeight < ch) borders[n++] = RECT{0, r.mY + r.mHeight, cw, ch};
    device_->clear(n, n ? borders : nullptr, D3DCLEAR_TARGET, 0, 0, 1.0f);
    return present;
}

bool D3DInterface::BeginScreenPart() {
    if (!HasDevice() || !screen_image_ || screen_image_->mTarget || in_scene_) return false;
    std::shared_ptr<dev::Surface> back = device_->render_target(0);
    return back && device_->device()->ReadyForPart(back.get());
}

bool D3DInterface::LastScreenChanges(std::vector<Rect>& rects) {
    rects.clear();
    if (!HasDevice() || !screen_image_ || screen_image_->mTarget) return false;
    std::shared_ptr<dev::Surface> back = device_->render_target(0);
    std::vector<RECT> changes;
    if (!back || !device_->device()->LastFrameChanges(back.get(), changes)) return false;
    for (const RECT& r : changes) rects.push_back(Rect{r.left, r.top, r.right - r.left, r.bottom - r.top});
    return true;
}

void D3DInterface::AdvanceCursorDrawer() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (!cursor_drawer_ || !cursor_animated_) return;
    using clock = std::chrono::steady_clock;
    const clock::time_point now = clock::now();
    const auto elapsed_ms =
        cursor_clock_started_ ? std::chrono::duration_cast<std::chrono::milliseconds>(now - cursor_clock_).count() : 0;
    cursor_clock_started_ = true;
    cursor_clock_ = now;
    cursor_drawer_->update(float(elapsed_ms) / 1000.0f);
}

bool D3DInterface::PresentWithCursor() {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (cursor_drawer_ && screen_image_ && cursor_in_frames_) {
        AdvanceCursorDrawer();
        Graphics g(screen_image_.get());
        cursor_drawer_->draw(&g, CursorX(), CursorY());
        g.end_draw();
    }
    return FinishFrame();
}

bool D3DInterface::SetCursorDrawer(std::shared_ptr<BaseCursorDrawer> drawer) {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (drawer == cursor_drawer_) return false;
    cursor_drawer_ = std::move(drawer);
    return true;
}

bool D3DInterface::SetCursorImage(std::shared_ptr<Image> image) {
    if (!image) SetCursorDrawer(nullptr);
    return SetCursorDrawer(std::make_shared<CursorImageDrawer>(std::move(image)));
}

}  // namespace Fw
