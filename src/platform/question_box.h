#pragma once
// A modal yes-or-no question (question icon, no owner window). Where no display can be
// opened the answer is no.
#include <string>

namespace platform {

bool ask_question(const std::string& caption, const std::string& text);

}  // namespace platform
