#pragma once
// The framework's text-to-number conversions. Each fails (false) on any character it
// does not expect.
#include <string>

namespace Fw {

// Decimal, or hexadecimal after "0x"/"0X" ("0x1F" is 31); a leading "-" negates.
// A failure sets the result to 0.
bool StringToInt(const std::string& text, int& result);
bool WStringToInt(const std::wstring& text, int& result);
// "-", digits, "." and digits; no exponent. A failure sets the result to 0.
bool WStringToDouble(const std::wstring& text, double& result);
// Hexadecimal digits only; an empty text is 0. Digits beyond the eighth from the
// right fall out of the 32 bits.
bool HexStringToInt(const std::string& text, unsigned int& result);

}  // namespace Fw
