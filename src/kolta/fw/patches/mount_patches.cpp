#include "kolta/fw/patches/mount_patches.h"

#include <exception>
#include <vector>

#include "crypt/hash.h"
#include "crypt/md5.h"
#include "framework/paks/pak_interface.h"
#include "kolta/file_paths.h"
#include "kolta/fw/patches/delayed_actions.h"
#include "kolta/fw/patches/patch_descriptor.h"
#include "kolta/fw/patches/xml_overlays.h"
#include "kolta/fw/web_statistics.h"
#include "kolta/log_channels.h"
#include "platform/c_locale.h"
#include "platform/find_files.h"
#include "resources/app_version.h"

namespace kolta::fw::patches {

std::string file_digest_text(const std::string& path) {
    crypt::Md5 md5;
    crypt::calculate_hash(path, md5, 0);
    return digest_text(md5.digest(), md5.digest_size());
}

namespace {

// The "*.pak" files of a folder on disk, in the order the search lists them.
std::vector<std::string> pak_files(const std::string& folder) {
    std::vector<std::string> names;
    platform::FindData data;
    platform::DiskSearch* search = platform::find_first_file(folder + "*.pak", data);
    if (!search) return names;
    do {
        if (!(data.attributes & platform::file_attribute_directory)) names.emplace_back(data.file_name);
    } while (platform::find_next_file(search, data));
    platform::find_close(search);
    return names;
}

class Mounter {
public:
    Mounter(const std::string& language, const PatchFolders& folders)
        : language_(language),
          folders_(folders),
          version_(static_cast<float>(platform::atof_c(folders.version.c_str()))),
          paks_(folders.paks ? *folders.paks : GlobalPakInterface()) {}

    void run() {
        collect_folder_xml_files(folders_.installation + "\\xml", folders_.installation, locations_);
        for (const std::string& name : pak_files(folders_.user_patches)) {
            const std::string path = folders_.user_patches + name;
            guarded(path, [&] {
                patch_digests()[path] = file_digest_text(path);
                mount(path, path);
            });
        }
        for (const std::string& name : pak_files(folders_.installation_patches)) {
            const std::string path = folders_.installation_patches + name;
            // Its record carries the digest of the user-folder pak of the same name, if any.
            guarded(path, [&] { mount(path, folders_.user_patches + name); });
        }
        collect_patch_folders(folders_.installation_patches, locations_, version_);
        register_xml_overlays(locations_);
    }

private:
    // One unreadable pak or broken descriptor must not keep the later patches out.
    template <class Step>
    static void guarded(const std::string& path, Step step) {
        try {
            step();
        } catch (const std::exception& e) {
            channels::warning().stream() << "Patch " << path << " skipped: " << e.what() << '\n';
        }
    }

    void mount(const std::string& path, const std::string& digest_path) {
        if (!paks_.MountPak(path)) channels::warning().stream() << "Patch " << path << ": " << paks_.MountError() << '\n';
        if (!patch_applies(find_patch_descriptor(path), version_, path)) return;
        register_patch(find_patch_descriptor(path), digest_path, language_);
        collect_pak_xml_files(path, locations_);
    }

    const std::string& language_;
    const PatchFolders& folders_;
    const float version_;
    PakInterface& paks_;
    XmlLocations locations_;
};

}  // namespace

PatchFolders default_patch_folders() {
    PatchFolders folders;
    folders.installation = module_folder();
    folders.user_patches = user_patches_folder();
    folders.version = app_version();
    return folders;
}

void mount_patches(const std::string& language) { mount_patches(language, default_patch_folders()); }

void mount_patches(const std::string& language, const PatchFolders& folders) { Mounter(language, folders).run(); }

}  // namespace kolta::fw::patches
