#pragma once
// Fixtures of the patch tests: paks written on the spot, descriptors, and a scratch
// folder that is the working folder for the test's duration.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "crypt/md5.h"
#include "framework/paks/pak_interface.h"
#include "framework/paks/pak_writer.h"
#include "kolta/fakes.h"
#include "kolta/fw/patches/patch_descriptor.h"
#include "kolta/xml/pugi_xml_node_reader.h"

namespace patches_fixtures {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline void write_pak(const std::string& path, const Entries& entries) {
    std::vector<Fw::PakWriterEntry> list;
    for (const auto& [name, data] : entries) list.push_back({name, "", data, 0});
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string error;
    ASSERT_TRUE(Fw::WritePak(path, list, error)) << error;
}

inline void write_file(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The MD5 of bytes in lower-case hex; its first 16 digits are a pak's digest text.
inline std::string md5_hex(const std::string& bytes) {
    kolta::crypt::Md5 md5;
    md5.init();
    md5.update(bytes.data(), bytes.size());
    md5.finish();
    return kolta::crypt::to_hex(md5.digest(), md5.digest_size());
}

inline std::string descriptor(const std::string& attributes) {
    return "<?xml version=\"1.0\"?><root><patch " + attributes + "/></root>";
}

// The working folder is a fresh scratch folder until the end of the test; overlays and
// digests start empty, and no archive is mounted.
class InScratchFolder : public ::testing::Test {
protected:
    InScratchFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(scratch_.path());
        // Process-wide registries outlive a test when the suite runs in one process.
        GlobalPakInterface().UnmountAll();
        kolta::fw::xml::PugiXmlNodeReader::clear_overlays();
        kolta::fw::patches::patch_digests().clear();
    }
    // The archives a test mounted live in its scratch folder; later searches of the same
    // names would list their folders beside the disk's.
    ~InScratchFolder() override {
        GlobalPakInterface().UnmountAll();
        std::filesystem::current_path(previous_);
    }

    std::string path(const std::string& relative) const { return scratch_ / relative; }

private:
    fixtures::ScratchFolder scratch_{"patches"};
    std::filesystem::path previous_;
};

}  // namespace patches_fixtures
