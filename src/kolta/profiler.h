#pragma once
// Named profiler blocks. A ProfileBlock on the stack opens a node of the calling
// thread's tree (one node per distinct name under each parent) and closes it when it
// goes out of scope. The trees of every thread are written to "profile.log" on request.
//
// Names are compared by address: pass string literals, and the same literal from the
// same place always reaches the same node.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace kolta {

struct ProfileNode {
    std::vector<ProfileNode*> children;  // in order of first opening
    const char* name = nullptr;
    std::int64_t total = 0;             // ticks inside the node
    std::int64_t subtree_overhead = 0;  // filled by the report
    std::int64_t overhead = 0;          // ticks of the node's own opening and closing
    std::int64_t start = 0;             // tick count at the current opening; 0 when not running
    double percent = 0.0;               // filled by the report
    int count = 0;                      // openings since the last reset
    ProfileNode* return_to = nullptr;   // the node current when this one was last opened
};

struct ProfileThreadTree {
    ProfileNode* current = nullptr;
    ProfileNode root;  // never opened; the report names it "all"
    // Taken when a node is added and while the report or the reset walks the tree, so
    // that they never see a children list while it grows.
    std::mutex structure;
};

class ProfileBlock {
public:
    // at_root collects the block under the thread's root wherever it is called from.
    explicit ProfileBlock(const char* name, bool at_root = false);
    ~ProfileBlock() { stop(); }
    ProfileBlock(const ProfileBlock&) = delete;
    ProfileBlock& operator=(const ProfileBlock&) = delete;

    // Closes the block (once); returns the ticks spent closing.
    std::int64_t stop();

private:
    ProfileNode* node_ = nullptr;
    ProfileThreadTree* tree_ = nullptr;
};

// Writes the report of every thread's tree to "profile.log" in the current folder,
// leaving out nodes whose share is below threshold percent (and their children).
void profile_report(float threshold);
// The report's text, with the same effect on the trees as profile_report.
std::string profile_report_text(float threshold);
// Zeroes every tree's counters; running blocks go on counting from now.
void profile_reset();

}  // namespace kolta
