#include "kolta/exception.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "kolta/log_channels.h"
#include "kolta/fakes.h"

namespace {

using kolta::testing::CapturedLog;
using kolta::testing::ChannelCapture;

std::string blanks(std::size_t n) { return std::string(n, ' '); }

TEST(ErrorInfo, ChainReadsFromTheInnermostOutwards) {
    kolta::TextualErrorInfo io("i/o error");
    EXPECT_EQ(kolta::Exception(kolta::ErrorInfo("", &io)).what(), std::string("i/o error"));
    kolta::ErrorInfo file("a.dat", &io);
    EXPECT_EQ(kolta::Exception(file).what(), std::string("i/o error ('a.dat')"));
    kolta::ErrorInfo outer("Plant", &file);
    EXPECT_EQ(kolta::Exception(outer).what(), std::string("i/o error ('a.dat') ('Plant')"));
}

TEST(ErrorInfo, FormatIntoNothingWritesNothing) {
    kolta::TextualErrorInfo info("text");
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(info.format(nullptr, 10), 0);
    EXPECT_EQ(info.format(buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'x');
}

TEST(ErrorInfo, TextAsLongAsTheBufferIsCut) {
    const std::string text(16, 'z');
    kolta::TextualErrorInfo info(text.c_str(), "ctx");
    char buffer[17];
    std::memset(buffer, 'q', sizeof buffer);
    const int written = info.format(buffer, 16);
    EXPECT_EQ(written, 15);
    EXPECT_EQ(std::string(buffer), std::string(15, 'z'));
    EXPECT_EQ(buffer[16], 'q');  // never past the buffer
}

TEST(ErrorInfo, SystemErrorTextWithoutLineEnds) {
    kolta::SystemErrorInfo info(ENOENT);
    char buffer[256];
    info.format(buffer, sizeof buffer);
    const std::string text = buffer;
    EXPECT_EQ(text, "No such file or directory");
    std::ostringstream out;
    out << info;
    EXPECT_EQ(out.str(), text);
}

TEST(Exception, EmptyMessagesGiveTheTypeName) {
    EXPECT_EQ(std::string(kolta::Exception().what()), "kolta::Exception");
    EXPECT_EQ(std::string(kolta::Exception(static_cast<const char*>(nullptr)).what()), "kolta::Exception");
    EXPECT_EQ(std::string(kolta::Exception("").what()), "kolta::Exception");
    EXPECT_EQ(std::string(kolta::Exception(std::string()).what()), "kolta::Exception");
}

TEST(Exception, LongMessagesAreCut) {
    const std::string text(5000, 'm');
    kolta::Exception e(text);
    EXPECT_EQ(std::strlen(e.what()), 2047u);
}

TEST(FailureReport, ThreeLinesOnTheExceptionChannel) {
    CapturedLog log("report.log");
    ChannelCapture capture(kolta::channels::exception(), log.stream());
    kolta::report_failure({"src/io.cpp", 75, "kolta::io::Stream::throw_failure_"}, std::runtime_error("boom"));
    EXPECT_EQ(log.text(), "[exception] error: std::runtime_error\n" + blanks(19) +
                              "    src/io.cpp(75) : kolta::io::Stream::throw_failure_ : \n" + blanks(19) +
                              "    boom\n");
}

TEST(FailureReport, LocationTextParts) {
    EXPECT_EQ(kolta::location_text({"a.cpp", 3, "f()"}), "a.cpp(3) : f() : ");
    EXPECT_EQ(kolta::location_text({"a.cpp", 3, nullptr}), "a.cpp(3) : ");
    EXPECT_EQ(kolta::location_text({"", 3, "f()"}), "f() : ");
    EXPECT_EQ(kolta::location_text({}), "");
}

TEST(FailureReport, UnknownThrownValue) {
    CapturedLog log("unknown.log");
    ChannelCapture capture(kolta::channels::exception(), log.stream());
    kolta::report_failure_unknown({"res.cpp", 9, "load"});
    EXPECT_EQ(log.text(), "[exception] error: Unknown Exception:     res.cpp(9) : load : ...\n");
}

TEST(FailureReport, ThrowHelpersReportThenThrow) {
    CapturedLog log("throw.log");
    ChannelCapture capture(kolta::channels::exception(), log.stream());
    EXPECT_THROW(kolta::throw_logic_error({"x.cpp", 1, "f"}, "logic"), std::logic_error);
    EXPECT_THROW(kolta::throw_domain_error({"x.cpp", 2, "g"}, "domain"), std::domain_error);
    EXPECT_THROW(kolta::throw_runtime_error({"x.cpp", 3, "h"}, "runtime"), std::runtime_error);
    EXPECT_THROW(kolta::throw_exception("NOT IMPLEMENTED"), kolta::Exception);
    const std::string text = log.text();
    EXPECT_NE(text.find("[exception] error: std::logic_error\n"), std::string::npos);
    EXPECT_NE(text.find("    x.cpp(2) : g : \n"), std::string::npos);
    EXPECT_NE(text.find("    runtime\n"), std::string::npos);
    EXPECT_EQ(text.find("NOT IMPLEMENTED"), std::string::npos);  // thrown without a report
}

TEST(FailureReport, NothingWhenLoggingIsOff) {
    CapturedLog log("off_report.log");
    ChannelCapture capture(kolta::channels::exception(), log.stream());
    kolta::disable_log(7, INT_MIN + 1);
    EXPECT_THROW(kolta::throw_runtime_error({"x.cpp", 3, "h"}, "runtime"), std::runtime_error);
    kolta::enable_log(7, INT_MAX);
    EXPECT_EQ(log.text(), "");
}

void write_lines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
}

std::vector<std::string> numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

TEST(RecentLogLines, LastNineOfTwelve) {
    write_lines("twelve.log", numbered(12));
    std::string expected;
    for (int i = 4; i <= 12; ++i) expected += "line " + std::to_string(i) + "\n";
    EXPECT_EQ(kolta::recent_log_lines("twelve.log"), expected);
}

TEST(RecentLogLines, ShortFileAllLines) {
    write_lines("three.log", numbered(3));
    EXPECT_EQ(kolta::recent_log_lines("three.log"), "line 1\nline 2\nline 3\n");
}

TEST(RecentLogLines, LongLineIsCutAndEndsTheListing) {
    auto lines = numbered(12);
    lines[4] = std::string(300, 'L');
    write_lines("long.log", lines);
    EXPECT_EQ(kolta::recent_log_lines("long.log"),
              "line 1\nline 2\nline 3\nline 4\n" + std::string(258, 'L') + "\n");
}

TEST(RecentLogLines, EmptyLinesPrintNothingAndMissingFileGivesNothing) {
    write_lines("empty_lines.log", {"a", "", "b"});
    EXPECT_EQ(kolta::recent_log_lines("empty_lines.log"), "a\nb\n");
    EXPECT_EQ(kolta::recent_log_lines("no_such_file.log"), "");
}

TEST(ErrorBox, TextWithMessageLogTailAndDetails) {
    CapturedLog log("box.log");
    ChannelCapture capture(kolta::channels::information(), log.stream());
    for (int i = 1; i <= 12; ++i) kolta::channels::information().stream() << "entry " << i << '\n';
    std::string expected = "Failure\n\nRecent log entries (\"" + log.path() + "\"):\n";
    for (int i = 4; i <= 12; ++i) expected += "entry " + std::to_string(i) + "\n";
    expected += "\nmore";
    EXPECT_EQ(kolta::error_box_text("Failure", "more"), expected);
}

TEST(ErrorBox, WithoutDisplayTheTextGoesToTheLog) {
    // The tests run with the dummy video driver: no box can be shown.
    CapturedLog info("box_info.log");
    CapturedLog errors("box_errors.log");
    kolta::LogFileBuf silent_buffer;
    kolta::LogStream silent(silent_buffer);
    ChannelCapture info_capture(kolta::channels::information(), silent);  // no log file name
    ChannelCapture error_capture(kolta::channels::error(), errors.stream());
    kolta::channels::information().stream() << "x";

    EXPECT_EQ(kolta::report_error("msg", "Caption", 0, nullptr, nullptr), 0);
    EXPECT_EQ(kolta::report_error("msg", "Caption", 3, nullptr, "d"), 1);
    EXPECT_EQ(kolta::report_error("msg", "Caption", 7, nullptr, nullptr), 1);
    EXPECT_EQ(kolta::report_error("msg", "Caption", 1, nullptr, nullptr), 0);  // bit 1 alone is OK
    EXPECT_EQ(kolta::report_error(std::runtime_error("why"), 0, nullptr, nullptr), 0);
    const std::string text = errors.text();
    EXPECT_NE(text.find("error: Caption: msg\n"), std::string::npos) << text;
    EXPECT_NE(text.find("error: std::runtime_error: why\n"), std::string::npos) << text;
    EXPECT_NE(text.find(blanks(7) + "d\n"), std::string::npos) << text;
}

}  // namespace
