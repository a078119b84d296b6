#pragma once
// Start-up mounting of the patches already on disk: the paks of the user's and the
// installation's "patches/" folders are mounted in the process-wide pak interface (so
// their entries replace earlier ones), user-folder paks get their digest text recorded,
// patches whose descriptor accepts the program are entered in the catalogue, and their
// XML files, with those of accepted unpacked patch folders, become overlays of the
// installation's XML files. Only reads the disk. Main thread, once.
#include <string>

class PakInterface;

namespace kolta::fw::patches {

// Where mount_patches looks; the defaults are the game's.
struct PatchFolders {
    // The installation folder, whose "xml" folder holds the XML files patches overlay.
    std::string installation;
    // The user's patches folder, ending in "/".
    std::string user_patches;
    // The installation's patches folder, relative to the working folder, ending in "/".
    std::string installation_patches = "patches/";
    // The program's version text.
    std::string version;
    // Where the paks are mounted; null: the process-wide pak interface.
    PakInterface* paks = nullptr;
};

// The program's folders: the executable's folder, the user's patches folder, "patches/"
// and the program's version.
PatchFolders default_patch_folders();

// The digest text of a file: its MD5's first 8 bytes as 16 lower-case hex digits.
// Throws when the file does not open.
std::string file_digest_text(const std::string& path);

// A pak that cannot be read or a descriptor that does not parse is logged and skipped;
// the others are still mounted.
void mount_patches(const std::string& language);
void mount_patches(const std::string& language, const PatchFolders& folders);

}  // namespace kolta::fw::patches
