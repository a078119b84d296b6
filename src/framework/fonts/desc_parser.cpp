#include "framework/fonts/desc_parser.h"

#include "kolta/data_files.h"
#include "kolta/fw_helpers/string_helpers.h"
#include "platform/c_locale.h"

namespace Fw {
namespace {

constexpr wchar_t kApostrophe = L'\'';
constexpr wchar_t kQuote = L'"';

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }
bool IsSeparator(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L','; }
bool IsQuote(wchar_t c) { return c == kApostrophe || c == kQuote; }

// The file as code units: UTF-16 after a byte-order mark (FE FF: big-endian), else one
// unit per byte.
std::wstring DecodeDescriptor(const std::string& bytes) {
    std::wstring text;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 2 && byte(0) + byte(1) == 0x1FD) {
        const bool big_endian = byte(0) == 0xFE;
        text.reserve(bytes.size() / 2);
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned unit = big_endian ? (byte(i) << 8 | byte(i + 1)) : (byte(i + 1) << 8 | byte(i));
            text.push_back(static_cast<wchar_t>(unit));
        }
        return text;
    }
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) text.push_back(static_cast<wchar_t>(byte(i)));
    return text;
}

}  // namespace

ListDataElement::ListDataElement(const ListDataElement& other) : DataElement(true) {
    elements.reserve(other.elements.size());
    for (const DataElement* e : other.elements) elements.push_back(e->Clone());
}

ListDataElement& ListDataElement::operator=(const ListDataElement& other) {
    if (this == &other) return *this;
    Clear();
    for (const DataElement* e : other.elements) elements.push_back(e->Clone());
    return *this;
}

ListDataElement::~ListDataElement() { Clear(); }

void ListDataElement::Clear() {
    for (DataElement* e : elements) delete e;
    elements.clear();
}

DescParserW::~DescParserW() {
    for (auto& [name, value] : defines_) delete value;
}

bool DescParserW::ReadDescriptorFile(const std::string& path) {
    last_error_.clear();
    current_line_ = 0;
    const auto bytes = kolta::data_files().read(path);
    if (!bytes) return false;
    const bool ok = ReadCommands(DecodeDescriptor(*bytes));
    current_command_.clear();
    current_line_ = 0;
    return ok;
}

bool DescParserW::ReadCommands(const std::wstring& text) {
    int lines_read = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        bool at_line_start = true;
        bool single_quote = false;
        bool double_quote = false;
        bool held_backslash = false;
        bool comment = false;
        current_command_.clear();
        const auto append = [&](wchar_t c) {
            if (current_command_.empty()) current_line_ = lines_read + 1;
            current_command_.push_back(c);
        };
        for (; i < text.size(); ++i) {
            const wchar_t c = text[i];
            if (c == L'\r') continue;
            if (c == L'\n') ++lines_read;
            if (comment) {
                if (c == L'\n') {
                    comment = false;
                    at_line_start = true;
                }
                continue;
            }
            if (at_line_start) {
                if (IsBlank(c) || c == L'\n') continue;
                at_line_start = false;
                if (c == L'#') {
                    comment = true;
                    continue;
                }
            }
            if (held_backslash) {
                held_backslash = false;
                append(L'\\');
                if (c == L'\\' || IsQuote(c)) {
                    append(c);
                    continue;
                }
            }
            if (c == L'\n') {
                append(c);
                at_line_start = true;
                continue;
            }
            if (c == L'\\' && (single_quote || double_quote)) {
                held_backslash = true;
                continue;
            }
            if (c == kApostrophe && !double_quote) {
                single_quote = !single_quote;
            } else if (c == kQuote && !single_quote) {
                double_quote = !double_quote;
            } else if (c == L';' && !single_quote && !double_quote) {
                ++i;
                break;
            }
            append(c);
        }
        if (!current_command_.empty() && !ParseCommand(current_command_)) return false;
        current_command_.clear();
    }
    return true;
}

bool DescParserW::ParseCommand(const std::wstring& text) {
    ListDataElement list;
    if (!TokenizeToList(text, list, false, nullptr)) return false;
    if (list.elements.empty()) return true;
    if (list.elements.front()->is_list) return ReportError(L"Missing Command");
    return ExecuteCommand(list);
}

bool DescParserW::TokenizeToList(const std::wstring& text, ListDataElement& list,
                                 bool expect_list_end, int* position) {
    int local_position = 0;
    int& pos = position ? *position : local_position;
    bool single_quote = false;
    bool double_quote = false;
    bool escape = false;
    SingleDataElementW* current = nullptr;
    const auto append = [&](wchar_t c) {
        if (!current) {
            current = new SingleDataElementW();
            list.Append(current);
        }
        current->text.push_back(c);
    };
    while (pos >= 0 && static_cast<std::size_t>(pos) < text.size()) {
        const wchar_t c = text[static_cast<std::size_t>(pos)];
        ++pos;
        if (escape) {
            escape = false;
            append(c);
            continue;
        }
        if (c == L'\\') {
            escape = true;
            continue;
        }
        if (c == kApostrophe && !double_quote) {
            single_quote = !single_quote;
        } else if (c == kQuote && !single_quote) {
            double_quote = !double_quote;
        }
        if (single_quote || double_quote) {
            append(c);
        } else if (c == L')') {
            if (expect_list_end) return true;
            return ReportError(L"Unexpected List End");
        } else if (c == L'(') {
            if (current) return ReportError(L"Unexpected List Start");
            auto* nested = new ListDataElement();
            list.Append(nested);
            if (!TokenizeToList(text, *nested, true, &pos)) return false;
        } else if (IsSeparator(c)) {
            current = nullptr;
        } else {
            append(c);
        }
    }
    if (single_quote) return ReportError(L"Unterminated Single Quotes");
    if (double_quote) return ReportError(L"Unterminated Double Quotes");
    if (expect_list_end) return ReportError(L"Unterminated List");
    return true;
}

bool DescParserW::ReportError(const std::wstring& text) {
    last_error_ = text;
    return false;
}

DataElement* DescParserW::LookupDefine(const std::wstring& name) {
    const auto found = defines_.find(UpperCaseWide(name));
    return found == defines_.end() ? nullptr : found->second;
}

void DescParserW::SetDefine(const std::wstring& name, DataElement* value) {
    RemoveDefine(name);
    defines_[name] = value;
    ++defines_version_;
}

void DescParserW::RemoveDefine(const std::wstring& name) {
    const auto found = defines_.find(name);
    if (found == defines_.end()) return;
    delete found->second;
    defines_.erase(found);
    ++defines_version_;
}

std::wstring DescParserW::StripQuotes(const std::wstring& text) {
    if (text.empty() || !IsQuote(text[0])) return text;
    const wchar_t q = text[0];
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == q && (i == 0 || text[i - 1] != q)) continue;
        out.push_back(text[i]);
    }
    return out;
}

bool DescParserW::ResolveValues(const ListDataElement* source, ListDataElement* result) {
    result->Clear();
    for (const DataElement* element : source->elements) {
        if (element->is_list) {
            auto* nested = new ListDataElement();
            result->Append(nested);
            if (!ResolveValues(static_cast<const ListDataElement*>(element), nested)) return false;
            continue;
        }
        const std::wstring& text = static_cast<const SingleDataElementW*>(element)->text;
        if (text.empty()) continue;
        if (IsQuote(text[0])) {
            result->Append(new SingleDataElementW(StripQuotes(text)));
        } else if (IsLiteral(text)) {
            result->Append(new SingleDataElementW(text));
        } else {
            const auto found = defines_.find(UpperCaseWide(text));
            if (found == defines_.end()) {
                return ReportError(L"Unable to Dereference \"" + text + L"\"");
            }
            result->Append(found->second->Clone());
        }
    }
    return true;
}

std::wstring DescParserW::ElementToText(const DataElement* element) {
    if (!element->is_list) return static_cast<const SingleDataElementW*>(element)->text;
    std::wstring out = L"(";
    const auto& elements = static_cast<const ListDataElement*>(element)->elements;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) out += L", ";
        out += ElementToText(elements[i]);
    }
    return out + L")";
}

bool DescParserW::ElementToString(const DataElement* element, std::wstring* out) {
    out->clear();
    if (element->is_list) return false;
    const std::wstring& text = static_cast<const SingleDataElementW*>(element)->text;
    const DataElement* define = LookupDefine(text);
    if (!define) {
        *out = StripQuotes(text);
        return true;
    }
    if (define->is_list) return false;
    *out = StripQuotes(static_cast<const SingleDataElementW*>(define)->text);
    return true;
}

bool DescParserW::ElementToList(const DataElement* element, ListDataElement* out) {
    if (element->is_list) return ResolveValues(static_cast<const ListDataElement*>(element), out);
    const DataElement* define = LookupDefine(static_cast<const SingleDataElementW*>(element)->text);
    if (!define || !define->is_list) return false;
    *out = *static_cast<const ListDataElement*>(define);
    return true;
}

bool DescParserW::ElementTexts(const ListDataElement& list, std::vector<std::wstring>& out) {
    for (const DataElement* item : list.elements) {
        if (item->is_list) {
            out.clear();
            return false;
        }
        out.push_back(static_cast<const SingleDataElementW*>(item)->text);
    }
    return true;
}

bool DescParserW::ElementToStrings(const DataElement* element, std::vector<std::wstring>& out) {
    out.clear();
    if (element->is_list) {
        ListDataElement resolved;
        if (!ResolveValues(static_cast<const ListDataElement*>(element), &resolved)) return false;
        return ElementTexts(resolved, out);
    }
    const std::wstring& text = static_cast<const SingleDataElementW*>(element)->text;
    const DataElement* define = LookupDefine(text);
    if (!define) return ReportError(L"Unable to Dereference \"" + text + L"\"");
    if (!define->is_list) return false;
    return ElementTexts(*static_cast<const ListDataElement*>(define), out);
}

bool DescParserW::ElementToInts(const DataElement* element, std::vector<int>& out) {
    out.clear();
    std::vector<std::wstring> texts;
    if (!ElementToStrings(element, texts)) return false;
    for (const std::wstring& text : texts) {
        int value = 0;
        if (!WideTextToInt(text, value)) {
            out.clear();
            return false;
        }
        out.push_back(value);
    }
    return true;
}

bool DescParserW::ElementToDoubles(const DataElement* element, std::vector<double>& out) {
    out.clear();
    std::vector<std::wstring> texts;
    if (!ElementToStrings(element, texts)) return false;
    for (const std::wstring& text : texts) {
        double value = 0;
        if (!WideTextToDouble(text, value)) {
            out.clear();
            return false;
        }
        out.push_back(value);
    }
    return true;
}

bool IsLiteral(const std::wstring& text) {
    if (text.empty()) return false;
    const wchar_t c = text[0];
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || IsQuote(c);
}

bool WideTextToInt(const std::wstring& text, int& value) {
    value = 0;
    if (text.empty()) return false;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == L'-') {
        negative = true;
        i = 1;
    }
    bool hexadecimal = false;
    // Unsigned arithmetic: an over-long number wraps instead of overflowing.
    unsigned accumulated = 0;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (i == 1 && (c == L'x' || c == L'X') && accumulated == 0 && !hexadecimal) {
            hexadecimal = true;
            continue;
        }
        unsigned digit = 0;
        if (c >= L'0' && c <= L'9') {
            digit = static_cast<unsigned>(c - L'0');
        } else if (hexadecimal && c >= L'A' && c <= L'F') {
            digit = static_cast<unsigned>(c - L'A' + 10);
        } else if (hexadecimal && c >= L'a' && c <= L'f') {
            digit = static_cast<unsigned>(c - L'a' + 10);
        } else {
            return false;
        }
        accumulated = accumulated * (hexadecimal ? 16u : 10u) + digit;
    }
    value = static_cast<int>(negative ? 0u - accumulated : accumulated);
    return true;
}

bool WideTextToDouble(const std::wstring& text, double& value) {
    value = 0;
    std::string narrow;
    std::size_t i = 0;
    if (!text.empty() && text[0] == L'-') {
        narrow.push_back('-');
        i = 1;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= L'0' && c <= L'9') {
            digits = true;
        } else if (c == L'.' && !point) {
            point = true;
        } else {
            return false;
        }
        narrow.push_back(static_cast<char>(c));
    }
    if (!digits) return false;
    value = platform::strtod_c(narrow.c_str());
    return true;
}

std::wstring UpperCaseWide(const std::wstring& text) { return UpperW(text); }

}  // namespace Fw
