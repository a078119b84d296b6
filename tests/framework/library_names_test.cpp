// The libraries the game opens at their first use are called under names of ours: the
// program defines none of the libraries' own names, so that any other shared object of the
// process that calls them reaches the library itself. Each name of the lists is marked
// weak here: a definition of it in the program would be bound at the link, inside this
// program; the library's own is found at run time in the library, or nowhere.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <jerror.h>

#include <utility>
#include <vector>

#include "crypt/crypto_library.h"
#include "framework/image_files/jpeg_library.h"
#include "framework/image_files/openjp2_library.h"
#include "framework/image_files/webp_library.h"
#include "framework/sound/openmpt_library.h"
#include "framework/video/theora_library.h"
#include "framework/video/vpx_library.h"
#include "kolta/http/curl_library.h"

#define KOLTA_TEST_PRAGMA(text) _Pragma(#text)
#define KOLTA_TEST_WEAK(ours, theirs, missing) KOLTA_TEST_PRAGMA(weak theirs)
KOLTA_JPEG_FUNCTIONS(KOLTA_TEST_WEAK)
KOLTA_WEBP_FUNCTIONS(KOLTA_TEST_WEAK)
KOLTA_OPENJP2_FUNCTIONS(KOLTA_TEST_WEAK)
KOLTA_VPX_FUNCTIONS(KOLTA_TEST_WEAK)
KOLTA_THEORA_FUNCTIONS(KOLTA_TEST_WEAK)
KOLTA_OPENMPT_FUNCTIONS(KOLTA_TEST_WEAK)
KOLTA_CURL_FUNCTIONS(KOLTA_TEST_WEAK)
KOLTA_CRYPTO_FUNCTIONS(KOLTA_TEST_WEAK)

namespace {

#define KOLTA_TEST_ADDRESS(ours, theirs, missing) {#theirs, reinterpret_cast<const void*>(&::theirs)},

// Whether address lies in this program rather than in a shared library.
bool in_this_program(const void* address) {
    Dl_info found{}, own{};
    if (!address || !dladdr(address, &found)) return false;
    dladdr(reinterpret_cast<const void*>(&in_this_program), &own);
    return found.dli_fbase == own.dli_fbase;
}

TEST(LibraryNames, TheProgramDefinesNoneOfTheNamesOfTheLibrariesItOpensAtFirstUse) {
    const std::vector<std::pair<const char*, const void*>> names = {
        KOLTA_JPEG_FUNCTIONS(KOLTA_TEST_ADDRESS) KOLTA_WEBP_FUNCTIONS(KOLTA_TEST_ADDRESS)
        KOLTA_OPENJP2_FUNCTIONS(KOLTA_TEST_ADDRESS) KOLTA_VPX_FUNCTIONS(KOLTA_TEST_ADDRESS)
        KOLTA_THEORA_FUNCTIONS(KOLTA_TEST_ADDRESS) KOLTA_OPENMPT_FUNCTIONS(KOLTA_TEST_ADDRESS)
        KOLTA_CURL_FUNCTIONS(KOLTA_TEST_ADDRESS) KOLTA_CRYPTO_FUNCTIONS(KOLTA_TEST_ADDRESS)};
    ASSERT_GE(names.size(), 73u);
    for (const auto& [name, address] : names) EXPECT_FALSE(in_this_program(address)) << name << " is defined by the program";
    // The forwarders reach the library itself: its own function of the name, where the
    // process has the library.
    if (const kolta::jpeg::Entries* jpeg = kolta::jpeg::entries()) {
        Dl_info found{};
        ASSERT_TRUE(dladdr(reinterpret_cast<const void*>(jpeg->read_header), &found));
        EXPECT_FALSE(in_this_program(reinterpret_cast<const void*>(jpeg->read_header)));
    }
}

// Without the library, the JPEG stand-ins refuse each object through the error manager's
// exit: the caller's own exit (a longjmp) takes it, and the stand-in manager's exit only
// returns, so that no call ends the game.
TEST(LibraryNames, TheJpegStandInsNeverEndTheGame) {
    jpeg_error_mgr manager;
    jpeg_decompress_struct object{};
    object.err = kolta::jpeg::quiet_error_manager(&manager);
    ASSERT_NE(manager.error_exit, nullptr);
    kolta::jpeg::refuse(&object);
    EXPECT_EQ(manager.msg_code, JERR_NOTIMPL);
    char text[JMSG_LENGTH_MAX];
    manager.format_message(reinterpret_cast<j_common_ptr>(&object), text);
    EXPECT_STREQ(text, "libjpeg.so.62 could not be opened");
}

}  // namespace
