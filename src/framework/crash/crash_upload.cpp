#include "framework/crash/crash_upload.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "framework/http/http_message.h"
#include "platform/crash/crash_text.h"

namespace Fw {

namespace {

std::string Existing(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) ? path.string() : std::string();
}

bool ReadWhole(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void AppendPartHeader(std::string& body) {
    body += "--";
    body += kCrashBoundary;
    body += "\r\n";
}

void AppendTextPart(std::string& body, const std::string& name, const std::string& value) {
    AppendPartHeader(body);
    body += "Content-Disposition: form-data; name=\"" + name + "\"\r\n\r\n";
    body += value;
    body += "\r\n";
}

void AppendFilePart(std::string& body, const std::string& name, const std::string& file_name,
                    const std::string& bytes) {
    AppendPartHeader(body);
    body += "Content-Disposition: form-data; name=\"" + name + "\"; filename=\"" + file_name + "\"\r\n";
    body += "Content-Type: application/octet-stream\r\n\r\n";
    body += bytes;
    body += "\r\n";
}

}  // namespace

CrashReportFiles FindCrashReport(const std::string& folder) {
    const std::filesystem::path base(folder);
    CrashReportFiles files;
    files.report = Existing(base / platform::kCrashTextName);
    if (files.report.empty()) return files;
    files.demo = Existing(base / kCrashDemoName);
    files.dump = Existing(base / platform::kCrashDumpCopyName);
    return files;
}

void RetireCrashReport(const CrashReportFiles& files) {
    std::error_code error;
    for (const std::string& path : {files.report, files.demo, files.dump}) {
        if (!path.empty()) std::filesystem::remove(path, error);
    }
}

std::string CrashErrorTitle(const std::string& report) {
    const std::string key = "Logical Address: ";
    const std::size_t at = report.find(key);
    if (at == std::string::npos) return "Exception";
    const std::size_t end = report.find_first_of("\r\n", at);
    return "Exception at " + report.substr(at + key.size(), end == std::string::npos ? end : end - at - key.size());
}

CrashUpload ReadCrashUpload(const CrashReportFiles& files, const std::string& product, const std::string& version,
                            const std::string& user_text) {
    CrashUpload upload;
    upload.product = product;
    upload.version = version;
    upload.user_text = user_text;
    (void)ReadWhole(files.report, upload.error_text);
    upload.error_title = CrashErrorTitle(upload.error_text);
    if (!files.demo.empty()) {
        upload.has_demo = true;
        (void)ReadWhole(files.demo, upload.demo);
    }
    if (!files.dump.empty()) {
        upload.has_dump = true;
        upload.dump_name = std::filesystem::path(files.dump).filename().string();
        (void)ReadWhole(files.dump, upload.dump);
    }
    return upload;
}

std::vector<std::string> CrashAttachments(const CrashReportFiles& files) {
    std::vector<std::string> names;
    if (!files.report.empty()) names.push_back("the report (" + std::string(platform::kCrashTextName) + ")");
    if (!files.demo.empty()) names.push_back("the recorded demo (error.dmo)");
    if (!files.dump.empty()) {
        names.push_back("the dump (" + std::filesystem::path(files.dump).filename().string() + ")");
    }
    return names;
}

std::string CrashUploadBody(const CrashUpload& upload) {
    std::string body;
    for (const auto& [name, value] : upload.extra_fields) AppendTextPart(body, name, value);
    AppendTextPart(body, "prod", upload.product);
    AppendTextPart(body, "version", upload.version);
    AppendTextPart(body, "usertext", upload.user_text);
    AppendTextPart(body, "errortitle", upload.error_title);
    AppendTextPart(body, "errortext", upload.error_text);
    if (upload.has_demo) AppendFilePart(body, "demofile", "error.dmo", upload.demo);
    if (upload.has_dump) AppendFilePart(body, "dumpfile", upload.dump_name, upload.dump);
    body += "--";
    body += kCrashBoundary;
    body += "--\r\n";
    return body;
}

std::string CrashUploadRequest(const CrashUpload& upload, const std::string& submit_host) {
    const std::string body = CrashUploadBody(upload);
    std::string request = std::string("POST ") + kCrashUploadPath +
                          " HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=" + kCrashBoundary +
                          "\r\nUser-Agent: Mozilla/4.0 (compatible; fw)\r\n";
    request += "Host: " + ParseHTTPAddress(submit_host).host + "\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += "Connection: close\r\n\r\n";
    request += body;
    return request;
}

}  // namespace Fw
