#include "framework/crash/crash_upload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "kolta/fakes.h"

namespace {

TEST(CrashUploadTest, BodyHoldsTheFiveTextPartsAndTheFilesThatAreSet) {
    Fw::CrashUpload upload;
    upload.product = "Verdane 2";
    upload.version = "2.036";
    upload.user_text = "text";
    upload.error_title = "Exception at 0001:00000010";
    upload.error_text = "report";
    const std::string b = "--" + std::string(Fw::kCrashBoundary) + "\r\n";
    const std::string text = b + "Content-Disposition: form-data; name=\"prod\"\r\n\r\nVerdane 2\r\n" + b +
                             "Content-Disposition: form-data; name=\"version\"\r\n\r\n2.036\r\n" + b +
                             "Content-Disposition: form-data; name=\"usertext\"\r\n\r\ntext\r\n" + b +
                             "Content-Disposition: form-data; name=\"errortitle\"\r\n\r\nException at 0001:00000010\r\n" +
                             b + "Content-Disposition: form-data; name=\"errortext\"\r\n\r\nreport\r\n";
    const std::string end = "--" + std::string(Fw::kCrashBoundary) + "--\r\n";
    EXPECT_EQ(Fw::CrashUploadBody(upload), text + end);

    upload.extra_fields = {{"b", "2"}, {"a", "1"}};
    upload.has_demo = true;
    upload.demo = std::string("d\0m", 3);
    upload.has_dump = true;
    upload.dump_name = "crash.dmp";
    const std::string full = Fw::CrashUploadBody(upload);
    EXPECT_EQ(full.rfind(b + "Content-Disposition: form-data; name=\"a\"\r\n\r\n1\r\n" + b +
                             "Content-Disposition: form-data; name=\"b\"\r\n\r\n2\r\n" + text,
                         0),
              0u);
    EXPECT_TRUE(full.ends_with(b + "Content-Disposition: form-data; name=\"demofile\"; filename=\"error.dmo\"\r\n"
                                   "Content-Type: application/octet-stream\r\n\r\n" +
                               std::string("d\0m", 3) + "\r\n" + b +
                               "Content-Disposition: form-data; name=\"dumpfile\"; filename=\"crash.dmp\"\r\n"
                               "Content-Type: application/octet-stream\r\n\r\n\r\n" + end));
}

TEST(CrashUploadTest, RequestNamesThePathLengthAndHost) {
    Fw::CrashUpload upload;
    const std::string body = Fw::CrashUploadBody(upload);
    EXPECT_EQ(Fw::CrashUploadRequest(upload, "https://crash.example.org:8443"),
              "POST /dumps/dump.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" +
                  std::string(Fw::kCrashBoundary) +
                  "\r\nUser-Agent: Mozilla/4.0 (compatible; fw)\r\nHost: crash.example.org\r\nContent-Length: " +
                  std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

TEST(CrashUploadTest, FilesAreFoundReadAndRetired) {
    fixtures::ScratchFolder scratch{"crash_upload"};
    EXPECT_TRUE(Fw::FindCrashReport(scratch.path()).report.empty());
    std::ofstream(scratch / "crash.dmp") << "dump";
    EXPECT_TRUE(Fw::FindCrashReport(scratch.path()).report.empty());
    std::ofstream(scratch / "crash.txt") << "Exception: x\r\nModule: verdane\r\nLogical Address: 0001:0000ABCD\r\n";
    const Fw::CrashReportFiles files = Fw::FindCrashReport(scratch.path());
    EXPECT_EQ(files.report, scratch / "crash.txt");
    EXPECT_TRUE(files.demo.empty());
    EXPECT_EQ(files.dump, scratch / "crash.dmp");
    EXPECT_EQ(Fw::CrashAttachments(files),
              (std::vector<std::string>{"the report (crash.txt)", "the dump (crash.dmp)"}));
    const Fw::CrashUpload upload = Fw::ReadCrashUpload(files, "P", "V", "U");
    EXPECT_EQ(upload.error_title, "Exception at 0001:0000ABCD");
    EXPECT_FALSE(upload.has_demo);
    EXPECT_TRUE(upload.has_dump);
    // The folder stays at home: only the base name goes.
    EXPECT_EQ(upload.dump_name, "crash.dmp");
    EXPECT_EQ(upload.dump, "dump");
    Fw::RetireCrashReport(files);
    EXPECT_FALSE(std::filesystem::exists(scratch / "crash.txt"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "crash.dmp"));
    EXPECT_EQ(Fw::CrashErrorTitle("nothing"), "Exception");
}

}  // namespace
