#include "verdane/screens/between_days/ambient_audio_player.h"

#include <algorithm>
#include <cstdlib>

#include "kolta/exception.h"
#include "kolta/fw/sound_facade.h"
#include "kolta/log.h"
#include "kolta/log_channels.h"
#include "kolta/string_helpers.h"
#include "properties/fw_property_holder.h"
#include "properties/properties.h"
#include "properties/property.h"
#include "properties/property_manager.h"
#include "properties/property_manager_selecter.h"
#include "properties/value_updater.h"

namespace kolta::verdane {

namespace {

constexpr int kMaxUnits = 256;

float clamped(float volume) { return std::clamp(volume, 0.0f, 1.0f); }

int percent(float volume) { return static_cast<int>(clamped(volume) * 100.0f + 0.5f); }

// A number at the text's start; 0 when there is none.
float leading_number(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

struct Range {
    float low = 0.0f, high = 0.0f;
};

// "min; max": a number, everything up to and including the first ";", a second number.
Range read_range(const std::string& text) {
    Range range;
    range.low = leading_number(text);
    const auto at = text.find(';');
    if (at != std::string::npos) range.high = leading_number(text.substr(at + 1));
    return range;
}

void set_property(properties::PropertyHolder& holder, const std::string& name, const std::string& value) {
    if (holder.properties())
        if (properties::Property* property = holder.properties()->property(name)) property->set_value(value);
}

}  // namespace

SoundAmbient::~SoundAmbient() { unload(); }

void SoundAmbient::load(const std::string& path) {
    unload();
    sound_id_ = fw::load_sound(path, false);
}

void SoundAmbient::unload() {
    stop();
    if (sound_id_ >= 0) fw::unload_sound(sound_id_);
    sound_id_ = -1;
}

void SoundAmbient::update(float) {
    if (fade_speed_ <= 0.0f || handle_ == 0) return;
    const double volume = fw::get_sound_volume(handle_) - fade_speed_;
    if (volume <= 0.0) {
        stop();
        return;
    }
    fw::set_sound_volume(handle_, volume);
}

bool SoundAmbient::play() {
    if (sound_id_ < 0) return false;
    handle_ = fw::play_loaded_sound(sound_id_, false);
    return handle_ != 0;
}

void SoundAmbient::stop() {
    if (handle_ != 0) fw::stop_sound(handle_);
    handle_ = 0;
}

void SoundAmbient::set_volume(float volume) {
    if (handle_ != 0) fw::set_sound_volume_percent(handle_, percent(volume));
}

void SoundAmbient::fade_out(float speed) { fade_speed_ = speed; }

bool SoundAmbient::is_playing() { return handle_ != 0 && fw::is_sound_playing(handle_); }

MusicAmbient::~MusicAmbient() { unload(); }

void MusicAmbient::load(const std::string& path) {
    unload();
    music_id_ = fw::load_music(path);
}

void MusicAmbient::unload() {
    if (music_id_ < 0) return;
    fw::stop_music(music_id_);
    fw::unload_music(music_id_);
    music_id_ = -1;
}

bool MusicAmbient::play() {
    if (music_id_ < 0) return false;
    fw::play_music(music_id_, 0, true);
    return true;
}

void MusicAmbient::stop() {
    if (music_id_ >= 0) fw::stop_music(music_id_);
}

void MusicAmbient::set_volume(float volume) {
    if (music_id_ >= 0) fw::set_song_volume_percent(music_id_, percent(volume));
}

void MusicAmbient::fade_out(float speed) {
    if (music_id_ >= 0) fw::fade_out_music(music_id_, true, speed);
}

bool MusicAmbient::is_playing() { return music_id_ >= 0 && fw::is_music_playing(music_id_); }

LogChannel& ambient_audio_channel() {
    static LogChannel channel("Main.AmbientAudioPlayer", 4, 4);
    return channel;
}

struct AmbientAudioPlayer::Impl {
    struct Unit {
        int type = sound;
        std::string path;
        Range time_interval;
        float pause = 0.0f;
        Range start_delay_interval;
        float next_time = 0.0f;
        std::unique_ptr<AudioUnitBase> audio;
        std::unique_ptr<fw::FwPropertyHolder> holder;
    };

    Impl(const std::string& list_path, const std::string& manager_id, AudioFactory made)
        : path(list_path), manager(manager_id), factory(std::move(made)) {}

    std::string unit_path(int number) const { return path + "/audio." + format_index(number); }

    int count_units() const {
        auto* selecter = fw::PropertyManagerSelecter::instance();
        properties::PropertyManager* database = selecter ? selecter->manager(manager) : nullptr;
        if (!database) return 0;
        int count = 0;
        while (database->properties(unit_path(count + 1))) ++count;
        return count;
    }

    void build_units(int count) {
        // A damaged count must not build units without end: the list keeps the first ones.
        if (count > kMaxUnits) {
            channels::warning().stream() << "AmbientAudioPlayer: " << path << " asks for " << count << " units; "
                                         << kMaxUnits << " are built\n";
            count = kMaxUnits;
        }
        for (auto& unit : units)
            if (unit->audio) unit->audio->unload();
        units.clear();
        for (int number = 1; number <= count; ++number) {
            auto unit = std::make_unique<Unit>();
            Unit* made = unit.get();
            unit->holder = std::make_unique<fw::FwPropertyHolder>(unit_path(number), manager);
            fw::FwPropertyHolder& props = *unit->holder;
            props.value("path", "", properties::make_property_value_updater<const std::string&>(
                                        [made](const std::string& text) { made->path = text; }));
            props.float_value("pause", 0.0f,
                              properties::make_property_value_updater<float>([made](float value) { made->pause = value; }));
            props.value("start_delay_interval", "0; 0",
                        properties::make_property_value_updater<const std::string&>(
                            [made](const std::string& text) { made->start_delay_interval = read_range(text); }));
            props.value("time_interval", "0; 0", properties::make_property_value_updater<const std::string&>(
                                                     [made](const std::string& text) { made->time_interval = read_range(text); }));
            fw::FwPropertyHolder* holder = unit->holder.get();
            props.value("type", "", properties::make_property_value_updater<const std::string&>(
                                        [made, holder](const std::string& text) {
                                            if (text == "music") made->type = music;
                                            else if (text == "sound") made->type = sound;
                                            else set_property(*holder, "type", "sound");
                                        }));
            // A record whose type property is missing (no database) reads as a sound.
            if (!props.properties()) made->type = sound;
            units.push_back(std::move(unit));
        }
        // A count edited down while a sequence plays: the sequence goes on from its first unit.
        if (current >= static_cast<int>(units.size())) current = units.empty() ? -1 : 0;
    }

    std::unique_ptr<AudioUnitBase> create_audio(const Unit& unit) {
        std::unique_ptr<AudioUnitBase> audio;
        if (factory) {
            audio = factory(unit.type);
        } else if (unit.type == sound) {
            audio = std::make_unique<SoundAmbient>();
        } else if (unit.type == music) {
            audio = std::make_unique<MusicAmbient>();
        }
        if (!audio)
            throw_runtime_error(SourceLocation{__FILE__, __LINE__, "kolta::verdane::AmbientAudioPlayer::create_audio"},
                                "Attempt to create audio not known type");
        audio->load("data/" + unit.path);
        return audio;
    }

    void play(Unit& unit) {
        if (!unit.audio) unit.audio = create_audio(unit);
        unit.audio->play();
    }

    void sequence_step() {
        if (current < 0 || current >= static_cast<int>(units.size())) return;
        Unit& unit = *units[static_cast<std::size_t>(current)];
        if (unit.audio && unit.audio->is_playing()) return;
        if (wait_until == 0.0f) wait_until = clock + unit.pause;
        if (clock < wait_until) return;
        wait_until = 0.0f;
        current = (current + 1) % static_cast<int>(units.size());
        play(*units[static_cast<std::size_t>(current)]);
    }

    void random_step() {
        for (auto& unit : units) {
            if (unit->next_time > clock) continue;
            LogEntry entry = log_message(ambient_audio_channel(), "Playing ");
            entry << unit->path << ", time: " << unit->next_time;
            play(*unit);
            unit->next_time = random_between(unit->time_interval.low, unit->time_interval.high) + clock;
            entry << ", next_time: " << unit->next_time << "\n";
        }
    }

    std::string path;
    std::string manager;
    AudioFactory factory;
    std::unique_ptr<fw::FwPropertyHolder> holder;
    int type = none;
    std::vector<std::unique_ptr<Unit>> units;
    int current = -1;
    float wait_until = 0.0f;
    float clock = 0.0f;
};

AmbientAudioPlayer::AmbientAudioPlayer(const std::string& list_path, const std::string& manager_id,
                                       AudioFactory factory)
    : impl_(std::make_unique<Impl>(list_path, manager_id, std::move(factory))) {}

AmbientAudioPlayer::~AmbientAudioPlayer() {
    stop();
    impl_->holder.reset();
}

void AmbientAudioPlayer::load() {
    Impl& p = *impl_;
    // A fresh holder: the updaters of an earlier load go with the old one.
    p.holder = std::make_unique<fw::FwPropertyHolder>(p.path, p.manager);
    fw::FwPropertyHolder& list = *p.holder;
    list.value("type", "sequence", properties::make_property_value_updater<const std::string&>([&p](const std::string& text) {
                   if (text == "sequence") p.type = sequence;
                   else if (text == "random") p.type = random;
                   else set_property(*p.holder, "type", "sequence");
               }));
    if (!list.properties()) p.type = sequence;
    int found = 0;
    if (!list.properties() || !list.properties()->property("audio_count")) found = p.count_units();
    list.int_value("audio_count", found,
                   properties::make_property_value_updater<int>([&p](int count) { p.build_units(count); }));
    if (!list.properties()) p.build_units(found);
    p.current = -1;
    p.wait_until = 0.0f;
    if (p.units.empty()) return;
    if (p.type == sequence) {
        p.current = 0;
        p.play(*p.units.front());
    } else if (p.type == random) {
        for (auto& unit : p.units)
            unit->next_time = random_between(unit->start_delay_interval.low, unit->start_delay_interval.high) + p.clock;
    }
}

void AmbientAudioPlayer::update(float seconds) {
    Impl& p = *impl_;
    p.clock += seconds;
    for (auto& unit : p.units)
        if (unit->audio) unit->audio->update(seconds);
    if (p.type == sequence) p.sequence_step();
    else if (p.type == random) p.random_step();
}

void AmbientAudioPlayer::stop() {
    Impl& p = *impl_;
    for (auto& unit : p.units)
        if (unit->audio) {
            unit->audio->stop();
            unit->audio->unload();
        }
    p.units.clear();
    p.current = -1;
    p.wait_until = 0.0f;
}

int AmbientAudioPlayer::list_type() const { return impl_->type; }
int AmbientAudioPlayer::units_count() const { return static_cast<int>(impl_->units.size()); }
float AmbientAudioPlayer::clock() const { return impl_->clock; }
std::string AmbientAudioPlayer::unit_path(int index) const { return impl_->units.at(static_cast<std::size_t>(index))->path; }
int AmbientAudioPlayer::unit_type(int index) const { return impl_->units.at(static_cast<std::size_t>(index))->type; }
float AmbientAudioPlayer::unit_next_time(int index) const {
    return impl_->units.at(static_cast<std::size_t>(index))->next_time;
}
int AmbientAudioPlayer::current_unit() const { return impl_->current; }

std::unique_ptr<AmbientAudioPlayer> make_ambient_player(const std::string& list_path, const std::string& manager_id) {
    if (fw::property_manager(manager_id)) return std::make_unique<AmbientAudioPlayer>(list_path, manager_id);
    channels::information().stream() << "No ambient sounds: " << manager_id << " is not registered\n";
    return nullptr;
}

}  // namespace kolta::verdane
