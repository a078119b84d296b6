#pragma once
// Values for the "%name%" placeholders of one user-visible text. Placeholders include
// both "%" signs and are applied in the order of their character codes; setting one
// again replaces its value.
#include <map>
#include <string>

namespace kolta {

class TextParams {
public:
    void set(const wchar_t* placeholder, const wchar_t* value);
    void set(const wchar_t* placeholder, const std::wstring& value);
    void set(const std::wstring& placeholder, const wchar_t* value);
    void set(const std::wstring& placeholder, const std::wstring& value);
    // Six significant digits, as a wide stream writes a float by default.
    void set(const wchar_t* placeholder, float value);
    void set(const std::wstring& placeholder, float value);
    void set(const wchar_t* placeholder, int value);
    void set(const std::wstring& placeholder, int value);
    void set(const wchar_t* placeholder, unsigned int value);
    void set(const std::wstring& placeholder, unsigned int value);

    // Replaces every occurrence of every placeholder. A value that holds a placeholder
    // coming later in the order is substituted in turn; one holding its own
    // placeholder is not (the search goes on after the inserted value).
    void apply(std::wstring& text) const;
    void clear() { values_.clear(); }

private:
    std::map<std::wstring, std::wstring> values_;
};

// The same for narrow texts of skins and dialogs.
class StringParams {
public:
    void set(const char* placeholder, const char* value);
    void set(const char* placeholder, const std::string& value);
    void apply(std::string& text) const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace kolta
