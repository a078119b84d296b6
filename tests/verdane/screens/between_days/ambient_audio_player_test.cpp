// The ambient player: the unit count from the entries found, the sequence with its pauses,
// the random schedule on the player's clock with its log lines, and the types read back.
#include "verdane/screens/between_days/ambient_audio_player.h"

#include <gtest/gtest.h>

#include "kolta/fakes.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "verdane/screens/fakes.h"

namespace {

using kolta::verdane::AmbientAudioPlayer;

constexpr const char* kList = "root/locations/loc/farm/ambient";

// Each play is recorded with the player's clock; a unit plays for `length` seconds.
struct Plays {
    std::vector<std::pair<std::string, float>> started;
    const AmbientAudioPlayer* player = nullptr;
    float length = 1.0f;
};

class FakeAudio : public kolta::verdane::AudioUnitBase {
public:
    explicit FakeAudio(Plays& plays) : plays_(plays) {}
    void load(const std::string& path) override { path_ = path; }
    void unload() override {}
    void update(float) override {}
    bool play() override {
        plays_.started.push_back({path_, plays_.player->clock()});
        until_ = plays_.player->clock() + plays_.length;
        return true;
    }
    void stop() override { until_ = -1.0f; }
    void set_volume(float) override {}
    void fade_out(float) override {}
    bool is_playing() override { return plays_.player->clock() < until_ - 1e-4f; }

private:
    Plays& plays_;
    std::string path_;
    float until_ = -1.0f;
};

class AmbientAudioPlayerTest : public screens_test::FarmScreenTest {
protected:
    void list(const std::string& attributes, const std::string& units) {
        use_layout("<root><locations><loc><farm><ambient " + attributes + ">" + units +
                       "</ambient></farm></loc></locations></root>",
                   "<root/>", "<root/>");
    }
    std::unique_ptr<AmbientAudioPlayer> player() {
        auto made = std::make_unique<AmbientAudioPlayer>(kList, kolta::fw::common_property_manager_id,
                                                         [this](int) { return std::make_unique<FakeAudio>(plays); });
        plays.player = made.get();
        return made;
    }
    void advance(AmbientAudioPlayer& p, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds + 0.5f); ++i) p.update(kFrameSeconds);
    }
    std::vector<float> times_of(const std::string& path) const {
        std::vector<float> times;
        for (const auto& [played, at] : plays.started)
            if (played == path) times.push_back(at);
        return times;
    }
    Plays plays;
};

TEST_F(AmbientAudioPlayerTest, AListWithoutUnitsOnlyAdvancesItsClock) {
    list("", "");
    auto p = player();
    p->load();
    EXPECT_EQ(p->units_count(), 0);
    advance(*p, 1.0f);
    EXPECT_NEAR(p->clock(), 1.0f, 1e-3f);
    EXPECT_TRUE(plays.started.empty());
}

TEST_F(AmbientAudioPlayerTest, TheCountStopsAtTheFirstMissingNumber) {
    list("", "");
    auto* common = databases().common();
    for (const char* unit : {"/audio.00001", "/audio.00002", "/audio.00004"})
        common->create_properties(std::string(kList) + unit)
            ->add_property(std::make_shared<kolta::properties::Property>("path", std::string("sounds") + unit));
    auto p = player();
    p->load();
    EXPECT_EQ(p->units_count(), 2);
    EXPECT_EQ(common->properties(kList)->property("audio_count")->value(), "2");
    p->stop();
    common->properties(kList)->property("audio_count")->set_value("4");
    p->load();
    ASSERT_EQ(p->units_count(), 4);
    EXPECT_EQ(p->unit_path(2), "") << "unit 3 takes the defaults";
    EXPECT_EQ(p->unit_path(3), "sounds/audio.00004");
}

TEST_F(AmbientAudioPlayerTest, ASequencePlaysTheNextUnitItsPauseAfterTheCurrentOneEnded) {
    list("type='shuffle'", "<audio. path='a' pause='2'/><audio. path='b' pause='2'/>");
    auto p = player();
    p->load();
    EXPECT_EQ(p->list_type(), AmbientAudioPlayer::sequence) << "an unknown type reads as a sequence";
    advance(*p, 8.5f);
    const auto a = times_of("data/a");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], 0.0f);
    EXPECT_NEAR(a[1], 6.0f, 0.03f) << "b plays 1 s from 3 s, then its 2 s pause";
    ASSERT_EQ(times_of("data/b").size(), 1u);
    EXPECT_NEAR(times_of("data/b")[0], 3.0f, 0.02f) << "a plays 1 s, then its 2 s pause";
}

TEST_F(AmbientAudioPlayerTest, ARandomUnitStartsOnItsScheduleAndLogsIt) {
    list("type='random'", "<audio. path='birds' start_delay_interval='5; 5' time_interval='10;10' type=''/>");
    kolta::testing::CapturedLog log("ambient.log");
    kolta::testing::ChannelCapture capture(kolta::verdane::ambient_audio_channel(), log.stream());
    plays.length = 30.0f;  // still playing when it starts again
    auto p = player();
    p->load();
    EXPECT_EQ(p->unit_type(0), AmbientAudioPlayer::sound) << "an empty type reads as a sound";
    advance(*p, 26.0f);
    const auto times = times_of("data/birds");
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 5.0f, 0.02f);
    EXPECT_NEAR(times[1], 15.0f, 0.03f);
    EXPECT_NEAR(times[2], 25.0f, 0.04f);
    const std::string text = log.text();
    EXPECT_NE(text.find("Playing birds, time: 5"), std::string::npos) << text;
    EXPECT_NE(text.find(", next_time: 15"), std::string::npos) << text;
}

TEST_F(AmbientAudioPlayerTest, MusicUnitsAndARestartFromTheFirstUnit) {
    list("", "<audio. path='m' type='music'/><audio. path='s'/>");
    auto p = player();
    p->load();
    EXPECT_EQ(p->unit_type(0), AmbientAudioPlayer::music);
    EXPECT_EQ(p->unit_type(1), AmbientAudioPlayer::sound);
    advance(*p, 1.5f);
    p->stop();
    EXPECT_EQ(p->units_count(), 0);
    p->load();
    EXPECT_EQ(plays.started.back().first, "data/m") << "a sequence starts again at its first unit";
}

TEST_F(AmbientAudioPlayerTest, AHugeCountBuildsNoMoreThanTheCap) {
    list("audio_count='2000000000'", "<audio. path='a'/>");
    auto p = player();
    p->load();
    EXPECT_EQ(p->units_count(), 256);
    EXPECT_EQ(p->unit_path(0), "a");
}

// The count edited down while the last unit of a sequence plays: the sequence goes on
// from its first unit instead of stopping for good.
TEST_F(AmbientAudioPlayerTest, ACountEditedBelowTheCurrentUnitRestartsTheSequence) {
    list("", "<audio. path='a'/><audio. path='b'/><audio. path='c'/>");
    auto p = player();
    p->load();
    advance(*p, 2.5f);
    ASSERT_EQ(p->current_unit(), 2);
    databases().common()->properties(kList)->property("audio_count")->set_value("1");
    EXPECT_EQ(p->units_count(), 1);
    EXPECT_EQ(p->current_unit(), 0);
    plays.started.clear();
    advance(*p, 1.0f);
    ASSERT_FALSE(plays.started.empty()) << "the sequence goes on";
    EXPECT_EQ(plays.started.front().first, "data/a");
    databases().common()->properties(kList)->property("audio_count")->set_value("0");
    EXPECT_EQ(p->current_unit(), -1);
    EXPECT_NO_THROW(advance(*p, 1.0f));
}

}  // namespace
