// Reads arbitrary bytes as the three profile files: the first byte chooses the names
// list, the last-user file or a user's file (with a profile object class to create),
// the rest is the file. Files go to a scratch folder of the process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "fw_game/logic/user.h"
#include "fw_game/logic/users.h"
#include "fw_game/registrations.h"
#include "kolta/factory.h"
#include "kolta/io/stream.h"

namespace {

using namespace kolta::fw_game::logic;

class FuzzProfileObject : public BaseProfileObject {
public:
    FuzzProfileObject() : BaseProfileObject("fuzz") {}
    void save(kolta::io::OStream& s) const override { s << value; }
    void load(kolta::io::IStream& s) override { s >> value; }
    uint32_t value = 0;
};

const std::string& folder() {
    static const std::string path = [] {
        const std::string made = (std::filesystem::temp_directory_path() /
                                  ("profiles_fuzz_" + std::to_string(std::uint64_t(::getpid()))))
                                     .string();
        std::filesystem::create_directories(made + "/0");
        return made;
    }();
    return path;
}

void write(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static kolta::Factory<FuzzProfileObject, 2> factory("class kolta::fw_game::fuzz::ProfileObject");
    kolta::fw_game::register_fw_game();
    if (size == 0) return 0;
    switch (data[0] % 3) {
        case 0: {
            write(folder() + "/user_names.dat", data + 1, size - 1);
            Users users(folder());
            for (const auto& entry : users.entries()) (void)users.user_file_path(folder(), entry.second);
            break;
        }
        case 1: {
            write(folder() + "/last_logged_user.dat", data + 1, size - 1);
            Users users(folder());
            (void)users.last_user();
            break;
        }
        default: {
            write(folder() + "/0/user.dat", data + 1, size - 1);
            std::ifstream in(folder() + "/0/user.dat", std::ios::binary);
            std::filebuf* buffer = in.rdbuf();
            kolta::io::IStream stream(buffer);
            stream.read_header();
            User user(L"fuzz", "0");
            try {
                user.load(stream);
            } catch (const std::exception&) {
                // Users sets such a file aside; the fuzzer only looks for faults.
            }
            break;
        }
    }
    return 0;
}
