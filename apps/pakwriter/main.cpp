// pakwriter: packs the files of one or more folders into a pak archive.
//
//   pakwriter [--only EXT]... [--except EXT]... [--within DIR]... [--outside DIR]...
//             [--source-date-epoch FILE] ARCHIVE FOLDER...
//
// --only keeps just the files with one of the given extensions (".xml"); --except leaves
// them out. Extensions are compared without regard to letter case. --within keeps just
// the files below one of the given folders ("patches/sample", relative to FOLDER);
// --outside leaves them out. --source-date-epoch names a file holding the build's
// SOURCE_DATE_EPOCH (seconds since 1970): no entry is dated after it.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "framework/paks/pak_writer.h"
#include "platform/find_files.h"
#include "platform/text.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: pakwriter [--only EXT]... [--except EXT]... [--within DIR]... [--outside DIR]... "
                 "[--source-date-epoch FILE] ARCHIVE FOLDER...\n");
    return 2;
}

bool has_extension(const std::string& name, const std::vector<std::string>& extensions) {
    for (const std::string& extension : extensions) {
        if (name.size() >= extension.size() &&
            platform::iequals_ascii(std::string_view(name).substr(name.size() - extension.size()), extension)) {
            return true;
        }
    }
    return false;
}

bool below(const std::string& name, const std::vector<std::string>& folders) {
    for (std::string folder : folders) {
        if (!folder.empty() && folder.back() != '/') folder += '/';
        if (name.size() > folder.size() && platform::iequals_ascii(std::string_view(name).substr(0, folder.size()), folder))
            return true;
    }
    return false;
}

// The seconds since 1970 that the file holds (digits, then at most a line end).
bool read_epoch(const std::string& file_name, std::int64_t& seconds) {
    std::ifstream in(file_name);
    std::string text;
    if (!in || !std::getline(in, text) || text.empty() || text.size() > 18) return false;
    seconds = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        seconds = seconds * 10 + (c - '0');
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> only, except, within, outside, positional;
    std::string epoch_file;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--source-date-epoch" && i + 1 < argc) {
            epoch_file = argv[++i];
        } else if ((argument == "--only" || argument == "--except") && i + 1 < argc) {
            (argument == "--only" ? only : except).push_back(argv[++i]);
        } else if ((argument == "--within" || argument == "--outside") && i + 1 < argc) {
            (argument == "--within" ? within : outside).push_back(argv[++i]);
        } else if (!argument.empty() && argument[0] == '-') {
            return usage();
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() < 2) return usage();

    auto include = [&](const std::string& name) {
        if (!only.empty() && !has_extension(name, only)) return false;
        if (!within.empty() && !below(name, within)) return false;
        return !has_extension(name, except) && !below(name, outside);
    };
    std::vector<Fw::PakWriterEntry> entries;
    std::string error;
    bool ok = true;
    for (std::size_t i = 1; ok && i < positional.size(); ++i) ok = Fw::CollectPakFolder(positional[i], include, entries, error);
    if (ok && !epoch_file.empty()) {
        std::int64_t seconds = 0;
        if (!read_epoch(epoch_file, seconds)) {
            std::fprintf(stderr, "pakwriter: %s holds no SOURCE_DATE_EPOCH (seconds since 1970)\n", epoch_file.c_str());
            return 1;
        }
        Fw::ClampPakTimes(entries, platform::unix_time_to_file_time(seconds, 0));
    }
    if (!ok || !Fw::WritePak(positional[0], entries, error)) {
        std::fprintf(stderr, "pakwriter: %s\n", error.c_str());
        return 1;
    }
    std::printf("pakwriter: %zu files into %s\n", entries.size(), positional[0].c_str());
    return 0;
}
