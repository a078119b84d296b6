#pragma once
// The call-stack writer: the frames of the calling thread (or of given frame addresses),
// each named by its function and followed by its parameters with their typed values
// where the symbol source knows them. Naming runs on a thread of its own with a time
// limit, so that a damaged stack cannot hang the caller.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kolta {

class SymbolSource;

class CallStack {
public:
    static constexpr int kTimeoutMs = 5000;
    static constexpr std::size_t kMaxFrames = 512;

    // Captures the calling thread's frames; fills the short type names.
    CallStack();
    ~CallStack();
    CallStack(const CallStack&) = delete;
    CallStack& operator=(const CallStack&) = delete;

    // Starts the walk from these frame addresses instead of the capturing thread's.
    void set_context(const void* const* frames, std::size_t count);
    // The source of function parameters and types (default: names only).
    void set_symbol_source(std::shared_ptr<const SymbolSource> source);
    void set_timeout_ms(int timeout) { timeout_ms_ = timeout; }
    const std::map<std::string, std::string>& type_aliases() const { return type_aliases_; }

    std::ostream& write(std::ostream& out);

private:
    std::vector<std::uintptr_t> frames_;
    std::map<std::string, std::string> type_aliases_;
    std::shared_ptr<const SymbolSource> source_;
    int timeout_ms_ = kTimeoutMs;
};

// The demangled name of the executable's function holding the address; empty when none.
std::string own_function_name(std::uintptr_t address);

}  // namespace kolta
