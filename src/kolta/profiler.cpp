#include "kolta/profiler.h"

#include <cstdarg>
#include <cstdio>

#include "kolta/file.h"
#include "kolta/log_folder.h"
#include "kolta/process_clock.h"

namespace kolta {
namespace {

std::int64_t profile_time() { return Fw::ProcessClock::profiler_time(); }

struct Registry {
    std::mutex lock;
    std::vector<ProfileThreadTree*> trees;  // in order of creation; never freed
};

Registry& registry() {
    static auto* instance = new Registry;
    return *instance;
}

thread_local ProfileThreadTree* t_tree = nullptr;
// What a block's two readings of the clock take on this thread (below).
thread_local std::int64_t t_block_cost = 0;

// A block reads the clock once as it opens and once as it closes, the readings being most
// of its cost: what a pair of them takes, measured once a thread as its tree is made, is
// counted as the profiler's own time. A clock paused at the time (the tests' scripted
// time) makes it zero.
std::int64_t measure_block_cost() {
    constexpr int pairs = 16;
    volatile std::int64_t sink = 0;
    const std::int64_t t0 = profile_time();
    for (int i = 0; i < pairs; ++i) sink = sink + profile_time() - profile_time();
    return (profile_time() - t0) / pairs;
}

ProfileThreadTree* thread_tree() {
    if (!t_tree) {
        t_block_cost = measure_block_cost();
        auto* tree = new ProfileThreadTree;
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.lock);
        r.trees.push_back(tree);
        t_tree = tree;
    }
    return t_tree;
}

// Brings running nodes up to date, so that a report counts them up to now and their
// measurement restarts (nothing is counted twice).
void update_running(ProfileNode& node, std::int64_t now) {
    for (ProfileNode* child : node.children) {
        if (child->start > 0) {
            child->total += now - child->start;
            child->start = now;
        }
        update_running(*child, now);
    }
}

std::int64_t subtract_overhead(ProfileNode& node) {
    std::int64_t sub = node.overhead;
    for (ProfileNode* child : node.children) sub += subtract_overhead(*child);
    node.subtree_overhead = sub;
    node.total = node.total > sub ? node.total - sub : 0;
    return sub;
}

void set_percent(ProfileNode& node, std::int64_t all) {
    for (ProfileNode* child : node.children) {
        child->percent = all != 0 ? static_cast<double>(child->total) * 100.0 / static_cast<double>(all) : 0.0;
        set_percent(*child, all);
    }
}

double seconds(std::int64_t ticks) { return static_cast<double>(Fw::ProcessClock::ticks_to_ms(ticks)) / 1000.0; }

void append_format(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append_format(std::string& out, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (n > 0) out.append(buffer, static_cast<std::size_t>(n) < sizeof buffer ? static_cast<std::size_t>(n) : sizeof buffer - 1);
}

void write_node(std::string& out, const ProfileNode& node, const std::string& indent, const char* name,
                float threshold) {
    if (threshold > node.percent) return;
    out += indent;
    out += name ? name : "";
    out += ": ";
    const double time = seconds(node.total);
    if (node.children.empty()) {
        append_format(out, "%0.2f%%. time: %0.2f", node.percent, time);
    } else {
        double children_time = 0.0;
        for (const ProfileNode* child : node.children) children_time += seconds(child->total);
        const double share = time != 0.0 ? children_time / time * 100.0 : 0.0;
        append_format(out, "%0.2f%%[%0.2f]. time: %0.2f", node.percent, share, time);
    }
    if (node.count >= 1) {
        append_format(out, ". n: %d. average: %0.2f", node.count, time * 1000.0 / node.count);
    }
    out += '\n';
    const std::string deeper = indent + "  ";
    for (const ProfileNode* child : node.children) write_node(out, *child, deeper, child->name, threshold);
}

void report_tree(std::string& out, ProfileThreadTree& tree, float threshold) {
    std::lock_guard<std::mutex> guard(tree.structure);
    ProfileNode& root = tree.root;
    root.total = 0;
    update_running(root, profile_time());
    for (const ProfileNode* child : root.children) root.total += child->total;

    std::int64_t children_overhead = 0;
    for (ProfileNode* child : root.children) children_overhead += subtract_overhead(*child);
    root.subtree_overhead = children_overhead;
    root.total = root.total > children_overhead ? root.total - children_overhead : 0;

    root.percent = root.total != 0 ? 100.0 : 0.0;
    set_percent(root, root.total);

    out += "Time lost on profile: ";
    append_format(out, "%g", seconds(root.subtree_overhead));
    out += '\n';
    write_node(out, root, "", "all", threshold);
}

void reset_node(ProfileNode& node, std::int64_t now) {
    node.total = 0;
    node.subtree_overhead = 0;
    node.overhead = 0;
    node.percent = 0.0;
    node.count = 0;
    if (node.start > 0) {
        node.count = 1;
        node.start = now;
    }
    for (ProfileNode* child : node.children) reset_node(*child, now);
}

}  // namespace

ProfileBlock::ProfileBlock(const char* name, bool at_root) {
    ProfileThreadTree* tree = thread_tree();
    ProfileNode* parent = (tree->current && !at_root) ? tree->current : &tree->root;
    ProfileNode* node = nullptr;
    for (ProfileNode* child : parent->children) {
        if (child->name == name) {
            node = child;
            break;
        }
    }
    if (!node) {
        node = new ProfileNode;  // never freed while the process runs
        node->name = name;
        std::lock_guard<std::mutex> guard(tree->structure);
        parent->children.push_back(node);
    }
    node->return_to = tree->current;
    tree->current = node;
    node->count += 1;
    node->overhead += t_block_cost;
    node_ = node;
    tree_ = tree;
    // One reading of the clock as the opening ends and one as the closing starts: the
    // blocks sit in every update and draw, four readings cost twice as much.
    node->start = profile_time();
}

std::int64_t ProfileBlock::stop() {
    if (!node_) return 0;
    const std::int64_t t1 = profile_time();
    ProfileNode* node = node_;
    node_ = nullptr;
    tree_->current = node->return_to;
    if (node->start > 0) {
        node->total += t1 - node->start;
        node->start = 0;
    }
    // The closing's share of the two readings.
    return t_block_cost / 2;
}

namespace {
// Called with the profiler lock held.
std::string build_report(Registry& r, float threshold) {
    std::string out;
    for (ProfileThreadTree* tree : r.trees) report_tree(out, *tree, threshold);
    return out;
}
}  // namespace

std::string profile_report_text(float threshold) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    return build_report(r, threshold);
}

void profile_report(float threshold) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    const std::string path = log_file_path("profile.log");
    File file;
    if (path.empty() || !file.open(path, mode::out | mode::trunc | mode::binary)) return;
    const std::string text = build_report(r, threshold);
    file.write(text.data(), static_cast<int>(text.size()));
    file.close();
}

void profile_reset() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    const std::int64_t now = profile_time();
    for (ProfileThreadTree* tree : r.trees) {
        std::lock_guard<std::mutex> tree_guard(tree->structure);
        reset_node(tree->root, now);
    }
}

}  // namespace kolta
