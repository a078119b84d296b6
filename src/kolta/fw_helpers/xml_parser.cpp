#include "kolta/fw_helpers/xml_parser.h"

#include "kolta/data_files.h"
#include "kolta/fw_helpers/string_helpers.h"

namespace Fw {

namespace {

// The blank test of the reader. Only the ASCII blanks count: bytes such as 0x85 and
// 0xA0 of a windows-1251 text read byte for byte are letters of that text.
bool is_blank(wchar_t c) {
    return c == L' ' || (c >= 9 && c <= 13);
}

bool ends_with(const std::wstring& text, const wchar_t* tail) {
    const std::wstring t(tail);
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

}  // namespace

XMLParser::XMLParser() = default;
XMLParser::~XMLParser() = default;

bool XMLParser::Open(const std::string& file_name) {
    std::optional<std::string> bytes;
    if (!file_name.empty()) {
        try {
            bytes = kolta::data_files().read(file_name);
        } catch (...) {
            bytes.reset();
        }
    }
    if (!bytes) {
        open_ = false;
        bytes_.clear();
        position_ = 0;
        line_number_ = 0;
        failed_ = true;
        error_text_ = L"Unable to open file " + Widen(file_name);
        return false;
    }
    return OpenBytes(*bytes, file_name);
}

bool XMLParser::OpenBytes(const std::string& bytes, const std::string& file_name) {
    bytes_ = bytes;
    position_ = 0;
    open_ = true;
    decoder_ = Decoder::OneByte;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes_[i]); };
    if (bytes_.size() >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) ||
                               (byte(0) == 0xFE && byte(1) == 0xFF))) {
        decoder_ = Decoder::Utf16;
    }
    if (decoder_ == Decoder::OneByte && bytes_.size() >= 3 && byte(0) == 0xEF &&
        byte(1) == 0xBB && byte(2) == 0xBF) {
        decoder_ = Decoder::Utf8;
    }
    // The file is read in text mode: a carriage return before a line feed is dropped.
    if (decoder_ != Decoder::Utf16 && bytes_.find('\r') != std::string::npos) {
        std::string text;
        text.reserve(bytes_.size());
        for (std::size_t i = 0; i < bytes_.size(); ++i) {
            if (bytes_[i] == '\r' && i + 1 < bytes_.size() && bytes_[i + 1] == '\n') continue;
            text.push_back(bytes_[i]);
        }
        bytes_.swap(text);
    }
    file_name_ = file_name;
    section_.clear();
    pushed_back_.clear();
    line_number_ = 1;
    failed_ = false;
    error_text_.clear();
    first_character_ = true;
    byte_swapped_ = false;
    decoder_error_ = false;
    return true;
}

void XMLParser::error(const wchar_t* text) {
    failed_ = true;
    error_text_ = text;
}

void XMLParser::error(const std::wstring& text) {
    failed_ = true;
    error_text_ = text;
}

bool XMLParser::read_byte(unsigned char& b) {
    if (position_ >= bytes_.size()) return false;
    b = static_cast<unsigned char>(bytes_[position_++]);
    return true;
}

bool XMLParser::decode_utf8(wchar_t& c) {
    for (;;) {
        unsigned char lead;
        if (!read_byte(lead)) return false;
        if (lead < 0x80) {
            c = lead;
            return true;
        }
        if ((lead & 0xC0) != 0xC0) {
            decoder_error_ = true;
            return false;
        }
        int count;
        unsigned long value;
        if ((lead & 0xE0) == 0xC0) {
            count = 1;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            count = 2;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            count = 3;
            value = lead & 0x07;
        } else if ((lead & 0xFC) == 0xF8) {
            count = 4;
            value = lead & 0x03;
        } else {
            decoder_error_ = true;
            return false;
        }
        if (lead == 0xC0 || lead == 0xC1) {
            decoder_error_ = true;
            return false;
        }
        for (int i = 0; i < count; ++i) {
            unsigned char next;
            if (!read_byte(next) || (next & 0xC0) != 0x80) {
                decoder_error_ = true;
                return false;
            }
            if (i == 0 && ((lead == 0xE0 && next < 0xA0) || (lead == 0xF0 && next < 0x90) ||
                           (lead == 0xF8 && next < 0x88))) {
                decoder_error_ = true;
                return false;
            }
            value = (value << 6) | (next & 0x3F);
        }
        if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF) {
            decoder_error_ = true;
            return false;
        }
        if (value == 0xFEFF && first_character_) {
            first_character_ = false;
            continue;
        }
        c = static_cast<wchar_t>(value & 0xFFFF);
        return true;
    }
}

bool XMLParser::decode_utf16(wchar_t& c) {
    const auto unit = [&](unsigned& u) {
        unsigned char lo, hi;
        if (!read_byte(lo) || !read_byte(hi)) return false;
        u = static_cast<unsigned>(lo) | (static_cast<unsigned>(hi) << 8);
        if (byte_swapped_) u = ((u & 0xFF) << 8) | (u >> 8);
        return true;
    };
    unsigned first;
    if (!unit(first)) return false;
    if (first_character_) {
        first_character_ = false;
        if (first == 0xFEFF || first == 0xFFFE) {
            byte_swapped_ = first == 0xFFFE;
            if (!unit(first)) return false;
        }
    }
    if ((first & 0xD800) == 0xD800) {
        unsigned second;
        if (!unit(second) || (second & 0xDC00) != 0xDC00) return false;
        c = static_cast<wchar_t>(((first << 10) | (second & 0x23FF)) & 0xFFFF);
        return true;
    }
    c = static_cast<wchar_t>(first);
    return true;
}

bool XMLParser::decode(wchar_t& c) {
    switch (decoder_) {
    case Decoder::OneByte: {
        unsigned char b;
        if (!read_byte(b)) return false;
        c = b;
        return true;
    }
    case Decoder::Utf8:
        return decode_utf8(c);
    case Decoder::Utf16:
        return decode_utf16(c);
    }
    return false;
}

bool XMLParser::next_char(wchar_t& c) {
    if (!pushed_back_.empty()) {
        c = pushed_back_.back();
        pushed_back_.pop_back();
    } else if (!open_ || !decode(c)) {
        return false;
    }
    if (c == L'\n') ++line_number_;
    return true;
}

bool XMLParser::ReadNext(XMLItem& item) {
    for (;;) {
        item.kind = XMLItem::None;
        item.section = section_;
        item.value.clear();
        item.instruction.clear();
        item.attributes.clear();

        bool in_quote = false;
        bool got_end_quote = false;
        bool blank_seen = false;
        bool doing_attribute = false;
        bool doing_attribute_value = false;
        std::wstring attribute_name;
        std::wstring attribute_value;
        std::wstring last_attribute_name;

        const auto store_attribute = [&](const std::wstring& name, const std::wstring& value) {
            item.attributes[DecodeEntities(name)] = DecodeEntities(value);
        };

        bool ended = false;
        while (!ended) {
            wchar_t c;
            if (!next_char(c)) {
                if (decoder_error_) error(L"Illegal Character");
                if (item.kind != XMLItem::None) error(L"Unexpected End of File");
                return false;
            }

            if (item.kind == XMLItem::Comment) {
                item.instruction.push_back(c);
                if (c == L'>' && ends_with(item.instruction, L"-->")) {
                    item.instruction.resize(item.instruction.size() - 3);
                    ended = true;
                }
                continue;
            }
            if (item.kind == XMLItem::Instruction) {
                std::wstring& target =
                    item.instruction.empty() && !is_blank(c) ? item.value : item.instruction;
                target.push_back(c);
                if (c == L'>' && ends_with(target, L"?>")) {
                    target.resize(target.size() - 2);
                    ended = true;
                }
                continue;
            }

            bool keep = false;
            if (c == L'"') {
                in_quote = !in_quote;
                if (!in_quote) got_end_quote = true;
                keep = item.kind == XMLItem::None || item.kind == XMLItem::Text;
            } else if (in_quote) {
                keep = true;
            } else if (c == L'<') {
                if (item.kind == XMLItem::Text) {
                    pushed_back_.push_back(c);
                    ended = true;
                } else if (item.kind == XMLItem::None) {
                    item.kind = XMLItem::StartTag;
                } else {
                    error(L"Unexpected '<'");
                    return false;
                }
            } else if (c == L'>') {
                if (item.kind == XMLItem::StartTag) {
                    bool empty_element = false;
                    if (attribute_name == L"/") {
                        empty_element = true;
                    } else {
                        if (!attribute_name.empty()) {
                            store_attribute(attribute_name, attribute_value);
                            last_attribute_name = DecodeEntities(attribute_name);
                            attribute_name.clear();
                            attribute_value.clear();
                        }
                        if (!last_attribute_name.empty()) {
                            std::wstring& stored = item.attributes[last_attribute_name];
                            if (!stored.empty() && stored.back() == L'/') {
                                stored.pop_back();
                                empty_element = true;
                            }
                        } else if (!item.value.empty() && item.value.back() == L'/') {
                            item.value.pop_back();
                            empty_element = true;
                        }
                    }
                    if (empty_element) {
                        const std::wstring end = L"</" + item.value + L">";
                        pushed_back_.append(end.rbegin(), end.rend());
                        attribute_name.clear();
                    }
                    if (!section_.empty()) section_.push_back(L'/');
                    section_ += item.value;
                    ended = true;
                } else if (item.kind == XMLItem::EndTag) {
                    const std::size_t slash = section_.rfind(L'/');
                    if (slash == std::wstring::npos && section_.empty()) {
                        error(L"Unexpected End");
                        return false;
                    }
                    const std::size_t start = slash == std::wstring::npos ? 0 : slash + 1;
                    const std::wstring component = section_.substr(start);
                    if (component != item.value) {
                        error(L"End '" + item.value + L"' Doesn't Match Start '" + component +
                              L"'");
                        return false;
                    }
                    section_.resize(slash == std::wstring::npos ? 0 : slash);
                    ended = true;
                } else {
                    error(L"Unexpected '>'");
                    return false;
                }
            } else if (c == L'/' && item.kind == XMLItem::StartTag && item.value.empty()) {
                item.kind = XMLItem::EndTag;
            } else if (c == L'?' && item.kind == XMLItem::StartTag && item.value.empty()) {
                item.kind = XMLItem::Instruction;
            } else if (is_blank(c)) {
                if (!item.value.empty()) blank_seen = true;
                if (item.kind == XMLItem::StartTag && item.value == L"!--") {
                    item.kind = XMLItem::Comment;
                }
            } else if (c <= 32) {
                error(L"Illegal Character");
                return false;
            } else {
                keep = true;
            }
            if (!keep) continue;

            if (item.kind == XMLItem::None) item.kind = XMLItem::Text;
            if (item.kind == XMLItem::StartTag) {
                if (blank_seen) {
                    if (!doing_attribute) {
                        doing_attribute = true;
                        doing_attribute_value = false;
                    } else if ((doing_attribute_value &&
                                (!attribute_value.empty() || got_end_quote)) ||
                               (!doing_attribute_value && c != L'=')) {
                        store_attribute(attribute_name, attribute_value);
                        attribute_name.clear();
                        attribute_value.clear();
                        last_attribute_name.clear();
                        doing_attribute_value = false;
                    }
                    blank_seen = false;
                }
                if (!doing_attribute) {
                    item.value.push_back(c);
                } else if (c == L'=' && !in_quote) {
                    doing_attribute_value = true;
                    got_end_quote = false;
                } else if (doing_attribute_value) {
                    attribute_value.push_back(c);
                } else {
                    attribute_name.push_back(c);
                }
            } else {
                if (blank_seen) {
                    item.value.push_back(L' ');
                    blank_seen = false;
                }
                item.value.push_back(c);
            }
        }

        if (!attribute_name.empty()) store_attribute(attribute_name, attribute_value);
        item.value = DecodeEntities(item.value);
        if (item.kind != XMLItem::Comment) return true;
    }
}

std::wstring DecodeEntities(const std::wstring& text) {
    if (text.find(L'&') == std::wstring::npos) return text;
    std::wstring out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const wchar_t c = text[i];
        if (c != L'&') {
            out.push_back(c);
            ++i;
            continue;
        }
        const std::size_t semicolon = text.find(L';', i + 1);
        if (semicolon == std::wstring::npos) {
            out.push_back(c);
            ++i;
            continue;
        }
        const std::wstring name = text.substr(i + 1, semicolon - i - 1);
        if (name == L"lt") out.push_back(L'<');
        else if (name == L"amp") out.push_back(L'&');
        else if (name == L"gt") out.push_back(L'>');
        else if (name == L"quot") out.push_back(L'"');
        else if (name == L"apos") out.push_back(L'\'');
        else if (name == L"nbsp") out.push_back(L' ');
        else if (name == L"cr") out.push_back(L'\n');
        else out.push_back(L'&');
        i = semicolon + 1;
    }
    return out;
}

}  // namespace Fw
