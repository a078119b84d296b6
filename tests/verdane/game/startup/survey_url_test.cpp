#include "verdane/game/startup/survey_url.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "kolta/fakes.h"
#include "platform/open_url.h"

namespace {

using kolta::verdane::read_survey_url;

TEST(SurveyUrl, ReadsTheUrlLine) {
    EXPECT_EQ(read_survey_url("[InternetShortcut]\r\nURL=https://example.org/survey?a=1\r\n"),
              "https://example.org/survey?a=1");
    EXPECT_EQ(read_survey_url("[InternetShortcut]\n  url = \n"), std::nullopt);  // "url =" is no key
    EXPECT_EQ(read_survey_url("url=http://x.test/ \n"), "http://x.test/");
    EXPECT_EQ(read_survey_url("no line here"), std::nullopt);
    EXPECT_EQ(read_survey_url(""), std::nullopt);
}

struct Started {
    std::vector<std::vector<std::string>> calls;
    Started() {
        platform::set_program_starter([this](const std::vector<std::string>& argv) {
            calls.push_back(argv);
            return true;
        });
    }
    ~Started() { platform::set_program_starter({}); }
};

TEST(SurveyUrl, OpensOnlyWebPagesAndNeverThroughAShell) {
    fixtures::ScratchFolder scratch("survey");
    struct Case {
        const char* text;
        bool opened;
    };
    const Case cases[] = {
        {"[InternetShortcut]\nURL=https://example.org/s\n", true},
        {"URL=http://example.org/s;rm -rf ~\n", true},
        {"URL=file:///etc/passwd\n", false},
        {"URL=javascript:alert(1)\n", false},
        {"URL=mailto:a@b.c\n", false},
        {"[InternetShortcut]\n", false},
    };
    for (const auto& c : cases) {
        Started started;
        const std::string file = scratch / "survey.url";
        std::ofstream(file, std::ios::trunc) << c.text;
        EXPECT_EQ(kolta::verdane::open_survey_url(file), c.opened) << c.text;
        if (c.opened) {
            ASSERT_EQ(started.calls.size(), 1u);
            // The address is one argument of its own.
            EXPECT_EQ(started.calls[0].back(), read_survey_url(c.text).value());
        } else {
            EXPECT_TRUE(started.calls.empty()) << c.text;
        }
    }
    Started none;
    EXPECT_FALSE(kolta::verdane::open_survey_url(scratch / "missing.url"));
    EXPECT_TRUE(none.calls.empty());
}

}  // namespace
