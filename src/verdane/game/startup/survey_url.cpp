#include "verdane/game/startup/survey_url.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "kolta/log_channels.h"
#include "platform/open_url.h"

namespace kolta::verdane {

namespace {

std::string trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), blank);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return first < last ? std::string(first, last) : std::string();
}

bool is_web_address(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

}  // namespace

std::optional<std::string> read_survey_url(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        if (line.size() < 4) continue;
        std::string key = line.substr(0, 4);
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        if (key == "URL=") return trimmed(line.substr(4));
    }
    return std::nullopt;
}

bool open_survey_url(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // A shortcut is a few lines: a larger file is not one.
    constexpr std::size_t kLimit = 64 * 1024;
    std::string buffer(kLimit, '\0');
    in.read(buffer.data(), std::streamsize(kLimit));
    buffer.resize(static_cast<std::size_t>(in.gcount()));
    const auto url = read_survey_url(buffer);
    if (!url || url->empty()) {
        channels::warning().stream() << "Survey: " << file << " names no page\n";
        return false;
    }
    if (!is_web_address(*url) || !platform::is_openable_url(*url)) {
        channels::warning().stream() << "Survey: " << file << " names \"" << *url << "\", which is not a web page\n";
        return false;
    }
    if (!platform::open_url(*url)) {
        channels::warning().stream() << "Survey: could not open " << *url << '\n';
        return false;
    }
    return true;
}

}  // namespace kolta::verdane
