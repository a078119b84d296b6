#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The lock's name in this run, apart from any other run's (taken before any process starts).
const std::string kLockName = "LockTestMutex" + std::to_string(::getpid());
const std::string& lock_name() { return kLockName; }

// What a process said of its acquire: held, refused (another holder) or taken without a
// lock file, and the lock file's path.
struct Said {
    std::string outcome;
    std::string path;
};

// A process that takes the lock as a given user in a given environment and tells the test
// what came of it; it holds what it took until the test lets it go.
class LockProcess {
public:
    LockProcess(uid_t uid, gid_t gid, const std::function<void()>& environment) {
        int report[2], release[2];
        if (::pipe(report) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(report[0]);
            ::close(release[1]);
            if (::getuid() != uid &&
                (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 || ::setresuid(uid, uid, uid) != 0))
                ::_exit(2);
            environment();
            platform::InstanceLock lock;
            const bool taken = lock.acquire(lock_name());
            const std::string line = std::string(!taken ? "refused" : lock.held() ? "held" : "unlocked") + " " +
                                     lock.path() + "\n";
            if (::write(report[1], line.data(), line.size()) < 0) ::_exit(3);
            char byte;
            while (::read(release[0], &byte, 1) < 0 && errno == EINTR) {
            }
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(release[0]);
        report_ = report[0];
        release_ = release[1];
    }
    ~LockProcess() { end(); }
    LockProcess(const LockProcess&) = delete;
    LockProcess& operator=(const LockProcess&) = delete;

    Said said() {
        std::string line;
        char c;
        while (report_ >= 0 && ::read(report_, &c, 1) == 1 && c != '\n') line += c;
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) return {line, {}};
        return {line.substr(0, blank), line.substr(blank + 1)};
    }
    // Lets the process end as it would; kill: without a word, as a crash or a kill ends it.
    void end(bool kill = false) {
        if (pid_ <= 0) return;
        if (kill) ::kill(pid_, SIGKILL);
        ::close(release_);
        ::close(report_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int report_ = -1, release_ = -1;
};

// The folder a path lies in, and whether that folder is the user's alone.
bool folder_of_user(const std::string& path, uid_t uid) {
    struct stat st;
    return ::lstat(fs::path(path).parent_path().c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid &&
           (st.st_mode & 077) == 0;
}

// A lock left by a process that is gone (killed, crashed) is the next start's at once.
TEST(InstanceLockTest, ALockOfAProcessThatIsGoneIsTakenOver) {
    const auto same_user = [] {};
    LockProcess first(::getuid(), ::getgid(), same_user);
    ASSERT_EQ(first.said().outcome, "held");
    {
        LockProcess second(::getuid(), ::getgid(), same_user);
        EXPECT_EQ(second.said().outcome, "refused") << "one holder at a time";
    }
    first.end(true);
    LockProcess next(::getuid(), ::getgid(), same_user);
    EXPECT_EQ(next.said().outcome, "held");
}

// Two users of one machine, made for the test (it needs root, as CI runs it), with a shared
// temporary folder of their own (sticky and open to all, as /tmp is).
class TwoUsers : public ::testing::Test {
protected:
    struct User {
        std::string name;
        uid_t uid = 0;
        gid_t gid = 0;
        std::string home;
    };

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "making users needs root";
        if (::access("/usr/sbin/useradd", X_OK) != 0) GTEST_SKIP() << "no useradd";
        char pattern[] = "/tmp/vd_lock_XXXXXX";
        if (!::mkdtemp(pattern)) GTEST_SKIP() << "no temporary folder";
        shared_ = pattern;
        ::chmod(shared_.c_str(), 01777);
        for (const char* tag : {"a", "b"}) {
            User user;
            user.name = "vdlock" + std::to_string(::getpid() % 100000) + tag;
            user.home = shared_ + "/home-" + tag;
            const std::string add = "/usr/sbin/useradd --system --no-create-home --home-dir " + user.home +
                                    " --shell /usr/sbin/nologin " + user.name + " >/dev/null 2>&1";
            if (std::system(add.c_str()) != 0) GTEST_SKIP() << "useradd " << user.name << " failed";
            made_.push_back(user.name);
            const passwd* entry = ::getpwnam(user.name.c_str());
            if (!entry) GTEST_SKIP() << "no entry for " << user.name;
            user.uid = entry->pw_uid;
            user.gid = entry->pw_gid;
            fs::create_directories(user.home);
            if (::chown(user.home.c_str(), user.uid, user.gid) != 0)
                GTEST_SKIP() << "cannot give " << user.home << " to " << user.name;
            ::chmod(user.home.c_str(), 0700);
            users_.push_back(user);
        }
    }
    void TearDown() override {
        for (const std::string& name : made_) {
            const std::string remove = "/usr/sbin/userdel " + name + " >/dev/null 2>&1";
            if (std::system(remove.c_str()) != 0) ADD_FAILURE() << "userdel " << name << " failed";
        }
        std::error_code ignored;
        if (!shared_.empty()) fs::remove_all(shared_, ignored);
    }

    // The user's start in the shared temporary folder; runtime: his XDG_RUNTIME_DIR, none
    // when empty (su, sudo -u, ssh without a session); home_variable: HOME set to his home
    // (some service starts leave it out).
    LockProcess start(const User& user, const std::string& runtime = {}, bool home_variable = true) {
        const std::string shared = shared_, home = user.home;
        return LockProcess(user.uid, user.gid, [=] {
            if (runtime.empty()) ::unsetenv("XDG_RUNTIME_DIR");
            else ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            ::setenv("TMPDIR", shared.c_str(), 1);
            if (home_variable) ::setenv("HOME", home.c_str(), 1);
            else ::unsetenv("HOME");
            ::unsetenv("XDG_STATE_HOME");
        });
    }
    // A folder of the user's own, as his own process would make it.
    void make_as(const User& user, const std::string& folder, mode_t mode) {
        fs::create_directories(folder);
        ASSERT_EQ(::chown(folder.c_str(), user.uid, user.gid), 0) << folder;
        ::chmod(folder.c_str(), mode);
    }

    std::string shared_;
    std::vector<std::string> made_;
    std::vector<User> users_;
};

// Without a runtime folder each user has a lock of his own: one user's game, running or
// gone, never refuses another's; each user still runs one at a time.
TEST_F(TwoUsers, EachUserWithoutARuntimeFolderHasALockOfHisOwn) {
    const User& a = users_[0];
    const User& b = users_[1];
    {
        LockProcess first = start(a);
        const Said held = first.said();
        ASSERT_EQ(held.outcome, "held");
        EXPECT_TRUE(folder_of_user(held.path, a.uid)) << held.path;
        LockProcess other = start(b);
        const Said other_said = other.said();
        EXPECT_EQ(other_said.outcome, "held") << "the other user is not locked out: " << other_said.path;
        EXPECT_TRUE(folder_of_user(other_said.path, b.uid)) << other_said.path;
        LockProcess again = start(a);
        EXPECT_EQ(again.said().outcome, "refused") << "the same user's second start";
    }
    // Both gone, their files stay: each user's next start takes his own again.
    for (const User* user : {&b, &a}) {
        LockProcess next = start(*user);
        EXPECT_EQ(next.said().outcome, "held") << user->name;
    }
}

// What another user made where a user's lock would go (a folder named by that user's id, a
// link of that name, a runtime folder named to him) is passed over: he still starts, and
// his lock lies in a folder of his own.
TEST_F(TwoUsers, WhatAnotherUserMadeIsPassedOver) {
    const User& a = users_[0];
    const User& b = users_[1];
    const std::string b_folder = shared_ + "/" + lock_name() + "-" + std::to_string(b.uid);
    const std::string a_runtime = shared_ + "/run-a";
    make_as(a, a_runtime, 0700);
    // a holds the lock in his runtime folder meanwhile.
    LockProcess holder = start(a, a_runtime);
    const Said held = holder.said();
    ASSERT_EQ(held.outcome, "held");
    ASSERT_EQ(fs::path(held.path).parent_path(), fs::path(a_runtime));

    struct Case {
        const char* what;
        std::function<void()> make;
        std::string runtime;
    };
    const std::vector<Case> cases = {
        {"a's folder open to all, named by b's id", [&] { make_as(a, b_folder, 0777); }, {}},
        {"a's link named by b's id, to a's runtime folder", [&] { fs::create_symlink(a_runtime, b_folder); }, {}},
        {"a's runtime folder as b's XDG_RUNTIME_DIR (su without a login)", [] {}, a_runtime},
    };
    for (const Case& c : cases) {
        std::error_code ignored;
        fs::remove_all(b_folder, ignored);
        c.make();
        LockProcess start_b = start(b, c.runtime);
        const Said said = start_b.said();
        EXPECT_EQ(said.outcome, "held") << c.what << ": " << said.path;
        EXPECT_TRUE(folder_of_user(said.path, b.uid)) << c.what << ": " << said.path;
    }
}

// Without a runtime folder a user's lock has one place whatever the shared temporary folder
// holds: another user who makes the name the user's folder there would have, and takes it
// away again, between two of his starts never lets the second run beside the first.
TEST_F(TwoUsers, WhatAnotherUserMakesAndTakesAwayNeverMovesTheLock) {
    const User& a = users_[0];
    const User& b = users_[1];
    const std::string b_folder = shared_ + "/" + lock_name() + "-" + std::to_string(b.uid);
    for (const bool made_first : {true, false}) {
        std::error_code ignored;
        fs::remove_all(b_folder, ignored);
        if (made_first) make_as(a, b_folder, 0700);
        LockProcess first = start(b);
        const Said held = first.said();
        ASSERT_EQ(held.outcome, "held") << "made first: " << made_first;
        EXPECT_TRUE(folder_of_user(held.path, b.uid)) << held.path;
        // The name flipped between starts, as another user may do at any time.
        for (int flip = 0; flip < 4; ++flip) {
            fs::remove_all(b_folder, ignored);
            if ((flip % 2 == 0) != made_first) make_as(a, b_folder, 0700);
            LockProcess second = start(b);
            const Said said = second.said();
            EXPECT_EQ(said.outcome, "refused")
                << "made first: " << made_first << ", flip " << flip << ": the second start locked " << said.path
                << " beside " << held.path;
        }
    }
}

// Without HOME the lock still lies in the user's own home (his account's), never in the
// shared temporary folder.
TEST_F(TwoUsers, WithoutTheHomeVariableTheLockLiesInTheAccountsHome) {
    const User& b = users_[1];
    LockProcess first = start(b, {}, false);
    const Said held = first.said();
    ASSERT_EQ(held.outcome, "held");
    EXPECT_EQ(held.path.rfind(b.home + "/", 0), 0u) << held.path;
    LockProcess second = start(b, {}, false);
    EXPECT_EQ(second.said().outcome, "refused");
}

}  // namespace
