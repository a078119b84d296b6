// The balance sheet (docs/balance.md) against the seeded careers that a person plays for
// two weeks on both difficulties.
#include <gtest/gtest.h>

#include "verdane/farm/sample_campaign_fixture.h"

namespace {

using namespace campaign_fakes;
using namespace kolta::verdane;

// The balance sheet's days (docs/balance.md, "## Days 1-14"): each day's income and money
// at the day's end as the sheet gives them, Casual then Hardcore.
struct SheetDay {
    int day = 0;
    int income[2] = {0, 0};
    int money[2] = {0, 0};
};

std::vector<int> numbers_in(const std::string& text) {
    // Whole numbers, a thousands comma inside one ("1,250") read as part of it.
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        int value = 0;
        while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) ||
                                   (text[i] == ',' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))))) {
            if (text[i] != ',') value = value * 10 + (text[i] - '0');
            ++i;
        }
        out.push_back(value);
    }
    return out;
}

std::vector<std::string> cells_of(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    std::getline(in, cell, '|');
    while (std::getline(in, cell, '|')) cells.push_back(cell);
    return cells;
}

std::vector<SheetDay> sheet_days(std::string& error) {
    std::ifstream in(std::string(KOLTA_SAMPLE_DATA_DIR) + "/../docs/balance.md");
    std::vector<SheetDay> days;
    bool section = false;
    int income = -1, money = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("## ", 0) == 0) {
            if (section && !days.empty()) break;
            section = line.rfind("## Days 1-14", 0) == 0;
            continue;
        }
        if (!section || line.rfind("|", 0) != 0) continue;
        const auto cells = cells_of(line);
        if (income < 0) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (cells[i].find("income") != std::string::npos) income = static_cast<int>(i);
                if (cells[i].find("money") != std::string::npos) money = static_cast<int>(i);
            }
            continue;
        }
        const auto day = numbers_in(cells.empty() ? "" : cells[0]);
        if (day.empty() || static_cast<int>(cells.size()) <= std::max(income, money)) continue;
        const auto i = numbers_in(cells[income]), m = numbers_in(cells[money]);
        if (i.size() < 2 || m.size() < 2) continue;
        days.push_back({day[0], {i[0], i[1]}, {m[0], m[1]}});
    }
    if (income < 0 || money < 0) error = "docs/balance.md has no table under \"## Days 1-14\" with income and money";
    return days;
}

double median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The campaign's first two weeks as the balance sheet's person plays them (0.8 s to react,
// a click a second, an aim that can miss, the sheet's shopping), twenty careers on each
// difficulty. Their medians by day are written to the build's balance/careers.md (each
// career's days to careers_by_seed.txt), from which docs/balance.md's table is made, and
// must hold the sheet: the median income and the median money at each day's end within a
// quarter of the sheet's figures (or 20 gold). The economy they hold: the median income rises
// every day through day 7 and still grows to day 14 (no day below nine tenths of the one
// before, and day 14 a twentieth above day 11: a full barn held it flat);
// Hardcore earns less than Casual every day; each career buys something on all but
// two evenings at most and spends at least half of what it earns, most careers buy on each
// evening, and a Casual career loses at most a plant a day.
TEST_F(SampleCampaignTest, TheSeededCareersHoldTheBalanceSheet) {
    constexpr int kDays = 14;
    constexpr int kSeeds = 20;
    struct Column {
        std::vector<std::vector<CareerDay>> careers;
        std::vector<std::string> reports;
    } columns[2];
    for (int c = 0; c < 2; ++c)
        for (const unsigned seed : seeds(kSeeds)) {
            std::ostringstream report;
            columns[c].careers.push_back(person_career(kBoth[c].difficulty, seed, kDays, report));
            columns[c].reports.push_back(std::string(kBoth[c].name) + ", seed " + std::to_string(seed) + "\n" + report.str());
        }
    // The medians by day, and what most careers bought each evening.
    const auto by_day = [&](int c, int d, const std::function<int(const CareerDay&)>& value) {
        std::vector<int> values;
        for (const auto& career : columns[c].careers) values.push_back(value(career[d]));
        return median(values);
    };
    const auto bought_by_most = [&](int c, int d) {
        std::map<std::string, int> counts;
        for (const auto& career : columns[c].careers) {
            std::map<std::string, int> once;
            for (const auto& what : career[d].bought) ++once[what];
            for (const auto& [what, n] : once) counts[what + (n > 1 ? " x" + std::to_string(n) : "")]++;
        }
        std::string out;
        for (const auto& [what, n] : counts)
            if (2 * n > kSeeds) out += (out.empty() ? "" : ", ") + what;
        return out.empty() ? std::string("-") : out;
    };
    std::ostringstream table;
    table << "# The seeded careers: medians of " << kSeeds << " careers a difficulty, Casual / Hardcore\n\n"
          << "| day | bugs | lost | harvested | orders | income | spent | money | careers buying | bought by most (Casual) "
             "| bought by most (Hardcore) |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
    const auto pair = [&](int d, const std::function<int(const CareerDay&)>& value) {
        std::ostringstream cell;
        cell << by_day(0, d, value) << " / " << by_day(1, d, value);
        return cell.str();
    };
    for (int d = 0; d < kDays; ++d) {
        int buying[2] = {0, 0};
        for (int c = 0; c < 2; ++c)
            for (const auto& career : columns[c].careers) buying[c] += career[d].bought.empty() ? 0 : 1;
        table << "| " << d + 1 << " | " << pair(d, [](const CareerDay& x) { return x.day.arrived; }) << " | "
              << pair(d, [](const CareerDay& x) { return x.day.lost; }) << " | "
              << pair(d, [](const CareerDay& x) { return x.day.harvested; }) << " | "
              << pair(d, [](const CareerDay& x) { return x.orders; }) << " | "
              << pair(d, [](const CareerDay& x) { return x.income; }) << " | "
              << pair(d, [](const CareerDay& x) { return x.spent; }) << " | "
              << pair(d, [](const CareerDay& x) { return x.money; }) << " | " << buying[0] << " / " << buying[1] << " | "
              << bought_by_most(0, d) << " | " << bought_by_most(1, d) << " |\n";
    }
    std::filesystem::create_directories(std::string(KOLTA_BUILD_DIR) + "/balance");
    std::ofstream(std::string(KOLTA_BUILD_DIR) + "/balance/careers.md") << table.str();
    std::ofstream all(std::string(KOLTA_BUILD_DIR) + "/balance/careers_by_seed.txt");
    for (const auto& column : columns)
        for (const auto& report : column.reports) all << report;
    SCOPED_TRACE("the seeded careers (" + std::string(KOLTA_BUILD_DIR) + "/balance/careers.md):\n" + table.str());

    std::string error;
    const auto sheet = sheet_days(error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_EQ(static_cast<int>(sheet.size()), kDays) << "docs/balance.md gives each of the days 1-14";
    const auto income = [](const CareerDay& x) { return x.income; };
    const auto money = [](const CareerDay& x) { return x.money; };
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(kBoth[c].name);
        for (int d = 0; d < kDays; ++d) {
            const SheetDay& row = sheet[static_cast<std::size_t>(d)];
            EXPECT_EQ(row.day, d + 1);
            const auto holds = [](double played, int sheet) {
                return std::abs(played - sheet) <= std::max(0.25 * sheet, 20.0);
            };
            EXPECT_TRUE(holds(by_day(c, d, money), row.money[c]))
                << "day " << d + 1 << ": median money " << by_day(c, d, money) << ", the sheet " << row.money[c];
            EXPECT_TRUE(holds(by_day(c, d, income), row.income[c]))
                << "day " << d + 1 << ": median income " << by_day(c, d, income) << ", the sheet " << row.income[c];
            if (d > 0 && d < 7) {
                EXPECT_GT(by_day(c, d, income), by_day(c, d - 1, income)) << "day " << d + 1 << " earns less than the day before";
            }
            if (d >= 7) {
                EXPECT_GE(by_day(c, d, income), 0.9 * by_day(c, d - 1, income)) << "day " << d + 1 << " earns less";
            }
            int buying = 0;
            for (const auto& career : columns[c].careers) buying += career[d].bought.empty() ? 0 : 1;
            EXPECT_GE(2 * buying, kSeeds) << "day " << d + 1 << ": most careers buy nothing that evening";
        }
        EXPECT_GT(by_day(c, kDays - 1, income), by_day(c, 6, income)) << "the farm earns no more on day 14 than on day 7";
        EXPECT_GT(by_day(c, kDays - 1, income), 1.05 * by_day(c, kDays - 4, income))
            << "the income stands still over days 11-14";
        for (std::size_t k = 0; k < columns[c].careers.size(); ++k) {
            const auto& career = columns[c].careers[k];
            int evenings = 0, earned = 0, spent = 0;
            for (const auto& day : career) {
                evenings += day.bought.empty() ? 0 : 1;
                earned += day.income;
                spent += day.spent;
            }
            EXPECT_GE(evenings, kDays - 2) << "evenings that buy nothing\n" << columns[c].reports[k];
            EXPECT_GE(2 * spent, earned) << "less than half of the two weeks' gold spent\n" << columns[c].reports[k];
            if (c == 0) {
                for (const auto& day : career) EXPECT_LE(day.day.lost, 1) << columns[c].reports[k];
            }
        }
    }
    for (int d = 0; d < kDays; ++d)
        EXPECT_LT(by_day(1, d, income), by_day(0, d, income)) << "day " << d + 1 << ": Hardcore earns as much as Casual";
}

}  // namespace
