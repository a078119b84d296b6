#include "kolta/profiler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "kolta/process_clock.h"

namespace {

// Scripted time: the process clock is paused at the given second, so each step of a
// scenario happens at an exact tick and the profiler's own overhead is zero.
void at(double seconds) {
    Fw::ProcessClock::pause(static_cast<std::int64_t>(seconds * static_cast<double>(Fw::ProcessClock::frequency())));
}

struct ScriptedClock : ::testing::Test {
    void TearDown() override { Fw::ProcessClock::resume(); }
};

// Runs a scenario on a thread of its own, whose tree is the last one of every report.
void on_new_thread(const std::function<void()>& scenario) {
    std::thread worker(scenario);
    worker.join();
}

std::string last_tree(const std::string& report) {
    const std::size_t at_block = report.rfind("Time lost on profile: ");
    return at_block == std::string::npos ? std::string() : report.substr(at_block);
}

const char* const kTick = "App_Impl_::tick()";
const char* const kUpdate = "fps update";

TEST_F(ScriptedClock, ReportOfNestedBlocks) {
    on_new_thread([] {
        at(10);
        kolta::ProfileBlock tick(kTick);
        for (int i = 0; i < 2; ++i) {
            at(12 + 2 * i);
            kolta::ProfileBlock update(kUpdate);
            at(13 + 2 * i);
        }
        at(18);
    });
    EXPECT_EQ(last_tree(kolta::profile_report_text(1.0f)),
              "Time lost on profile: 0\n"
              "all: 100.00%[100.00]. time: 8.00\n"
              "  App_Impl_::tick(): 100.00%[25.00]. time: 8.00. n: 1. average: 8000.00\n"
              "    fps update: 25.00%. time: 2.00. n: 2. average: 1000.00\n");
}

TEST_F(ScriptedClock, SameTextAtAnotherAddressIsASibling) {
    static const char first[] = "load";
    static const char second[] = "load";
    on_new_thread([] {
        at(1);
        { kolta::ProfileBlock a(first); at(2); }
        { kolta::ProfileBlock b(second); at(4); }
        { kolta::ProfileBlock c(first); at(5); }
    });
    EXPECT_EQ(last_tree(kolta::profile_report_text(0.0f)),
              "Time lost on profile: 0\n"
              "all: 100.00%[100.00]. time: 4.00\n"
              "  load: 50.00%. time: 2.00. n: 2. average: 1000.00\n"
              "  load: 50.00%. time: 2.00. n: 1. average: 2000.00\n");
}

TEST_F(ScriptedClock, BelowThresholdNodeHidesItsChildren) {
    on_new_thread([] {
        at(1);
        { kolta::ProfileBlock big("big"); at(300); }
        {
            at(400);
            kolta::ProfileBlock small("small");
            at(401);
            kolta::ProfileBlock inner("inner");
            at(402);
        }
    });
    // small: 2 of 301 seconds is below 1 percent.
    const std::string report = last_tree(kolta::profile_report_text(1.0f));
    EXPECT_NE(report.find("  big: 99.34%. time: 299.00. n: 1. average: 299000.00\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("small"), std::string::npos) << report;
    EXPECT_EQ(report.find("inner"), std::string::npos) << report;
    const std::string lower = last_tree(kolta::profile_report_text(0.1f));
    EXPECT_NE(lower.find("  small: 0.66%[50.00]. time: 2.00. n: 1. average: 2000.00\n"), std::string::npos) << lower;
    EXPECT_NE(lower.find("    inner: 0.33%. time: 1.00. n: 1. average: 1000.00\n"), std::string::npos) << lower;
}

TEST_F(ScriptedClock, AtRootBlocksCollectUnderTheRoot) {
    on_new_thread([] {
        at(1);
        kolta::ProfileBlock outer("outer");
        at(2);
        { kolta::ProfileBlock global("Properties::property.inherited", true); at(3); }
        at(4);
    });
    EXPECT_EQ(last_tree(kolta::profile_report_text(0.0f)),
              "Time lost on profile: 0\n"
              "all: 100.00%[100.00]. time: 4.00\n"
              "  outer: 75.00%. time: 3.00. n: 1. average: 3000.00\n"
              "  Properties::property.inherited: 25.00%. time: 1.00. n: 1. average: 1000.00\n");
}

TEST_F(ScriptedClock, OpenBlocksAreCountedOnceAcrossReports) {
    std::string first, second;
    std::thread worker([&] {
        at(10);
        {
            kolta::ProfileBlock running("running");
            at(15);
            first = last_tree(kolta::profile_report_text(0.0f));
            at(20);
        }
        second = last_tree(kolta::profile_report_text(0.0f));
    });
    worker.join();
    EXPECT_EQ(first, "Time lost on profile: 0\nall: 100.00%[100.00]. time: 5.00\n"
                     "  running: 100.00%. time: 5.00. n: 1. average: 5000.00\n");
    EXPECT_EQ(second, "Time lost on profile: 0\nall: 100.00%[100.00]. time: 10.00\n"
                      "  running: 100.00%. time: 10.00. n: 1. average: 10000.00\n");
}

TEST_F(ScriptedClock, ResetKeepsRunningBlocksCounting) {
    std::string report;
    std::thread worker([&] {
        at(1);
        { kolta::ProfileBlock done("done"); at(2); }
        kolta::ProfileBlock running("running");
        at(5);
        kolta::profile_reset();
        at(7);
        report = last_tree(kolta::profile_report_text(0.0f));
    });
    worker.join();
    EXPECT_EQ(report, "Time lost on profile: 0\nall: 100.00%[100.00]. time: 2.00\n"
                      "  done: 0.00%. time: 0.00\n"
                      "  running: 100.00%. time: 2.00. n: 1. average: 2000.00\n");
}

TEST_F(ScriptedClock, EndedThreadsStayInTheReport) {
    static const char name[] = "ended thread block";
    on_new_thread([] {
        at(1);
        kolta::ProfileBlock block(name);
        at(3);
    });
    on_new_thread([] {});
    const std::string report = kolta::profile_report_text(0.0f);
    EXPECT_NE(report.find("  ended thread block: 100.00%. time: 2.00. n: 1. average: 2000.00\n"), std::string::npos)
        << report;
}

TEST_F(ScriptedClock, EmptyTreeShowsNothingBelowTheThreshold) {
    std::string report;
    std::thread worker([&] {
        at(1);
        { kolta::ProfileBlock never_timed("zero"); }
        report = last_tree(kolta::profile_report_text(1.0f));
    });
    worker.join();
    EXPECT_EQ(report, "Time lost on profile: 0\n");
}

TEST_F(ScriptedClock, StopReturnsOnceAndTheReportFileIsWritten) {
    on_new_thread([] {
        at(1);
        kolta::ProfileBlock block("file");
        at(2);
        EXPECT_EQ(block.stop(), 0);
        EXPECT_EQ(block.stop(), 0);
    });
    std::filesystem::remove("profile.log");
    kolta::profile_report(0.0f);
    std::ifstream file("profile.log");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("  file: 100.00%. time: 1.00. n: 1. average: 1000.00\n"), std::string::npos);
}

TEST(Profiler, RealClockMeasuresSomething) {
    std::string report;
    std::thread worker([&] {
        {
            kolta::ProfileBlock block("busy");
            volatile double sink = 0;
            for (int i = 0; i < 200000; ++i) sink = sink + i * 0.5;
        }
        report = last_tree(kolta::profile_report_text(0.0f));
    });
    worker.join();
    EXPECT_NE(report.find("  busy: "), std::string::npos) << report;
    EXPECT_NE(report.find(". n: 1. average: "), std::string::npos) << report;
}

}  // namespace
