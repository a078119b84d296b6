#pragma once
// "survey.url" in the working folder, opened at shut-down in survey mode: an
// internet-shortcut file whose "URL=" line names the page. Only http and https pages are
// opened, with the user's program and never through a shell; anything else is logged.
#include <optional>
#include <string>

namespace kolta::verdane {

// The address of the first "URL=" line (key in any letter case, blanks around the value
// trimmed); none without one.
std::optional<std::string> read_survey_url(const std::string& text);
// True when the page was opened.
bool open_survey_url(const std::string& file = "survey.url");

}  // namespace kolta::verdane
