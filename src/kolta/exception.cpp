#include "kolta/exception.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <typeinfo>

#include <cxxabi.h>

#include <ostream>

namespace kolta {

namespace {

// Copies at most size - 1 characters and terminates; returns the characters copied.
int copy_text(char* buffer, int size, const char* text) {
    if (!buffer || size <= 0) return 0;
    int n = 0;
    if (text) {
        while (n < size - 1 && text[n]) {
            buffer[n] = text[n];
            ++n;
        }
    }
    buffer[n] = 0;
    return n;
}

std::string demangled_name(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && name) ? name : type.name();
    std::free(name);
    return out;
}

}  // namespace

int ErrorInfo::format(char* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    int written = 0;
    if (inner) written = inner->format(buffer, size);
    if (context && *context && written < size - 1) {
        int n = std::snprintf(buffer + written, size - written, " ('%s')", context);
        if (n > 0) written += (n < size - written) ? n : size - written - 1;
    }
    return written;
}

int TextualErrorInfo::format(char* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    int written = copy_text(buffer, size, text);
    return written + ErrorInfo::format(buffer + written, size - written);
}

SystemErrorInfo::SystemErrorInfo(int code, const char* context, const ErrorInfo* inner)
    : ErrorInfo(context, inner), code(code ? code : errno) {}

void SystemErrorInfo::refresh(int new_code) { code = new_code ? new_code : errno; }

int SystemErrorInfo::format(char* buffer, int size) const {
    if (!buffer || size <= 0) return 0;
    char text[512];
    const char* message = ::strerror_r(code, text, sizeof text);
    int written = copy_text(buffer, size, message);
    while (written > 0 && (buffer[written - 1] == '\r' || buffer[written - 1] == '\n')) {
        buffer[--written] = 0;
    }
    return written + ErrorInfo::format(buffer + written, size - written);
}

Exception::Exception() noexcept { message_[0] = 0; }

Exception::Exception(const char* message) noexcept { set_message(message); }

Exception::Exception(const std::string& message) noexcept { set_message(message.c_str()); }

Exception::Exception(const ErrorInfo& info) noexcept {
    message_[0] = 0;
    info.format(message_, message_size);
    message_[message_size - 1] = 0;
}

Exception::Exception(const Exception& other) noexcept : std::exception(other) {
    std::memcpy(message_, other.message_, message_size);
}

Exception& Exception::operator=(const Exception& other) noexcept {
    std::memcpy(message_, other.message_, message_size);
    return *this;
}

Exception::~Exception() = default;

void Exception::set_message(const char* text) noexcept { copy_text(message_, message_size, text); }

const char* Exception::what() const noexcept {
    if (message_[0] == 0) describe(message_);
    return message_;
}

void Exception::describe(char* buffer) const noexcept {
    try {
        copy_text(buffer, message_size, demangled_name(typeid(*this)).c_str());
    } catch (...) {
        copy_text(buffer, message_size, typeid(*this).name());
    }
}

std::string exception_type_name(const std::exception& e) { return demangled_name(typeid(e)); }

std::ostream& operator<<(std::ostream& out, const SystemErrorInfo& error) {
    char buffer[4096];
    error.format(buffer, sizeof buffer);
    return out << buffer;
}

std::string location_text(const SourceLocation& where) {
    std::string text;
    if (where.file && *where.file) {
        text += where.file;
        text += "(" + std::to_string(where.line) + ") : ";
    }
    if (where.function && *where.function) {
        text += where.function;
        text += " : ";
    }
    return text;
}

void throw_logic_error(const SourceLocation& where, const char* message) {
    throw_reported(where, std::logic_error(message ? message : ""));
}

void throw_domain_error(const SourceLocation& where, const char* message) {
    throw_reported(where, std::domain_error(message ? message : ""));
}

void throw_runtime_error(const SourceLocation& where, const char* message) {
    throw_reported(where, std::runtime_error(message ? message : ""));
}

void throw_exception(const char* message) { throw Exception(message); }

}  // namespace kolta
