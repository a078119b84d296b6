#include "kolta/registrations.h"

#include <gtest/gtest.h>

#include <mutex>

#include "kolta/config/config.h"
#include "kolta/curl_global_init.h"
#include "kolta/fw_helpers/leak_report.h"
#include "kolta/log_levels.h"

namespace {

// What the game's start-up gets from the core library: every key of the table, once,
// the named channels' tables and the leak report armed; the HTTP library waits for the
// first request.
TEST(Registrations, CoreLibraryRegistersOnceAtStartUp) {
    const int curl_started = kolta::curl_initialisations();
    kolta::register_kolta();
    kolta::register_kolta();
    EXPECT_EQ(kolta::fw::app_config().registered_values().size(), 58u);
    EXPECT_EQ(kolta::fw::user_config().registered_values().size(), 10u);
    EXPECT_TRUE(kolta::fw::app_config().read_values()) << "every key is missing from an empty file";
    EXPECT_EQ(kolta::fw::app_config().get("app/@dt", std::string()), "0.0320000015");
    EXPECT_EQ(kolta::fw::app_config().get("debug/@show_logo", std::string()), "1");
    {
        std::lock_guard<std::recursive_mutex> guard(kolta::log_lock());
        for (const char* name : {"exception", "kolta.io", "assertion", "ScreenSystem", "RedUraZozared.PathManager",
                                 "Product", "Vegetation", "d3d_texture", "d3d_texture_err"})
            EXPECT_NE(kolta::log_tables().find(name), nullptr) << name;
    }
    EXPECT_TRUE(Fw::IsTrackingLeaks());
    EXPECT_EQ(kolta::curl_initialisations(), curl_started);
    EXPECT_EQ(kolta::fw::app_config().get("web/@crash_submit_host", std::string("unset")), "");
}

}  // namespace
