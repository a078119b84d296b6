#include "kolta/failures/call_stack.h"

#include <cxxabi.h>

#include <boost/stacktrace/safe_dump_to.hpp>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>

#include "kolta/type_and_value.h"
#include "platform/crash/own_symbols.h"

namespace kolta {

namespace {

// The text the walker makes, handed over under a lock; the walker may outlive the wait.
struct WalkJob {
    std::mutex lock;
    std::condition_variable done_signal;
    bool done = false;
    std::string text;
};

std::string address_text(std::uintptr_t address) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(address));
    return text;
}

std::string walk(const std::vector<std::uintptr_t>& frames, const SymbolSource& source,
                 const std::map<std::string, std::string>& aliases) {
    std::ostringstream out;
    out << "\nCallStack:\n\n";
    for (std::uintptr_t frame : frames) {
        if (frame == 0) continue;
        std::string name = own_function_name(frame);
        out << (name.empty() ? address_text(frame) : name) << "(";
        bool first = true;
        for (const SymbolRecord& parameter : source.parameters(frame)) {
            if (!parameter.is_parameter) continue;
            TypeAndValue value(source, parameter, static_cast<std::uintptr_t>(parameter.offset), &aliases);
            out << (first ? "" : ", ") << value.display();
            first = false;
            if (!value.values().empty()) out << " = " << value.values()[0];
            if (value.values().size() > 1) out << "(" << value.values()[1] << ")";
        }
        out << ");\n";
    }
    out << "\n";
    return out.str();
}

}  // namespace

std::string own_function_name(std::uintptr_t address) {
    platform::load_own_symbols();
    const platform::OwnSymbol symbol = platform::find_own_symbol(address);
    if (!symbol.name) return {};
    int status = 0;
    char* demangled = abi::__cxa_demangle(symbol.name, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : symbol.name;
    std::free(demangled);
    // The parameter list comes from the symbol source, not from the mangled signature:
    // cut at the "(" that matches the last ")" ("(anonymous namespace)" stays).
    const auto close = name.rfind(')');
    if (close == std::string::npos) return name;
    int depth = 0;
    for (std::size_t i = close + 1; i-- > 0;) {
        if (name[i] == ')') ++depth;
        if (name[i] == '(' && --depth == 0) {
            if (i > 0) name.erase(i);
            break;
        }
    }
    return name;
}

CallStack::CallStack() : source_(std::make_shared<SymbolSource>()) {
    void* captured[kMaxFrames];
    // Skip this constructor's own frame.
    const std::size_t count = boost::stacktrace::safe_dump_to(1, captured, sizeof captured);
    for (std::size_t i = 0; i < count && i < kMaxFrames; ++i) frames_.push_back(reinterpret_cast<std::uintptr_t>(captured[i]));
    type_aliases_ = {
        {"_STL::basic_string<char,_STL::char_traits<char>,_STL::allocator<char> >", "string"},
        {"kolta::math::Vector3<float>", "Vector3F"},
        {"kolta::math::Vector3<int>", "Vector3I"},
        {"kolta::math::Point3<float>", "Point3F"},
        {"kolta::math::Point3<int>", "Point3I"},
    };
}

CallStack::~CallStack() = default;

void CallStack::set_context(const void* const* frames, std::size_t count) {
    frames_.clear();
    for (std::size_t i = 0; i < count && i < kMaxFrames; ++i) frames_.push_back(reinterpret_cast<std::uintptr_t>(frames[i]));
}

void CallStack::set_symbol_source(std::shared_ptr<const SymbolSource> source) {
    if (source) source_ = std::move(source);
}

std::ostream& CallStack::write(std::ostream& out) {
    auto job = std::make_shared<WalkJob>();
    // The walker keeps its own copies: it may run on after a time-out.
    std::thread walker([job, frames = frames_, source = source_, aliases = type_aliases_] {
        std::string text = walk(frames, *source, aliases);
        std::lock_guard<std::mutex> guard(job->lock);
        job->text = std::move(text);
        job->done = true;
        job->done_signal.notify_all();
    });
    std::unique_lock<std::mutex> wait(job->lock);
    if (job->done_signal.wait_for(wait, std::chrono::milliseconds(timeout_ms_), [&] { return job->done; })) {
        out << job->text;
        wait.unlock();
        walker.join();
    } else {
        wait.unlock();
        // A thread cannot be stopped from outside; it finishes into its own job record.
        walker.detach();
        out << "\nCallStack - log timeout error ( " << timeout_ms_ << " ms )\n";
    }
    out.flush();
    return out;
}

}  // namespace kolta
