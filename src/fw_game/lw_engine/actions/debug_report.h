#pragma once
// The tester's report of a game that misbehaves (F1 in a window, with
// "debug/@saved_game_mailer"): the game is saved and the screen captured into the
// "reports" folder of the player's folder under names of their own, and the user's mail
// program is started with both attached ("xdg-email", no shell) for the tester to
// complete and send. Both files stay in the folder, which the log and a message name,
// whether or not a mail program came up. Main thread only.
#include <memory>
#include <string>
#include <vector>

namespace kolta::fw_game::logic {
class BaseGame;
}

namespace kolta::fw_game::lw_engine {

struct DebugReport {
    // The files written, save first; a capture that failed is left out.
    std::vector<std::string> attachments;
    std::string folder;
    bool mailer_started = false;
};

// The folder the reports go to ("reports/" in the player's folder).
std::string debug_reports_folder();
// "<stem>_<n><extension>" in the folder, n counting from 1 past the names that exist.
std::string unique_report_file(const std::string& folder, const std::string& stem, const std::string& extension);
// "<product> <version>: save file", at most 255 bytes.
std::string debug_report_subject(const std::string& product, const std::string& version);
// The mail program's command line: subject, body, each attachment, then the recipient.
std::vector<std::string> debug_report_command(const std::string& subject, const std::vector<std::string>& attachments);

// Writes the report of the game and starts the mail program; nothing without a game or
// when the save cannot be written (logged).
DebugReport mail_debug_save(const std::shared_ptr<logic::BaseGame>& game);
DebugReport mail_debug_save(const std::shared_ptr<logic::BaseGame>& game, const std::string& folder);

}  // namespace kolta::fw_game::lw_engine
