#include "framework/fonts/desc_parser.h"

namespace Fw {

bool DescParserW::IsImmediateValue(const std::wstring& text) { return !text.empty() && IsLiteral(text); }

bool DescParserW::ToTextList(const DataElement* element, std::vector<std::wstring>& out) {
    out.clear();
    if (!element) return false;
    return ElementToStrings(element, out);
}

// The values converted before a text that does not read are kept.
bool DescParserW::ToIntList(const DataElement* element, std::vector<int>& out) {
    out.clear();
    std::vector<std::wstring> texts;
    if (!ToTextList(element, texts)) return false;
    for (const std::wstring& text : texts) {
        int value = 0;
        if (!WideTextToInt(text, value)) return false;
        out.push_back(value);
    }
    return true;
}

bool DescParserW::ToRealList(const DataElement* element, std::vector<double>& out) {
    out.clear();
    std::vector<std::wstring> texts;
    if (!ToTextList(element, texts)) return false;
    for (const std::wstring& text : texts) {
        double value = 0;
        if (!WideTextToDouble(text, value)) return false;
        out.push_back(value);
    }
    return true;
}

}  // namespace Fw
