#pragma once
// The studio's exception family. A kolta::Exception keeps its whole message in a fixed
// buffer, so building, copying and throwing it never allocates. Before anything is
// thrown it is reported with its source location (report_failure, on the "exception"
// log channel).
#include <exception>
#include <iosfwd>
#include <string>

namespace kolta {

// A description of what failed; descriptions wrap each other from the innermost
// (what went wrong) outwards (which object it concerned). The chain is not owned.
class ErrorInfo {
public:
    explicit ErrorInfo(const char* context = nullptr, const ErrorInfo* inner = nullptr)
        : context(context), inner(inner) {}
    virtual ~ErrorInfo() = default;
    ErrorInfo(const ErrorInfo&) = default;
    ErrorInfo& operator=(const ErrorInfo&) = default;

    // Writes the description into buffer (size chars including the zero); returns the
    // characters written.
    virtual int format(char* buffer, int size) const;

    const char* context;
    const ErrorInfo* inner;
};

class TextualErrorInfo : public ErrorInfo {
public:
    explicit TextualErrorInfo(const char* text, const char* context = nullptr,
                              const ErrorInfo* inner = nullptr)
        : ErrorInfo(context, inner), text(text) {}
    int format(char* buffer, int size) const override;

    const char* text;
};

// A system error code; code 0 takes the calling thread's last error (errno).
class SystemErrorInfo : public ErrorInfo {
public:
    explicit SystemErrorInfo(int code = 0, const char* context = nullptr,
                             const ErrorInfo* inner = nullptr);
    // Takes code, or the last error when code is 0.
    void refresh(int code = 0);
    int format(char* buffer, int size) const override;

    int code;
};

// Writes the system's text of the error (formatted into a 4096-char buffer first).
std::ostream& operator<<(std::ostream& out, const SystemErrorInfo& error);

class Exception : public std::exception {
public:
    static constexpr int message_size = 2048;

    Exception() noexcept;
    explicit Exception(const char* message) noexcept;
    explicit Exception(const std::string& message) noexcept;
    explicit Exception(const ErrorInfo& info) noexcept;
    Exception(const Exception& other) noexcept;
    Exception& operator=(const Exception& other) noexcept;
    ~Exception() override;

    // The message; the run-time type name when the message is empty.
    const char* what() const noexcept override;
    // Writes the fallback text (the run-time type name) into a buffer of message_size.
    virtual void describe(char* buffer) const noexcept;

protected:
    void set_message(const char* text) noexcept;

private:
    mutable char message_[message_size];
};

struct SourceLocation {
    const char* file = nullptr;
    int line = 0;
    const char* function = nullptr;
};

// The location text of a failure report: "file(line) : function : ".
std::string location_text(const SourceLocation& where);

// The run-time type name of e ("kolta::io::Failure").
std::string exception_type_name(const std::exception& e);

// Writes the failure report of e on the "exception" channel; the caller throws.
void report_failure(const SourceLocation& where, const std::exception& e);
// The report for a thrown value that is not a std::exception.
void report_failure_unknown(const SourceLocation& where);

// Last-resort error box: shows message and caption with the tail of the log file and
// details, and returns the choice: 1 Cancel or Abort, 2 Retry, 4 Ignore, 0 otherwise.
// buttons: 3 Retry and Cancel, 7 Abort, Retry and Ignore, anything else OK. Never
// throws. Without a display the box's text goes to the log.
int report_error(const char* message, const char* caption, int buttons = 0, void* owner = nullptr,
                 const char* details = nullptr);
// The same with the what of e as the message and its type name as the caption.
int report_error(const std::exception& e, int buttons = 0, void* owner = nullptr,
                 const char* details = nullptr);
// The text of the error box: the message, the last lines of the log file, the details.
std::string error_box_text(const char* message, const char* details);
// The last lines of a text file as the error box lists them (at most nine).
std::string recent_log_lines(const std::string& path);

[[noreturn]] void throw_logic_error(const SourceLocation& where, const char* message);
[[noreturn]] void throw_domain_error(const SourceLocation& where, const char* message);
[[noreturn]] void throw_runtime_error(const SourceLocation& where, const char* message);
// Throws a kolta::Exception with the message at once, without a report.
[[noreturn]] void throw_exception(const char* message);

// Reports e at the call site and throws it.
template <class E>
[[noreturn]] void throw_reported(const SourceLocation& where, const E& e) {
    report_failure(where, e);
    throw e;
}

}  // namespace kolta

// The source location of the code that uses it.
#define KOLTA_HERE (::kolta::SourceLocation{__FILE__, __LINE__, __PRETTY_FUNCTION__})
