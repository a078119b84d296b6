#include "framework/http/http_transfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "framework/demo_file.h"
#include "framework/http/fakes.h"

namespace {

using fakes::LoopbackHttpServer;

const char* const kGet = "GET /x HTTP/1.1\r\nHost: ignored\r\nUser-Agent: test\r\n\r\n";

// A demo stream of command records only, every one due at once.
class BufferDemo final : public Fw::TransferDemo {
public:
    bool recording = false;
    bool playing = false;
    Fw::Buffer stream;

    bool IsRecordingDemo() override { return recording; }
    bool IsPlayingDemo() override { return playing; }
    Fw::Buffer* BeginDemoCommand(int command) override {
        stream.WriteBits(0, 4);
        stream.WriteBits(0, 1);
        stream.WriteBits(static_cast<std::uint32_t>(command), 5);
        return &stream;
    }
    Fw::Buffer* PeekDemoCommand(int command) override {
        if (header_needed_) {
            if (stream.AtEnd()) return nullptr;
            stream.ReadBits(4, false);
            kind_ = stream.ReadBits(1, false);
            command_ = stream.ReadBits(5, false);
            header_needed_ = false;
        }
        return kind_ == 0 && command_ == command ? &stream : nullptr;
    }
    void ConsumeDemoCommand() override { header_needed_ = true; }

private:
    bool header_needed_ = true;
    int kind_ = 0, command_ = 0;
};

class HttpTransferTest : public ::testing::Test {
protected:
    void TearDown() override { Fw::SetTransferDemo(nullptr); }

    // Sends kGet (or request) to url and waits for the result.
    static int Fetch(Fw::HTTPTransfer& transfer, const std::string& url, const char* request = kGet) {
        transfer.SendRequest(url, request);
        transfer.WaitForTransfer();
        return transfer.GetResultCode();
    }
};

TEST_F(HttpTransferTest, LengthDelimitedBodyEndsWithoutWaitingForTheClose) {
    LoopbackHttpServer::Options options;
    options.hold_open_ms = 5000;
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response("200 OK", "hello"); },
                              options);
    Fw::HTTPTransfer transfer;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch(transfer, server.url()), Fw::HTTP_RESULT_DONE);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(transfer.GetContent(), "hello");
    EXPECT_FALSE(transfer.IsPending());
}

TEST_F(HttpTransferTest, AnswersMapToResults) {
    struct Case {
        const char* answer;
        int result;
        const char* content;
    };
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", Fw::HTTP_RESULT_NOT_FOUND, ""},
        {"HTTP/1.1 500 Oops\r\nContent-Length: 4\r\n\r\noops", Fw::HTTP_RESULT_HTTP_ERROR, ""},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", Fw::HTTP_RESULT_DONE, "hello"},
        // A chunk size that does not parse is a broken answer, not a success.
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nzz\r\nmore\r\n0\r\n\r\n",
         Fw::HTTP_RESULT_HTTP_ERROR, nullptr},
        // Without a length the body ends at the close.
        {"HTTP/1.1 200 OK\r\n\r\nto the end", Fw::HTTP_RESULT_DONE, "to the end"},
        // A body cut short of its length.
        {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nshort", Fw::HTTP_RESULT_HTTP_ERROR, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        LoopbackHttpServer server([&](const std::string&) { return std::string(c.answer); });
        Fw::HTTPTransfer transfer;
        EXPECT_EQ(Fetch(transfer, server.url()), c.result);
        if (c.content) {
            EXPECT_EQ(transfer.GetContent(), c.content);
        }
    }
}

TEST_F(HttpTransferTest, BodyBeyondTheLimitIsAnHttpError) {
    const std::string body(Fw::HTTPTransfer::kMaxContent + 1, 'x');
    LoopbackHttpServer server([&](const std::string&) { return LoopbackHttpServer::Response("200 OK", body); });
    Fw::HTTPTransfer transfer;
    EXPECT_EQ(Fetch(transfer, server.url()), Fw::HTTP_RESULT_HTTP_ERROR);
    EXPECT_LE(transfer.GetContent().size(), Fw::HTTPTransfer::kMaxContent);
}

TEST_F(HttpTransferTest, RequestTextGoesOutAsGiven) {
    LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response("200 OK", ""); });
    Fw::HTTPTransfer transfer;
    const std::string request =
        "POST /dumps/dump.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=B\r\n"
        "User-Agent: Mozilla/4.0 (compatible; fw)\r\nHost: someone.else\r\nContent-Length: 999\r\n"
        "Connection: close\r\n\r\nthe body\r\n";
    EXPECT_EQ(Fetch(transfer, server.url() + "/ignored", request.c_str()), Fw::HTTP_RESULT_DONE);
    ASSERT_EQ(server.requests().size(), 1u);
    const std::string received = server.requests()[0];
    EXPECT_EQ(received.rfind("POST /dumps/dump.php HTTP/1.1\r\n", 0), 0u) << received;
    EXPECT_NE(received.find("Content-Type: multipart/form-data; boundary=B\r\n"), std::string::npos);
    EXPECT_NE(received.find("User-Agent: Mozilla/4.0 (compatible; fw)\r\n"), std::string::npos);
    // The host and length are the library's, from the address and the body.
    EXPECT_NE(received.find("Host: 127.0.0.1:" + std::to_string(server.port())), std::string::npos);
    EXPECT_NE(received.find("Content-Length: 10\r\n"), std::string::npos);
    EXPECT_EQ(received.substr(received.size() - 10), "the body\r\n");
}

TEST_F(HttpTransferTest, UnreachableOrBadAddressesFail) {
    LoopbackHttpServer server([](const std::string&) { return std::string(); });
    const std::string closed = server.url();
    server.Stop();
    Fw::HTTPTransfer transfer;
    EXPECT_EQ(Fetch(transfer, closed), Fw::HTTP_RESULT_CONNECT_FAILED);
    EXPECT_EQ(Fetch(transfer, "http://127.0.0.1:99999"), Fw::HTTP_RESULT_BAD_ADDRESS);
    EXPECT_EQ(Fetch(transfer, "http://"), Fw::HTTP_RESULT_BAD_ADDRESS);
    EXPECT_EQ(Fetch(transfer, closed, "garbage"), Fw::HTTP_RESULT_SEND_FAILED);
}

TEST_F(HttpTransferTest, AbortEndsASilentTransferSoon) {
    LoopbackHttpServer::Options options;
    options.silent = true;
    options.lifetime_ms = 5000;
    LoopbackHttpServer server([](const std::string&) { return std::string(); }, options);
    Fw::HTTPTransfer transfer;
    transfer.SendRequest(server.url(), kGet);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(transfer.GetResultCode(), Fw::HTTP_RESULT_IN_PROGRESS);
    const auto start = std::chrono::steady_clock::now();
    transfer.Abort();
    transfer.WaitForTransfer();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    EXPECT_EQ(transfer.GetResultCode(), Fw::HTTP_RESULT_ABORTED);
}

TEST_F(HttpTransferTest, DestructionWhileRunningEndsTheWorker) {
    LoopbackHttpServer::Options options;
    options.silent = true;
    options.lifetime_ms = 5000;
    LoopbackHttpServer server([](const std::string&) { return std::string(); }, options);
    const auto start = std::chrono::steady_clock::now();
    {
        Fw::HTTPTransfer transfer;
        transfer.SendRequest(server.url(), kGet);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

class HttpsTransferTest : public HttpTransferTest {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("https_transfer_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        authority_.WriteCertificate((folder_ / "ca.pem").string());
    }
    void TearDown() override {
        std::filesystem::remove_all(folder_);
        HttpTransferTest::TearDown();
    }
    int FetchOver(const fakes::PemPair& tls, const std::string& ca_file) {
        LoopbackHttpServer::Options options;
        options.tls = tls;
        LoopbackHttpServer server([](const std::string&) { return LoopbackHttpServer::Response("200 OK", "safe"); },
                                  options);
        Fw::HTTPTransfer transfer;
        transfer.SetCAFile(ca_file);
        const int result = Fetch(transfer, server.url("https"));
        content_ = transfer.GetContent();
        return result;
    }

    fakes::TestAuthority authority_{"verdane test authority"};
    std::filesystem::path folder_;
    std::string content_;
};

TEST_F(HttpsTransferTest, CertificateOfTheConfiguredAuthorityIsTrusted) {
    EXPECT_EQ(FetchOver(authority_.Issue("IP:127.0.0.1,DNS:localhost"), (folder_ / "ca.pem").string()),
              Fw::HTTP_RESULT_DONE);
    EXPECT_EQ(content_, "safe");
}

TEST_F(HttpsTransferTest, AnotherAuthorityOrAnotherHostNameIsRefused) {
    fakes::TestAuthority stranger("someone else");
    EXPECT_EQ(FetchOver(stranger.Issue("IP:127.0.0.1"), (folder_ / "ca.pem").string()),
              Fw::HTTP_RESULT_CONNECT_FAILED);
    EXPECT_EQ(FetchOver(authority_.Issue("DNS:other.example"), (folder_ / "ca.pem").string()),
              Fw::HTTP_RESULT_CONNECT_FAILED);
    EXPECT_TRUE(content_.empty());
}

TEST_F(HttpsTransferTest, RedirectsFromHttpsStayOnHttps) {
    const std::string ca_file = (folder_ / "ca.pem").string();
    LoopbackHttpServer::Options options;
    options.tls = authority_.Issue("IP:127.0.0.1");
    LoopbackHttpServer plain([](const std::string&) { return LoopbackHttpServer::Response("200 OK", "in the clear"); });
    LoopbackHttpServer secure([](const std::string&) { return LoopbackHttpServer::Response("200 OK", "secret"); },
                              options);
    struct Case {
        const char* what;
        std::string target;
        int result;
        std::string content;
    };
    const Case cases[] = {
        {"to plain http", plain.url() + "/x", Fw::HTTP_RESULT_BAD_ADDRESS, ""},
        {"to https", secure.url("https") + "/x", Fw::HTTP_RESULT_DONE, "secret"},
    };
    for (const Case& c : cases) {
        LoopbackHttpServer redirecting(
            [&](const std::string&) {
                return "HTTP/1.1 307 Temporary Redirect\r\nLocation: " + c.target + "\r\nContent-Length: 0\r\n\r\n";
            },
            options);
        Fw::HTTPTransfer transfer;
        transfer.SetCAFile(ca_file);
        EXPECT_EQ(Fetch(transfer, redirecting.url("https")), c.result) << c.what;
        EXPECT_EQ(transfer.GetContent(), c.content) << c.what;
    }
    EXPECT_EQ(plain.connections(), 0);
}

TEST_F(HttpTransferTest, RecordedResultsReplayWithoutNetwork) {
    BufferDemo demo;
    Fw::SetTransferDemo(&demo);
    demo.recording = true;
    Fw::RestartTransferIds();
    int connections = 0;
    {
        LoopbackHttpServer server([](const std::string& request) {
            return request.find("/missing") != std::string::npos ? LoopbackHttpServer::Response("404 Not Found", "")
                                                                  : LoopbackHttpServer::Response("200 OK", "hello");
        });
        Fw::HTTPTransfer transfer;
        transfer.SendRequest(server.url(), kGet);
        transfer.UpdateStatus();
        transfer.WaitForTransfer();
        EXPECT_EQ(transfer.GetResultCode(), Fw::HTTP_RESULT_DONE);
        transfer.SendRequest(server.url(), "GET /missing HTTP/1.1\r\n\r\n");
        transfer.WaitForTransfer();
        EXPECT_EQ(transfer.GetResultCode(), Fw::HTTP_RESULT_NOT_FOUND);
        connections = server.connections();
    }
    EXPECT_EQ(connections, 2);

    // Playback: the same ids in the same order, and nothing listening at the address.
    demo.recording = false;
    demo.playing = true;
    demo.stream.RewindRead();
    Fw::RestartTransferIds();
    Fw::HTTPTransfer replay;
    const auto replay_until_done = [&] {
        for (int round = 0; round < 5 && replay.IsPending(); ++round) replay.UpdateStatus();
    };
    replay.SendRequest("http://127.0.0.1:1", kGet);
    EXPECT_EQ(replay.GetResultCode(), Fw::HTTP_RESULT_IN_PROGRESS);
    replay_until_done();
    EXPECT_EQ(replay.GetResultCode(), Fw::HTTP_RESULT_DONE);
    EXPECT_EQ(replay.GetContent(), "hello");
    replay.SendRequest("http://127.0.0.1:1", kGet);
    replay_until_done();
    EXPECT_EQ(replay.GetResultCode(), Fw::HTTP_RESULT_NOT_FOUND);
    EXPECT_TRUE(demo.stream.AtEnd());
}

TEST_F(HttpTransferTest, PlaybackLeavesRecordsOfOtherTransfersAlone) {
    BufferDemo demo;
    Fw::SetTransferDemo(&demo);
    Fw::Buffer* out = demo.BeginDemoCommand(Fw::DEMO_HTTP_RESULT);
    out->WriteLong(424242);
    out->WriteByte(Fw::HTTP_RESULT_DONE);
    out->WriteString("not yours");
    demo.playing = true;
    Fw::HTTPTransfer transfer;
    transfer.SendRequest("http://127.0.0.1:1", kGet);
    transfer.UpdateStatus();
    transfer.WaitForTransfer();
    EXPECT_EQ(transfer.GetResultCode(), Fw::HTTP_RESULT_IN_PROGRESS);
    EXPECT_TRUE(transfer.GetContent().empty());
    // The record is still there for its own transfer.
    Fw::Buffer* in = demo.PeekDemoCommand(Fw::DEMO_HTTP_RESULT);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->ReadLong(), 424242);
}

}  // namespace
