#include "kolta/fw_helpers/leak_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string read_file(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::string hyphens(59, '-');

TEST(LeakReport, WrittenOnceWhileTrackingInAddressOrder) {
    // The core library's start-up, run by an earlier test in the process, arms the report;
    // writing it away clears the flag and the table.
    Fw::DumpUnfreed("earlier_leaks.txt");
    std::filesystem::remove("earlier_leaks.txt");
    std::filesystem::remove("leaks.txt");
    Fw::DumpUnfreed("leaks.txt");
    EXPECT_FALSE(std::filesystem::exists("leaks.txt")) << "nothing is reported before tracking starts";

    Fw::StartLeakTracking();
    ASSERT_TRUE(Fw::IsTrackingLeaks());
    char block[3];
    Fw::AddTrack(block + 2, 2048, "b.cpp", 20);
    Fw::AddTrack(block, 1, "a.cpp", 10);
    Fw::AddTrack(block + 1, 99, "gone.cpp", 30);
    Fw::RemoveTrack(block + 1);
    Fw::DumpUnfreed("leaks.txt");
    const std::string report = read_file("leaks.txt");
    // The header holds the time as asctime gives it: "Www Mmm dd hh:mm:ss yyyy\n".
    const std::string header = "Memory Leak Report for ";
    ASSERT_EQ(report.compare(0, header.size(), header), 0) << report;
    ASSERT_GT(report.size(), header.size() + 26);
    EXPECT_EQ(report[header.size() + 13], ':');
    EXPECT_EQ(report.substr(header.size() + 24, 2), "\n\n") << report;
    EXPECT_NE(report.find("\n\na.cpp(10) : Leak 1 byte\nb.cpp(20) : Leak 2048 bytes\n" + hyphens +
                          "\nTotal Unfreed: 2049 bytes (2KB)\n\n"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("gone.cpp"), std::string::npos);
    EXPECT_FALSE(Fw::IsTrackingLeaks());

    // The game's report: an empty table.
    Fw::StartLeakTracking();
    Fw::DumpUnfreed("empty.txt");
    const std::string empty = read_file("empty.txt");
    EXPECT_EQ(empty.substr(empty.find("\n\n") + 2), hyphens + "\nTotal Unfreed: 0 bytes (0KB)\n\n");
}

// A shipped game stops the tracking its start-up began: nothing is written at exit.
TEST(LeakReport, NoneOnceTrackingStops) {
    Fw::StartLeakTracking();
    char block[1];
    Fw::AddTrack(block, 1, "a.cpp", 10);
    Fw::StopLeakTracking();
    EXPECT_FALSE(Fw::IsTrackingLeaks());
    std::filesystem::remove("stopped.txt");
    Fw::DumpUnfreed("stopped.txt");
    EXPECT_FALSE(std::filesystem::exists("stopped.txt"));

    // Started again (the debug switch), the table starts empty.
    Fw::StartLeakTracking();
    Fw::DumpUnfreed("restarted.txt");
    EXPECT_EQ(read_file("restarted.txt").find("a.cpp"), std::string::npos);
}

}  // namespace
