#pragma once
// The crash report a crashed run left for the next start ("crash.txt", with the demo
// "crash.dmo" and the dump copy "crash.dmp" when there are any), and the upload that sends
// it: a multipart POST of "/dumps/dump.php" with the text parts prod, version, usertext,
// errortitle and errortext and the file parts demofile ("error.dmo") and dumpfile.
#include <map>
#include <string>
#include <vector>

namespace Fw {

inline constexpr const char* kCrashDemoName = "crash.dmo";
inline constexpr const char* kCrashBoundary = "---------------------------7d3e1f30eec";
inline constexpr const char* kCrashUploadPath = "/dumps/dump.php";

struct CrashReportFiles {
    // Each empty when the file is not there.
    std::string report;
    std::string demo;
    std::string dump;
};
// What a crash left in folder; report is empty when there is no report.
CrashReportFiles FindCrashReport(const std::string& folder);
// Removes the report and what belongs to it.
void RetireCrashReport(const CrashReportFiles& files);

struct CrashUpload {
    // Fields an application adds; sent first, in name order.
    std::map<std::string, std::string> extra_fields;
    std::string product;
    std::string version;
    std::string user_text;
    std::string error_title;
    std::string error_text;
    bool has_demo = false;
    std::string demo;
    bool has_dump = false;
    // Only the base name goes out: the folder would tell the player's account name.
    std::string dump_name;
    std::string dump;
};

// "Exception at " and the report's logical address ("0001:0012ABCD"); "Exception" alone
// when the report has none.
std::string CrashErrorTitle(const std::string& report);
// The upload of the files left; an attached file that cannot be read is an empty part.
CrashUpload ReadCrashUpload(const CrashReportFiles& files, const std::string& product, const std::string& version,
                            const std::string& user_text);
// The names the player is told are attached, in the order they go.
std::vector<std::string> CrashAttachments(const CrashReportFiles& files);

std::string CrashUploadBody(const CrashUpload& upload);
// The whole request for the host (the address's host name in "Host:").
std::string CrashUploadRequest(const CrashUpload& upload, const std::string& submit_host);

}  // namespace Fw
