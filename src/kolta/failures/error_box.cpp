#include <fstream>

#include "kolta/exception.h"
#include "kolta/log_channels.h"
#include "platform/message_box.h"

namespace kolta {

std::string recent_log_lines(const std::string& path) {
    std::ifstream file(path);
    if (!file) return {};
    constexpr int slots = 10;
    constexpr int capacity = 259;
    char ring[slots][capacity];
    int reads = 0;
    for (;;) {
        char* slot = ring[reads % slots];
        slot[0] = 0;
        ++reads;
        // A line of 259 characters or more fails its read: it shows cut and ends the list.
        if (!file.getline(slot, capacity)) break;
    }
    const int failed = (reads - 1) % slots;
    int at = reads > slots ? (failed + 1) % slots : 0;
    std::string out;
    for (;;) {
        if (ring[at][0]) {
            out += ring[at];
            out += '\n';
        }
        if (at == failed) break;
        at = (at + 1) % slots;
    }
    return out;
}

std::string error_box_text(const char* message, const char* details) {
    std::string text;
    if (message) {
        text += message;
        text += "\n\n";
    }
    const std::string log_name = channels::information().file_name();
    if (!log_name.empty()) {
        text += "Recent log entries (\"" + log_name + "\"):\n";
        text += recent_log_lines(log_name);
        text += "\n";
    }
    if (details) text += details;
    return text;
}

int report_error(const char* message, const char* caption, int buttons, void* owner, const char* details) {
    try {
        const std::string text = error_box_text(message, details);
        if (!(buttons & 2) && !(buttons & 4)) buttons &= ~1;
        const platform::MessageBoxButtons kind = buttons == 3   ? platform::MessageBoxButtons::retry_cancel
                                                 : buttons == 7 ? platform::MessageBoxButtons::abort_retry_ignore
                                                                : platform::MessageBoxButtons::ok;
        const std::string title = caption ? caption : "";
        switch (platform::show_error_box(title, text, kind)) {
            case platform::MessageBoxChoice::cancel:
            case platform::MessageBoxChoice::abort: return 1;
            case platform::MessageBoxChoice::retry: return 2;
            case platform::MessageBoxChoice::ignore: return 4;
            case platform::MessageBoxChoice::ok: return 0;
            case platform::MessageBoxChoice::none: break;
        }
        // No box could be shown: the text goes to the log, and with nobody to answer a
        // question the choice is to give up.
        channels::error().stream() << title << ": " << text << '\n';
        return kind == platform::MessageBoxButtons::ok ? 0 : 1;
    } catch (const std::exception& e) {
        try {
            channels::error().stream() << "k::report_error() failed with std::exception: " << e.what() << '\n';
        } catch (...) {
        }
        return 1;
    } catch (...) {
        try {
            channels::error().stream() << "k::report_error() failed\n";
        } catch (...) {
        }
        return 1;
    }
}

int report_error(const std::exception& e, int buttons, void* owner, const char* details) {
    try {
        const std::string caption = exception_type_name(e);
        return report_error(e.what(), caption.c_str(), buttons, owner, details);
    } catch (...) {
        return 1;
    }
}

}  // namespace kolta
