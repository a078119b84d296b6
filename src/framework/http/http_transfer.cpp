#include "framework/http/http_transfer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include "framework/demo_file.h"
#include "framework/http/curl_session.h"
#include "kolta/curl_global_init.h"
#include "kolta/http/curl_library.h"
#include "kolta/log_channels.h"

namespace Fw {

namespace {

// Ids go up at every construction, reset and preparation, so that a replayed run meets
// its recorded results under the same ids.
std::atomic<int> next_transfer_id{1};
int TakeTransferId() { return next_transfer_id++; }

TransferDemo*& TransferDemoSlot() {
    static TransferDemo* demo = nullptr;
    return demo;
}

// A demo text holds at most this many bytes (a 16-bit signed length).
constexpr std::size_t kMaxDemoContent = 32767;

// Puts the read position back where a look ahead began; only a record of another transfer
// makes that happen.
void SeekRead(Buffer& stream, int position) {
    stream.RewindRead();
    while (position > 0) {
        const int bits = std::min(position, 32);
        stream.ReadBits(bits, false);
        position -= bits;
    }
}

// The library fills in these itself, from the address and the body.
bool LibraryOwnsHeader(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower == "host" || lower == "content-length" || lower == "connection" || lower == "transfer-encoding" ||
           lower == "expect";
}

}  // namespace

TransferDemo* GetTransferDemo() { return TransferDemoSlot(); }
void RestartTransferIds() { next_transfer_id = 1; }
void SetTransferDemo(TransferDemo* demo) { TransferDemoSlot() = demo; }

struct HTTPTransferState {
    std::atomic<int> result{HTTP_RESULT_NOT_STARTED};
    std::atomic<bool> pending{false};
    std::atomic<bool> running{false};
    std::atomic<bool> abort{false};
    std::atomic<int> answer_status{-1};
    std::atomic<bool> sent_whole{false};
    mutable std::mutex content_lock;
    std::string content;

    // The worker's own state while it receives.
    int status = -1;
    std::string status_line;
    bool refused_status = false;
    bool too_large = false;
    std::size_t received = 0;

    void SetContent(std::string text) {
        std::lock_guard guard(content_lock);
        content = std::move(text);
    }
};

namespace {

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* shared = static_cast<HTTPTransferState*>(user);
    const std::size_t length = size * count;
    const int status = ParseStatusLine(data, length);
    if (status >= 0) {
        // Each answer of a redirect chain (and an interim 100) begins anew.
        shared->status = status;
        shared->status_line.assign(data, length);
        while (!shared->status_line.empty() &&
               (shared->status_line.back() == '\r' || shared->status_line.back() == '\n')) {
            shared->status_line.pop_back();
        }
    }
    return length;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* shared = static_cast<HTTPTransferState*>(user);
    const std::size_t length = size * count;
    // An answer other than 200 is not read further.
    if (shared->status != 200) {
        shared->refused_status = true;
        return 0;
    }
    std::lock_guard guard(shared->content_lock);
    if (shared->content.size() + length > HTTPTransfer::kMaxContent) {
        shared->too_large = true;
        return 0;
    }
    shared->content.append(data, length);
    shared->received += length;
    return length;
}

void RunTransfer(std::shared_ptr<HTTPTransferState> shared, HTTPAddress address, std::string request_text,
                 std::string ca_file, TransferLimits limits) {
    kolta::CurlGlobalInit init;
    HTTPRequest request;
    int result = HTTP_RESULT_SEND_FAILED;
    long sent = 0;
    if (address.host.empty() || address.port == 0) {
        result = HTTP_RESULT_BAD_ADDRESS;
    } else if (SplitHTTPRequest(request_text, request)) {
        CURL* handle = kolta::curl::easy_init();
        curl_slist* headers = nullptr;
        if (handle) {
            ApplyTransferOptions(handle, LibraryURL(address, request.target), ca_file, limits);
            if (request.method == "POST") {
                kolta::curl::easy_setopt(handle, CURLOPT_POST, 1L);
            } else if (request.method != "GET") {
                kolta::curl::easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
            }
            if (request.method != "GET" || !request.body.empty()) {
                kolta::curl::easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
                kolta::curl::easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
            }
            for (const auto& [name, value] : request.headers) {
                if (LibraryOwnsHeader(name)) continue;
                headers = kolta::curl::slist_append(headers, (name + ": " + value).c_str());
            }
            // No interim "100 Continue" round trip before a large body.
            headers = kolta::curl::slist_append(headers, "Expect:");
            kolta::curl::easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
            kolta::curl::easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
            kolta::curl::easy_setopt(handle, CURLOPT_HEADERDATA, shared.get());
            kolta::curl::easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
            kolta::curl::easy_setopt(handle, CURLOPT_WRITEDATA, shared.get());
            const int code = PerformTransfer(handle, shared->abort);
            curl_off_t connect_time = 0;
            kolta::curl::easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connect_time);
            curl_off_t upload = 0;
            kolta::curl::easy_getinfo(handle, CURLINFO_SIZE_UPLOAD_T, &upload);
            sent = static_cast<long>(upload);
            shared->sent_whole = upload == static_cast<curl_off_t>(request.body.size());
            if (code == CURLE_WRITE_ERROR && shared->refused_status && !shared->too_large) {
                result = ResultForStatus(shared->status);
            } else {
                result = ResultForLibraryCode(code, connect_time > 0, shared->status);
            }
            kolta::curl::slist_free_all(headers);
            kolta::curl::easy_cleanup(handle);
        } else {
            result = HTTP_RESULT_SOCKET_ERROR;
        }
    }
    if (shared->abort) result = HTTP_RESULT_ABORTED;
    // What was sent and received, never the bodies: a crash report holds the player's text.
    kolta::channels::information().stream()
        << "HTTP transfer: " << (shared->status_line.empty() ? std::string("no answer") : shared->status_line)
        << ", " << sent << " bytes sent, " << shared->received << " bytes received, result " << result << '\n';
    shared->answer_status = shared->status;
    shared->result = result;
    shared->pending = false;
    shared->running = false;
}

}  // namespace

HTTPTransfer::HTTPTransfer() : shared_(std::make_shared<HTTPTransferState>()), transfer_id_(TakeTransferId()) {}

HTTPTransfer::~HTTPTransfer() { StopWorker(kDestroyWaitMilliseconds); }

void HTTPTransfer::StopWorker(int wait_milliseconds) {
    if (!worker_.joinable()) return;
    shared_->abort = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_milliseconds);
    while (shared_->running && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A worker still inside the library keeps its own share of the state and ends alone.
    if (shared_->running) {
        worker_.detach();
    } else {
        worker_.join();
    }
}

void HTTPTransfer::Reset() {
    if (worker_.joinable()) {
        StopWorker(kDestroyWaitMilliseconds);
        // A detached worker keeps the old state; this object starts on a new one.
        shared_ = std::make_shared<HTTPTransferState>();
    }
    transfer_id_ = TakeTransferId();
    shared_->result = HTTP_RESULT_NOT_STARTED;
    shared_->pending = false;
    shared_->abort = false;
    last_recorded_result_ = HTTP_RESULT_NOT_STARTED;
    shared_->SetContent({});
    shared_->status = -1;
    shared_->status_line.clear();
    shared_->refused_status = shared_->too_large = false;
    shared_->received = 0;
    shared_->answer_status = -1;
    shared_->sent_whole = false;
    url_.clear();
    address_ = HTTPAddress();
}

void HTTPTransfer::PrepareTransfer(const std::string& url) {
    Reset();
    transfer_id_ = TakeTransferId();
    url_ = url;
    shared_->result = HTTP_RESULT_IN_PROGRESS;
    address_ = ParseHTTPAddress(url);
}

void HTTPTransfer::SendRequest(const std::string& url, const std::string& request) {
    PrepareTransfer(url);
    shared_->pending = true;
    TransferDemo* demo = GetTransferDemo();
    if (demo && demo->IsPlayingDemo()) return;
    shared_->running = true;
    TransferLimits limits;
    if (low_speed_seconds_ > 0) limits.low_speed_seconds = low_speed_seconds_;
    worker_ = std::thread(&RunTransfer, shared_, address_, request, ca_file_.empty() ? ConfiguredCAFile() : ca_file_,
                          limits);
}

void HTTPTransfer::UpdateStatus() {
    TransferDemo* demo = GetTransferDemo();
    if (!demo) return;
    if (demo->IsPlayingDemo()) {
        Buffer* in = demo->PeekDemoCommand(DEMO_HTTP_RESULT);
        if (!in) return;
        const int position = in->ReadPosition();
        if (in->ReadLong() != transfer_id_) {
            SeekRead(*in, position);
            return;
        }
        const int result = in->ReadByte();
        shared_->SetContent(in->ReadString());
        shared_->result = result;
        last_recorded_result_ = result;
        demo->ConsumeDemoCommand();
        if (result != HTTP_RESULT_IN_PROGRESS) shared_->pending = false;
    } else if (demo->IsRecordingDemo()) {
        const int result = shared_->result;
        if (result == last_recorded_result_) return;
        Buffer* out = demo->BeginDemoCommand(DEMO_HTTP_RESULT);
        if (!out) return;
        out->WriteLong(transfer_id_);
        out->WriteByte(result);
        // The demo's text holds 32767 bytes; a longer body is kept cut so the stream stays in step.
        std::string content = result == HTTP_RESULT_IN_PROGRESS ? std::string() : GetContent();
        if (content.size() > kMaxDemoContent) content.resize(kMaxDemoContent);
        out->WriteString(content);
        last_recorded_result_ = result;
    }
}

void HTTPTransfer::WaitForTransfer() {
    while (shared_->pending) {
        UpdateStatus();
        TransferDemo* demo = GetTransferDemo();
        if (demo && demo->IsPlayingDemo()) return;
        if (!shared_->pending) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (worker_.joinable() && !shared_->running) worker_.join();
    UpdateStatus();
}

void HTTPTransfer::Abort() { shared_->abort = true; }

int HTTPTransfer::GetResultCode() const { return shared_->result; }

int HTTPTransfer::GetAnswerStatus() const { return shared_->answer_status; }

bool HTTPTransfer::RequestSentWhole() const { return shared_->sent_whole; }

std::string HTTPTransfer::GetContent() const {
    std::lock_guard guard(shared_->content_lock);
    return shared_->content;
}

bool HTTPTransfer::IsPending() const { return shared_->pending; }

HTTPTransfer& GetHTTPTransfer() {
    static HTTPTransfer transfer;
    return transfer;
}

}  // namespace Fw
