// Services of the application object: dialogs by id, the screen-saver error log, opening
// web pages, screen modes, sounds by id and volumes, the clipboard, image maintenance and
// whole-file reads.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <numeric>

#include "framework/fw_app_base.h"
#include "framework/images/memory_image.h"
#include "framework/paks/pak_interface.h"
#include "framework/render/app_image_list.h"
#include "framework/render/d3d_interface.h"
#include "framework/sound/sound_manager.h"
#include "framework/widgets/dialog.h"
#include "framework/widgets/widget_manager.h"
#include "kolta/log_channels.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "platform/crash/crash_text.h"
#include "platform/open_url.h"
#include "platform/text.h"
#include "platform/window_system.h"

namespace Fw {

namespace {

// The "yes" (1000) and "no" (1001) buttons of a dialog reach the application as
// 2000 + dialog id and 3000 + dialog id; other buttons (-1) are not passed on.
int DialogButtonToAppButton(int dialog_id, int button_id) {
    if (button_id == Dialog::kYesButtonId) return 2000 + dialog_id;
    if (button_id == Dialog::kNoButtonId) return 3000 + dialog_id;
    return -1;
}

}  // namespace

Dialog* FwAppBase::CreateDialog(int id, bool modal, const std::wstring& header, const std::wstring& lines,
                                const std::wstring& footer, int button_mode) {
    return new Dialog(nullptr, nullptr, id, modal, header, lines, footer, button_mode);
}

Dialog* FwAppBase::DoDialog(int id, bool modal, const std::wstring& header, const std::wstring& lines,
                            const std::wstring& footer, int button_mode) {
    RemoveDialog(id);
    Dialog* dialog = CreateDialog(id, modal, header, lines, footer, button_mode);
    if (dialog) AddDialog(id, dialog);
    return dialog;
}

void FwAppBase::AddDialog(int id, Dialog* dialog) {
    if (!dialog) return;
    RemoveDialog(id);
    if (dialog->mWidth == 0) {
        const int width = width_ / 2;
        dialog->Resize((width_ - width) / 2, height_ / 5, width, dialog->GetPreferredHeight(width));
    }
    dialogs_[id] = dialog;
    dialog_list_.push_back(dialog);
    widget_manager_->AddWidget(dialog);
    if (dialog->IsModal()) {
        widget_manager_->AddBaseModal(dialog);
        ModalOpen();
    }
}

void FwAppBase::AddDialog(Dialog* dialog) {
    if (dialog) AddDialog(dialog->mId, dialog);
}

Dialog* FwAppBase::GetDialog(int id) const {
    auto it = dialogs_.find(id);
    return it == dialogs_.end() ? nullptr : it->second;
}

bool FwAppBase::KillDialog(int id, bool remove_widget, bool delete_dialog) {
    auto it = dialogs_.find(id);
    if (it == dialogs_.end()) return false;
    Dialog* dialog = it->second;
    // A dialog closed without an answer answers 0.
    if (dialog->mResult == -1 || dialog->mResult == Dialog::kNoResult) dialog->mResult = 0;
    dialog_list_.remove(dialog);
    dialogs_.erase(it);
    if ((remove_widget || delete_dialog) && widget_manager_->HasWidget(dialog)) widget_manager_->RemoveWidget(dialog);
    if (dialog->IsModal()) {
        ModalClose();
        widget_manager_->RemoveBaseModal(dialog);
    }
    if (delete_dialog) SafeDelete(dialog);
    return true;
}

bool FwAppBase::RemoveDialog(int id) { return KillDialog(id, true, true); }

bool FwAppBase::RemoveDialog(Dialog* dialog) { return dialog && RemoveDialog(dialog->mId); }

void FwAppBase::DialogButtonPress(int dialog_id, int button_id) {
    const int id = DialogButtonToAppButton(dialog_id, button_id);
    if (id >= 0) ButtonPress(id);
}

void FwAppBase::DialogButtonDepress(int dialog_id, int button_id) {
    const int id = DialogButtonToAppButton(dialog_id, button_id);
    if (id >= 0) ButtonDepress(id);
}

void FwAppBase::LogScreenSaverError(const std::string& text) {
    // The first entry of a run starts the file afresh; later ones append.
    static std::mutex lock;
    static bool started = false;
    std::lock_guard<std::mutex> guard(lock);
    std::FILE* file = std::fopen("ScrError.txt", started ? "ab" : "wb");
    started = true;
    kolta::channels::error().stream() << "screen saver: " << text << '\n';
    if (!file) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char time_of_day[16];
    std::snprintf(time_of_day, sizeof time_of_day, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    std::fprintf(file, "%s %s %u\n", text.c_str(), time_of_day, static_cast<unsigned>(clock_->ticks()));
    std::fclose(file);
}

bool FwAppBase::OpenURL(const std::string& url, bool shut_down_when_done) {
    if (url_opened_ && url == opened_url_) return true;
    url_shut_down_when_done_ = shut_down_when_done;
    url_opened_ = true;
    opened_url_ = url;
    url_open_time_ = clock_->ticks();
    if (platform::open_url(url)) {
        kolta::channels::information().stream() << "Opened " << url << " in the browser\n";
        return true;
    }
    kolta::channels::warning().stream() << "Cannot open " << url << '\n';
    URLOpenFailed();
    return false;
}

void FwAppBase::URLOpenFailed() { url_opened_ = false; }

void FwAppBase::URLOpenSucceeded() {
    url_opened_ = false;
    if (url_shut_down_when_done_) Shutdown();
}

void FwAppBase::SwitchScreenMode(bool windowed, bool is_3d, bool force) {
    if (shut_down_) return;
    kolta::channels::information().stream() << "FwAppBase::SwitchScreenMode(" << windowed << ", " << is_3d << ", "
                                            << force << '\n';
    const bool request = windowed_forbidden_ ? false : windowed;
    if (request == windowed_ && !force && main_window_ != 0) return;
    windowed_ = request || IsPlayingDemo();
    platform::set_crash_fullscreen(!windowed_);
    CreateMainWindow();
    if (shut_down_) return;
    // The window shows once the loop runs; while a browser has the page it stays behind.
    if (window_system_ && main_window_ != 0 && loop_running_) window_system_->show_window(main_window_, true);
    if (sound_manager_) sound_manager_->SetWindow(main_window_, windowed_);
}

void FwAppBase::SwitchScreenMode(bool windowed) { SwitchScreenMode(windowed, true, false); }
void FwAppBase::SwitchScreenMode() { SwitchScreenMode(windowed_, true, true); }

bool FwAppBase::IsWideScreen() const {
    if (width_ <= 0 || height_ <= 0) return false;
    const int divisor = std::gcd(width_, height_);
    return !(width_ / divisor == 4 && height_ / divisor == 3);
}

void FwAppBase::PlaySample(int id) {
    if (!sound_manager_) return;
    if (SoundInstance* instance = sound_manager_->GetSoundInstance(id)) instance->Play(false, true);
}

void FwAppBase::PlaySample(int id, int pan) {
    if (!sound_manager_) return;
    if (SoundInstance* instance = sound_manager_->GetSoundInstance(id)) {
        instance->SetPan(pan);
        instance->Play(false, true);
    }
}

double FwAppBase::GetMasterVolume() const { return sound_manager_ ? sound_manager_->GetSystemVolume() : 0.0; }

void FwAppBase::SetMasterVolume(double volume) {
    sfx_volume_ = volume;
    if (sound_manager_) sound_manager_->SetSystemVolume(volume);
}

void FwAppBase::CopyToClipboard(const std::string& text) {
    if (IsPlayingDemo()) return;
    platform::set_clipboard_text(platform::wide_to_utf8(platform::ansi_to_wide(text)));
}

std::string FwAppBase::GetClipboard() {
    std::string text;
    if (!IsPlayingDemo()) text = platform::wide_to_ansi(platform::utf8_to_wide(platform::clipboard_text()));
    SyncDemoString(text);
    return text;
}

void FwAppBase::RestoreImages() {
    if (image_list_) image_list_->ReinitAllImages();
}

void FwAppBase::ReleaseImageData() {
    if (image_list_) image_list_->ForEachImage([](MemoryImage* image) { image->DeleteTextureData(); });
}

void FwAppBase::PurgeImages() {
    if (image_list_) image_list_->ForEachImage([](MemoryImage* image) { image->PurgeBits(); });
}

void FwAppBase::ReleaseImageTexture(MemoryImage* image) {
    if (d3d_ && image) d3d_->ReleaseImageTexture(image);
}

void FwAppBase::ReleaseAllTextures() {
    if (d3d_) d3d_->ReleaseAllTextures();
}

D3dScreenImage* FwAppBase::GetScreenImage() const { return d3d_ ? d3d_->GetScreenImage() : nullptr; }

bool FwAppBase::ReadBufferFromFile(const std::string& file_name, Buffer& buffer) {
    std::string bytes;
    if (PakInterface* paks = GetPakInterface()) {
        PakFile* file = paks->Open(file_name, "rb");
        if (!file) return false;
        paks->Seek(file, 0, 2);
        const long size = paks->Tell(file);
        paks->Seek(file, 0, 0);
        bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        const bool read = bytes.empty() || paks->Read(bytes.data(), bytes.size(), 1, file) == 1;
        paks->Close(file);
        if (!read) return false;
    } else {
        std::ifstream in(file_name, std::ios::binary);
        if (!in) return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    buffer.Clear();
    buffer.SetData(bytes.data(), static_cast<int>(bytes.size()));
    return true;
}

}  // namespace Fw
