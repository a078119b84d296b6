// The application object's developer tools: the debug keys, the statistics overlay,
// screenshots, the image dump, the video report and the crash block.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <string>

#include "d3d/device.h"
#include "framework/fonts/sys_font.h"
#include "framework/fw_app_base.h"
#include "framework/image_files/image_png_writer.h"
#include "framework/images/graphics.h"
#include "framework/images/memory_image.h"
#include "framework/render/app_image_list.h"
#include "framework/render/d3d_interface.h"
#include "framework/render/texture_data.h"
#include "framework/sound/sound_manager.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/fw_helpers/path_helpers.h"
#include "kolta/fw_helpers/string_helpers.h"
#include "kolta/log_channels.h"
#include "platform/clock.h"
#include "platform/crash/crash_signals.h"
#include "platform/find_files.h"
#include "platform/paths.h"
#include "platform/crash/process_memory.h"
#include "platform/text.h"
#include "platform/virtual_keys.h"

namespace Fw {

namespace {

const Color kOverlayBackground{0, 0, 64, 200};
const Color kOverlayText{255, 255, 0, 255};
constexpr int kOverlayLines = 10;
constexpr int kOverlayMargin = 10;

int to_int(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

std::string grouped(std::int64_t value) { return platform::wide_to_utf8(GroupDigits(to_int(value))); }

int megabytes(std::int64_t bytes) { return to_int(bytes / (1024 * 1024)); }

// Text of the page, never markup: resource names may hold anything.
std::string html_escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c; break;
        }
    }
    return out;
}

const char* format_name(const MemoryImage& image) {
    if (image.IsPalettized()) return "Palette8";
    if (image.mTextureData) {
        switch (image.mTextureData->format) {
            case TEXTURE_FORMAT_A4R4G4B4: return "A4R4G4B4";
            case TEXTURE_FORMAT_R5G6B5: return "R5G6B5";
            default: break;
        }
    }
    return "A8R8G8B8";
}

std::string folder_path(const std::string& name) {
    std::string folder = platform::to_slashes(GetAppDataFolder());
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + name;
}

}  // namespace

bool FwAppBase::DebugKeyDown(int key) {
    using namespace platform;
    const bool shift = widget_manager_->IsKeyDown(VK_SHIFT);
    const bool control = widget_manager_->IsKeyDown(VK_CONTROL);
    switch (key) {
        case VK_F3:
            if (shift) {
                debug_overlay_ = true;
                debug_overlay_mode_ = (debug_overlay_mode_ + 1) % 2;
            } else {
                debug_overlay_ = !debug_overlay_;
            }
            widget_manager_->MarkAllDirty();
            if (debug_overlay_) overlay_restart_ = true;
            return false;
        case VK_F5:
            wireframe_ = !wireframe_;
            return false;
        case VK_F8:
            MsgBox(VideoStatsText(), std::string("Video Stats"), 0);
            return true;
        case VK_F10:
            if (control) {
                update_speed_ = update_speed_ == 0.25 ? 1.0 : 0.25;
            } else if (shift) {
                frame_step_mode_ = 0;
                RestartTimeAccounting();
            } else {
                frame_step_mode_ = 1;
            }
            return true;
        case VK_F11:
            if (shift) {
                const std::string page = DumpImages();
                kolta::channels::information().stream()
                    << (page.empty() ? std::string("Image dump failed") : "Image dump: " + page) << '\n';
            } else {
                const std::string file = TakeScreenshot();
                kolta::channels::information().stream()
                    << (file.empty() ? std::string("Screenshot failed") : "Screenshot: " + file) << '\n';
            }
            return true;
        default:
            return false;
    }
}

std::string FwAppBase::GetCrashInfo(const std::string& text) const {
    const std::uint32_t seconds = static_cast<std::uint32_t>(clock_->ticks() - construction_ticks_) / 1000;
    std::string out = text;
    out += "Product: " + product_name_ + "\r\n";
    out += "Version: " + product_version_ + "\r\n";
    out += FormatText("Time Loaded: %02u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    out += actually_windowed_ ? "\r\nFullscreen: No" : "\r\nFullscreen: Yes";
    out += FormatText("\r\nPrimary ThreadId: %lX\r\n", primary_thread_number_);
    return out;
}

void FwAppBase::RefreshCrashInfo() {
    const std::uint32_t second = static_cast<std::uint32_t>(clock_->ticks() - construction_ticks_) / 1000;
    if (second == crash_info_second_ && actually_windowed_ == crash_info_windowed_) return;
    crash_info_second_ = second;
    crash_info_windowed_ = actually_windowed_;
    platform::set_crash_report_head(GetCrashInfo(std::string()));
}

std::string FwAppBase::NextScreenshotPath(const std::string& folder) {
    int highest = 0;
    platform::FindData data;
    if (platform::DiskSearch* search = platform::find_first_file(folder + "/image*.png", data)) {
        do {
            int number = 0;
            if (std::sscanf(data.file_name, "image%d.png", &number) == 1 && number > highest) highest = number;
        } while (platform::find_next_file(search, data));
        platform::find_close(search);
    }
    return folder + "/image" + std::to_string(highest + 1) + ".png";
}

std::string FwAppBase::TakeScreenshot() {
    MemoryImage image;
    image.Create(width_, height_);
    image.ClearRect(Rect{0, 0, width_, height_});
    {
        Graphics g(&image);
        widget_manager_->DrawWidgetsTo(&g);
    }
    const std::string folder = folder_path("_screenshots");
    MakeDirectories(folder);
    const std::string path = NextScreenshotPath(folder);
    const bool written = WriteImageAsPng(image, path);
    // Writing took time the game must not catch up on.
    RestartTimeAccounting();
    return written ? path : std::string();
}

std::string FwAppBase::DumpImages() {
    const std::string folder = folder_path("_dump");
    MakeDirectories(folder);
    std::string rows;
    std::int64_t total = 0;
    int number = 0;
    image_list_->ForEachImage([&](MemoryImage* image) {
        const std::string picture = FormatText("img%04d.png", number);
        const std::string thumbnail = FormatText("thumb%04d.jpg", number);
        ++number;
        WriteImageAsPng(*image, folder + "/" + picture);
        WriteImageThumbnailAsJpeg(*image, folder + "/" + thumbnail, 64, 64);
        const std::int64_t bytes = image->GetMemorySize();
        total += bytes;
        const auto flag = [](bool set, const char* name) { return std::string("<TD>") + (set ? name : "&nbsp;") + "</TD>"; };
        rows += "<TR><TD><A HREF=\"" + picture + "\"><IMG SRC=\"" + thumbnail + "\" WIDTH=64 HEIGHT=64></A></TD>";
        rows += "<TD>" + FormatText("%d x %d<BR>%s bytes", image->GetWidth(), image->GetHeight(), grouped(bytes).c_str());
        if (!image->mName.empty()) rows += "<BR>" + html_escape(image->mName);
        rows += "</TD><TD>" + std::string(format_name(*image)) + "</TD>";
        rows += flag(image->HasBits(), "Bits") + flag(image->HasPackedBits(), "PackedMemory") +
                flag(image->IsPalettized(), "Palletized") + flag(image->mTextureData != nullptr, "Texture") +
                flag(image->mVolatile, "Volatile") + flag(image->mForced, "Forced") + flag(image->mHasAlpha, "HasAlpha") +
                flag(image->mHasTrans, "HasTrans") + flag(image->mNativeAlphaData != nullptr, "NativeAlpha") +
                flag(image->mRLAlphaData != nullptr, "RLAlpha") + flag(image->mRLAdditiveData != nullptr, "RLAdditive");
        rows += "</TR>\n";
    });
    const std::string page = folder + "/imagelist.html";
    std::ofstream out(page, std::ios::binary | std::ios::trunc);
    out << "<HTML><BODY>\n<H1>Total Image Allocation: " << grouped(total) << " bytes</H1>\n"
        << "<TABLE BORDER=1 CELLSPACING=0 CELLPADDING=4>\n"
        << rows << "<TR><TD>Totals</TD><TD>" << number << " images<BR>" << grouped(total)
        << " bytes</TD></TR>\n</TABLE>\n</BODY></HTML>\n";
    out.close();
    return out ? page : std::string();
}

std::string FwAppBase::VideoStatsText() {
    struct Usage {
        int count = 0;
        std::int64_t bytes = 0;
    };
    // By texture format: A8R8G8B8, A4R4G4B4, R5G6B5, Palette8.
    Usage formats[4];
    std::int64_t texture_bytes = 0, packed_bytes = 0, unpacked_bytes = 0;
    image_list_->ForEachImage([&](MemoryImage* image) {
        const std::int64_t bytes = image->mTextureData ? image->mTextureData->texture_bytes : 0;
        texture_bytes += bytes;
        if (image->mTextureData || image->IsPalettized()) {
            int slot = 0;
            if (image->IsPalettized()) slot = 3;
            else if (image->mTextureData->format == TEXTURE_FORMAT_A4R4G4B4) slot = 1;
            else if (image->mTextureData->format == TEXTURE_FORMAT_R5G6B5) slot = 2;
            ++formats[slot].count;
            formats[slot].bytes += bytes;
        }
        if (image->HasPackedBits()) packed_bytes += image->mPackedSize;
        if (image->HasBits()) unpacked_bytes += std::int64_t(image->GetWidth()) * image->GetHeight() * 4;
    });
    const auto kb = [](std::int64_t bytes) { return grouped(bytes / 1024); };
    std::string text = "3D-Mode is On (3D is Recommended on this system)\r\n";
    text += "VSyncUpdates is Off\r\n\r\n";
    text += FormatText("Num Images: %d\r\n", to_int(static_cast<std::int64_t>(image_list_->size())));
    text += FormatText("Num Sounds: %d\r\n", sound_manager_ ? sound_manager_->GetNumSounds() : 0);
    text += "Texture Memory: " + kb(texture_bytes) + " KB\r\n";
    text += "Usage memmory:\n";
    const char* names[4] = {"A8R8G8B8", "A4R4G4B4", "R5G6B5", "Palette8"};
    for (int i = 0; i < 4; ++i) text += FormatText("%s: %d - %s KB\r\n", names[i], formats[i].count, kb(formats[i].bytes).c_str());
    text += "Texture Packed Memory: " + kb(packed_bytes) + " KB\r\n";
    text += "Texture UnPacked Memory: " + kb(unpacked_bytes) + " KB\r\n";
    return text;
}

void FwAppBase::DrawDebugOverlay() {
    Image* target = widget_manager_->mImage;
    if (!target) return;
    if (!overlay_font_) overlay_font_ = std::make_shared<SysFont>("Tahoma", 8, 0, false, false, false, 96);
    const int line = std::max(1, overlay_font_->GetHeight());

    // The frame's counters; their maxima cover at most the last 100 draws.
    if (++overlay_draws_ >= 100) {
        overlay_draws_ = 0;
        overlay_triangles_max_ = overlay_render_states_max_ = overlay_draw_calls_max_ = 0;
    }
    if (d3d_ && d3d_->GetDevice()) {
        const auto& counters = d3d_->GetDevice()->counters();
        overlay_triangles_max_ = std::max(overlay_triangles_max_, to_int(counters.triangles));
        overlay_render_states_max_ = std::max(overlay_render_states_max_, to_int(counters.render_states));
        overlay_draw_calls_max_ = std::max(overlay_draw_calls_max_, to_int(counters.draw_calls));
    }

    MemoryImage* panel = nullptr;
    if (debug_overlay_mode_ == 0) {
        if (!overlay_stats_image_) {
            overlay_stats_image_ = std::make_unique<MemoryImage>();
            overlay_stats_image_->Create(150, kOverlayLines * line + 32);
            overlay_restart_ = true;
        }
        panel = overlay_stats_image_.get();
        ++overlay_frames_;
        const std::uint32_t now = clock_->ticks();
        const std::uint32_t elapsed = now - overlay_measure_start_;
        if (overlay_restart_ || elapsed >= 1000) {
            overlay_fps_ = overlay_restart_ ? 0 : static_cast<int>((overlay_frames_ * 1000 + elapsed / 2) / elapsed);
            overlay_restart_ = false;
            overlay_frames_ = 0;
            overlay_measure_start_ = now;
            int total = 0, free = 0, playing = 0;
            if (sound_manager_) sound_manager_->GetChannelStats(total, free, playing);
            const platform::ProcessMemory memory = platform::process_memory();
            const std::string lines[kOverlayLines] = {
                FormatText("FPS: %d", overlay_fps_),
                FormatText("Ticks: %d / worst: %d", static_cast<int>(fps_counter_.fps + 0.5f),
                           static_cast<int>(fps_counter_.worst_fps() + 0.5f)),
                FormatText("Triangles: %d", overlay_triangles_max_),
                FormatText("RenderStates: %d", overlay_render_states_max_),
                FormatText("VP8 time: %d", video_decode_peak_),
                FormatText("n_dp: %d", overlay_draw_calls_max_),
                FormatText("c(a, p, f): %d, %d, %d", total, playing, free),
                FormatText("snds: %d/ %d", sound_manager_ ? sound_manager_->GetNumSounds() : 0, SoundManager::kMaxSounds),
                FormatText("memory (MB): %d / peak: %d", megabytes(memory.in_use), megabytes(memory.peak)),
                FormatText("mem free (MB): %d", megabytes(memory.available)),
            };
            Graphics g(panel);
            g.SetColor(kOverlayBackground);
            g.FillRect(0, 0, panel->GetWidth(), panel->GetHeight());
            g.SetFont(overlay_font_);
            g.SetColor(kOverlayText);
            for (int i = 0; i < kOverlayLines; ++i)
                g.DrawString(platform::utf8_to_wide(lines[i]), 2, 2 + i * line + overlay_font_->GetAscent());
        }
    } else {
        if (!overlay_mouse_image_) {
            overlay_mouse_image_ = std::make_unique<MemoryImage>();
            overlay_mouse_image_->Create(50, line + 4);
        }
        panel = overlay_mouse_image_.get();
        Graphics g(panel);
        g.SetColor(kOverlayBackground);
        g.FillRect(0, 0, panel->GetWidth(), panel->GetHeight());
        g.SetFont(overlay_font_);
        g.SetColor(kOverlayText);
        g.DrawString(platform::utf8_to_wide(FormatText("%d,%d", widget_manager_->mLastMouseX, widget_manager_->mLastMouseY)), 2,
                     2 + overlay_font_->GetAscent());
    }
    Graphics g(target);
    g.DrawImage(panel, width_ - panel->GetWidth() - kOverlayMargin, height_ - panel->GetHeight() - kOverlayMargin);
}

}  // namespace Fw
