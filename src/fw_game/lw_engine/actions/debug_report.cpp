#include "fw_game/lw_engine/actions/debug_report.h"

#include <exception>

#include "framework/fw_app_base.h"
#include "framework/image_files/image_lib.h"
#include "framework/image_files/image_png_writer.h"
#include "framework/images/memory_image.h"
#include "fw_game/logic/base_game.h"
#include "fw_game/lw_engine/game/common.h"
#include "fw_game/lw_engine/game/game_session.h"
#include "kolta/file_paths.h"
#include "kolta/fw/gui/drawing/utils.h"
#include "kolta/log_channels.h"
#include "platform/file_io.h"
#include "platform/open_url.h"
#include "resources/app_paths.h"

namespace kolta::fw_game::lw_engine {

namespace {

constexpr const char* kRecipient = "bugs@verdane.example";
constexpr const char* kBody =
    "Dear Developers!\nLooks like game is not work as supposed. Here is game save file. Check it, please.\n"
    "If I wanted I could write some description here ;-).\nThanks for your cool work!";
constexpr int kJpegQuality = 60;

// The screen as the player sees it, written as a JPEG file; false without a screen.
bool write_screenshot(const std::string& file) {
    const Fw::FwAppBase* app = Fw::GetApp();
    if (!app || app->GetWidth() <= 0 || app->GetHeight() <= 0) return false;
    try {
        Fw::MemoryImage screen;
        screen.Create(app->GetWidth(), app->GetHeight());
        fw::capture_screen(screen);
        const std::unique_ptr<ImageLib::Image> pixels = Fw::CopyImagePixels(screen);
        return pixels && ImageLib::SaveJpeg(file, *pixels, kJpegQuality);
    } catch (const std::exception& error) {
        kolta::channels::error().stream() << "Debug report: the screen is not captured: " << error.what() << '\n';
        return false;
    }
}

}  // namespace

std::string debug_reports_folder() { return kolta::fw::user_file_path("reports/"); }

std::string unique_report_file(const std::string& folder, const std::string& stem, const std::string& extension) {
    std::string base = folder;
    if (!base.empty() && base.back() != '/') base += '/';
    for (int number = 1;; ++number) {
        const std::string file = base + stem + "_" + std::to_string(number) + extension;
        if (!platform::file_exists(file)) return file;
    }
}

std::string debug_report_subject(const std::string& product, const std::string& version) {
    std::string subject = product + " " + version + ": save file";
    if (subject.size() > 255) subject.resize(255);
    return subject;
}

std::vector<std::string> debug_report_command(const std::string& subject, const std::vector<std::string>& attachments) {
    std::vector<std::string> argv{"xdg-email", "--subject", subject, "--body", kBody};
    for (const std::string& file : attachments) {
        argv.emplace_back("--attach");
        argv.push_back(file);
    }
    argv.emplace_back(kRecipient);
    return argv;
}

DebugReport mail_debug_save(const std::shared_ptr<logic::BaseGame>& game) {
    return mail_debug_save(game, debug_reports_folder());
}

DebugReport mail_debug_save(const std::shared_ptr<logic::BaseGame>& game, const std::string& folder) {
    DebugReport report;
    if (!game) return report;
    report.folder = folder;
    kolta::create_directories(report.folder + "x");
    const std::string save = unique_report_file(report.folder, "dbg_game", ".sav");
    if (!save_game_copy(game, save)) {
        kolta::channels::error().stream() << "Debug report: the game is not saved to " << save << '\n';
        return report;
    }
    report.attachments.push_back(save);
    const std::string screen = unique_report_file(report.folder, "save_screen", ".jpg");
    if (write_screenshot(screen)) report.attachments.push_back(screen);
    Fw::FwAppBase* app = Fw::GetApp();
    const std::string subject = debug_report_subject(app ? app->GetProductName() : std::string("Verdane 2"),
                                                     app ? app->GetProductVersion("") : std::string());
    report.mailer_started = platform::start_program(debug_report_command(subject, report.attachments));
    // The files stay: a mail program that did not come up loses nothing.
    kolta::channels::information().stream() << "Debug report: " << report.attachments.size() << " files in "
                                             << report.folder
                                             << (report.mailer_started ? ", the mail program started\n"
                                                                       : ", no mail program started\n");
    show_information_message("Debug report", "The save and the screen are in " + report.folder);
    return report;
}

}  // namespace kolta::fw_game::lw_engine
