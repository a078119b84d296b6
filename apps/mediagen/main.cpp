// mediagen: writes the game's sample sounds, music and video below a folder.
//
//   mediagen FOLDER
//
// sounds/click.wav (PCM), sounds/chime.ogg (Ogg Vorbis, decoded once into the sound
// cache), sounds/blip.au (mu-law); music/meadow.ogg, music/evening.ogg and the play list
// music/playlist.txt; video/clip.ivf (VP8) with its alpha video video/_clip.ivf;
// anims/test/whoosh_0.wav, the sample animation's cue; sounds/buttons/push_*.wav, the
// sample push button's sound for each of its events; the farm's button clicks per event below
// data/sounds/buttons, checkbox_button, main_menu, global_map and perks; data/sounds/take_item_by_name.wav, the
// scene engine's find chirp; data/sounds/take_inventory_item.wav and take_item_by_contour.wav,
// its chirps for an item taken into the inventory and one found by its outline;
// data/sounds/miss_click.wav, its miss thud; data/sounds/hint.wav
// and data/sounds/hint_exits.wav, the hint's sparkle on an object and towards an exit;
// data/sounds/recharged.wav, its charge filling up; data/sounds/skills_screen.wav,
// perks_screen.wav and level_up.wav, the fanfares of a level earned; data/sounds/buy_water.wav and
// buy_water_all.wav, the water purchase; data/sounds/night.wav, the night falling over the
// farm; data/sounds/tamsel_fire_attack.wav, the
// companion's fire; data/sounds/ambient/map_wind.wav and town_bell.wav, the global map's
// and location_1's town's ambient sounds, meadow_hum.wav and buzz.wav the fly-catcher's;
// the farm's own sounds below data/sounds (the day, the plants, the bugs, the gathering, the
// bouquet shop, the fly-catcher's mini_games/flycatcherminigame); and
// data/objects/engine_study/sounds/tide.wav, the study level's shore sound.
#include <vorbis/vorbisenc.h>
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

void put_le(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out.push_back(static_cast<unsigned char>(value >> (8 * k)));
}

bool write_file(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// A decaying tone: frequency, seconds, rate, amplitude.
std::vector<float> tone(double frequency, double seconds, int rate, double amplitude, double decay) {
    std::vector<float> out(std::size_t(seconds * rate));
    for (std::size_t k = 0; k < out.size(); ++k) {
        double t = double(k) / rate;
        out[k] = float(amplitude * std::exp(-decay * t) * std::sin(2 * kPi * frequency * t));
    }
    return out;
}

// Decaying tones one after another, each ringing on under the next: a short fanfare.
std::vector<float> arpeggio(const std::vector<double>& frequencies, double step_seconds, int rate) {
    const std::size_t step = std::size_t(step_seconds * rate);
    const double ring = 3 * step_seconds;
    std::vector<float> out(step * frequencies.size() + std::size_t(ring * rate));
    for (std::size_t n = 0; n < frequencies.size(); ++n) {
        const auto note = tone(frequencies[n], ring, rate, 0.3, 6);
        for (std::size_t k = 0; k < note.size() && n * step + k < out.size(); ++k) out[n * step + k] += note[k];
    }
    return out;
}

std::vector<unsigned char> wave_file(const std::vector<float>& mono, int rate) {
    std::vector<unsigned char> out;
    out.reserve(44 + mono.size() * 2);
    auto tag = [&out](const char* t) {
        for (int k = 0; k < 4; ++k) out.push_back(static_cast<unsigned char>(t[k]));
    };
    tag("RIFF");
    put_le(out, 36 + mono.size() * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put_le(out, 16, 4);
    put_le(out, 1, 2);
    put_le(out, 1, 2);
    put_le(out, std::uint32_t(rate), 4);
    put_le(out, std::uint32_t(rate * 2), 4);
    put_le(out, 2, 2);
    put_le(out, 16, 2);
    tag("data");
    put_le(out, mono.size() * 2, 4);
    for (float s : mono) put_le(out, std::uint16_t(std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))), 2);
    return out;
}

unsigned char mu_law(float sample) {
    int pcm = int(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32635));
    int sign = pcm < 0 ? 0x80 : 0;
    if (pcm < 0) pcm = -pcm;
    pcm += 0x84;
    int exponent = 7;
    for (int mask = 0x4000; (pcm & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
    int mantissa = (pcm >> (exponent + 3)) & 0x0F;
    return static_cast<unsigned char>(~(sign | (exponent << 4) | mantissa));
}

std::vector<unsigned char> au_file(const std::vector<float>& mono, int rate) {
    std::vector<unsigned char> out{'.', 's', 'n', 'd'};
    for (std::uint32_t v : {24u, std::uint32_t(mono.size()), 1u, std::uint32_t(rate), 1u}) {
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
    }
    for (float s : mono) out.push_back(mu_law(s));
    return out;
}

// Interleaved channels as Ogg Vorbis at quality 0.4.
bool ogg_file(const std::vector<std::vector<float>>& channels, int rate, std::vector<unsigned char>& out) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, long(channels.size()), rate, 0.4f) != 0) return false;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "ENCODER", "mediagen");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 2026);
    ogg_packet header, header_comment, header_code;
    vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &header_comment);
    ogg_stream_packetin(&stream, &header_code);
    ogg_page page;
    auto put_page = [&out](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    while (ogg_stream_flush(&stream, &page)) put_page(page);
    const std::size_t frames = channels[0].size();
    for (std::size_t at = 0;; at += 1024) {
        const std::size_t n = at < frames ? std::min<std::size_t>(1024, frames - at) : 0;
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            for (std::size_t c = 0; c < channels.size(); ++c) {
                for (std::size_t k = 0; k < n; ++k) buffer[c][k] = channels[c][at + k];
            }
        }
        vorbis_analysis_wrote(&dsp, int(n));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) put_page(page);
            }
        }
        if (n == 0) break;
    }
    while (ogg_stream_flush(&stream, &page)) put_page(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return true;
}

// A short stereo melody over a soft bass, notes in semitones above 220 Hz.
std::vector<std::vector<float>> melody(const std::vector<int>& notes, double note_seconds, int rate) {
    const std::size_t per_note = std::size_t(note_seconds * rate);
    std::vector<std::vector<float>> out(2, std::vector<float>(per_note * notes.size()));
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double f = 220.0 * std::pow(2.0, notes[n] / 12.0);
        const double bass = 110.0 * std::pow(2.0, (notes[n] % 12) / 12.0) / 2;
        for (std::size_t k = 0; k < per_note; ++k) {
            const double t = double(k) / rate;
            const double envelope = std::min(1.0, t * 40) * std::exp(-2.5 * t);
            const double lead = envelope * std::sin(2 * kPi * f * t) * 0.35;
            const double low = 0.2 * std::sin(2 * kPi * bass * t);
            out[0][n * per_note + k] = float(lead * 0.8 + low);
            out[1][n * per_note + k] = float(lead + low * 0.8);
        }
    }
    return out;
}

void put_ivf_header(std::vector<unsigned char>& out, int width, int height, int rate, int frames) {
    out.insert(out.end(), {'D', 'K', 'I', 'F'});
    put_le(out, 0, 2);
    put_le(out, 32, 2);
    out.insert(out.end(), {'V', 'P', '8', '0'});
    put_le(out, std::uint32_t(width), 2);
    put_le(out, std::uint32_t(height), 2);
    put_le(out, std::uint32_t(rate), 4);
    put_le(out, 1, 4);
    put_le(out, std::uint32_t(frames), 4);
    put_le(out, 0, 4);
}

// VP8 in IVF; pixel(frame, x, y) gives 0xRRGGBB.
template <class Pixel>
bool ivf_file(int width, int height, int rate, int frames, Pixel pixel, std::vector<unsigned char>& out) {
    vpx_codec_enc_cfg_t config;
    if (vpx_codec_enc_config_default(vpx_codec_vp8_cx(), &config, 0) != VPX_CODEC_OK) return false;
    config.g_w = unsigned(width);
    config.g_h = unsigned(height);
    config.g_timebase.num = 1;
    config.g_timebase.den = rate;
    config.rc_target_bitrate = 400;
    config.g_lag_in_frames = 0;
    vpx_codec_ctx_t codec;
    if (vpx_codec_enc_init(&codec, vpx_codec_vp8_cx(), &config, 0) != VPX_CODEC_OK) return false;
    vpx_image_t image;
    vpx_img_alloc(&image, VPX_IMG_FMT_I420, unsigned(width), unsigned(height), 1);
    // The rate is written doubled: a reader halves an even rate.
    put_ivf_header(out, width, height, rate * 2, frames);
    auto drain = [&] {
        vpx_codec_iter_t iter = nullptr;
        while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&codec, &iter)) {
            if (packet->kind != VPX_CODEC_CX_FRAME_PKT) continue;
            put_le(out, packet->data.frame.sz, 4);
            put_le(out, std::uint64_t(packet->data.frame.pts), 8);
            const auto* bytes = static_cast<const unsigned char*>(packet->data.frame.buf);
            out.insert(out.end(), bytes, bytes + packet->data.frame.sz);
        }
    };
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t c = pixel(f, x, y);
                const double r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
                image.planes[0][y * image.stride[0] + x] = static_cast<unsigned char>(16 + 0.257 * r + 0.504 * g + 0.098 * b);
                if (x % 2 == 0 && y % 2 == 0) {
                    image.planes[1][(y / 2) * image.stride[1] + x / 2] =
                        static_cast<unsigned char>(128 - 0.148 * r - 0.291 * g + 0.439 * b);
                    image.planes[2][(y / 2) * image.stride[2] + x / 2] =
                        static_cast<unsigned char>(128 + 0.439 * r - 0.368 * g - 0.071 * b);
                }
            }
        }
        if (vpx_codec_encode(&codec, &image, f, 1, 0, VPX_DL_GOOD_QUALITY) != VPX_CODEC_OK) return false;
        drain();
    }
    vpx_codec_encode(&codec, nullptr, frames, 1, 0, VPX_DL_GOOD_QUALITY);
    drain();
    vpx_img_free(&image);
    vpx_codec_destroy(&codec);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mediagen FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = write_file(folder + "/sounds/click.wav", wave_file(tone(1800, 0.06, 22050, 0.6, 60), 22050));
    std::vector<unsigned char> bytes;
    auto chime = tone(880, 0.6, 22050, 0.5, 5);
    auto over = tone(1320, 0.6, 22050, 0.25, 7);
    for (std::size_t k = 0; k < chime.size(); ++k) chime[k] += over[k];
    ok = ok && ogg_file({chime}, 22050, bytes) && write_file(folder + "/sounds/chime.ogg", bytes);
    ok = ok && write_file(folder + "/sounds/blip.au", au_file(tone(600, 0.15, 8000, 0.7, 20), 8000));
    // One short tone per push button event, rising from deactivated to selected.
    const struct {
        const char* name;
        double pitch;
    } button_sounds[] = {{"deactivated", 500}, {"activated", 700}, {"deselected", 900}, {"selected", 1200}};
    for (const auto& sound : button_sounds) {
        ok = ok && write_file(folder + "/sounds/buttons/push_" + sound.name + ".wav",
                              wave_file(tone(sound.pitch, 0.05, 22050, 0.4, 60), 22050));
    }
    // The farm's button clicks, one short tick per button event for each family of
    // buttons: the plain farm buttons, the options' check buttons, the main menu's, the
    // map's towns and the perk choices. The press is the loudest; the hover the softest.
    const struct {
        const char* pattern;
        double pitch;
    } families[] = {{"data/sounds/buttons/simple_button_", 1500},
                    {"data/sounds/checkbox_button/button_", 1900},
                    {"data/sounds/main_menu/button_", 1200},
                    {"data/sounds/global_map/button_", 1000},
                    {"data/sounds/perks/perk_button_", 1700}};
    const struct {
        const char* name;
        double pitch, amplitude;
    } clicks[] = {{"selected", 1.0, 0.5}, {"deselected", 0.8, 0.3}, {"activated", 1.25, 0.15}, {"deactivated", 0.7, 0.1}};
    for (const auto& family : families) {
        for (const auto& click : clicks) {
            ok = ok && write_file(folder + "/" + family.pattern + click.name + ".wav",
                                  wave_file(tone(family.pitch * click.pitch, 0.04, 22050, click.amplitude, 90), 22050));
        }
    }
    // The scene engine's chirp when a listed item is found.
    ok = ok && write_file(folder + "/data/sounds/take_item_by_name.wav",
                          wave_file(tone(1400, 0.12, 22050, 0.5, 30), 22050));
    // An item taken into the inventory, and one found by its outline.
    ok = ok && write_file(folder + "/data/sounds/take_inventory_item.wav",
                          wave_file(tone(1050, 0.14, 22050, 0.45, 25), 22050));
    ok = ok && write_file(folder + "/data/sounds/take_item_by_contour.wav",
                          wave_file(tone(1250, 0.12, 22050, 0.45, 30), 22050));
    // A click that finds nothing in a scene.
    ok = ok && write_file(folder + "/data/sounds/miss_click.wav", wave_file(tone(160, 0.08, 22050, 0.5, 40), 22050));
    // A hint's sparkle on an object, and its softer call towards an exit.
    ok = ok && write_file(folder + "/data/sounds/hint.wav", wave_file(tone(1760, 0.2, 22050, 0.4, 15), 22050));
    ok = ok && write_file(folder + "/data/sounds/hint_exits.wav", wave_file(tone(880, 0.3, 22050, 0.35, 10), 22050));
    // The hint's charge filling up.
    ok = ok && write_file(folder + "/data/sounds/recharged.wav", wave_file(tone(1320, 0.15, 22050, 0.3, 20), 22050));
    // One unit of water bought, and a whole tank's worth; the companion's fire.
    ok = ok && write_file(folder + "/data/sounds/buy_water.wav", wave_file(tone(700, 0.15, 22050, 0.4, 18), 22050));
    ok = ok && write_file(folder + "/data/sounds/buy_water_all.wav", wave_file(tone(520, 0.35, 22050, 0.45, 8), 22050));
    // Night falling over location_1's farm in the day's last seconds: a low, slow swell.
    ok = ok && write_file(folder + "/data/sounds/night.wav", wave_file(tone(196, 1.2, 22050, 0.3, 2), 22050));
    ok = ok && write_file(folder + "/data/sounds/tamsel_fire_attack.wav",
                          wave_file(tone(140, 0.5, 22050, 0.5, 5), 22050));
    // A level earned: the skill and perk choices each open with a rising fanfare, and the
    // HUD's level-up panel with a shorter one.
    ok = ok && write_file(folder + "/data/sounds/skills_screen.wav",
                          wave_file(arpeggio({523.25, 659.25, 783.99, 1046.5}, 0.12, 22050), 22050));
    ok = ok && write_file(folder + "/data/sounds/perks_screen.wav",
                          wave_file(arpeggio({587.33, 739.99, 880.0, 1174.66}, 0.12, 22050), 22050));
    ok = ok && write_file(folder + "/data/sounds/level_up.wav",
                          wave_file(arpeggio({659.25, 987.77}, 0.1, 22050), 22050));
    // The ambient sounds between farm days: the wind over the global map and location_1's
    // town bell, each fired now and then by its place's ambient list.
    ok = ok && write_file(folder + "/data/sounds/ambient/map_wind.wav", wave_file(tone(180, 1.4, 22050, 0.2, 1.5), 22050));
    ok = ok && write_file(folder + "/data/sounds/ambient/town_bell.wav", wave_file(tone(660, 1.0, 22050, 0.3, 4), 22050));
    // The fly-catcher's meadow: its hum and a bug's buzz, now and then from its ambient list.
    ok = ok && write_file(folder + "/data/sounds/ambient/meadow_hum.wav",
                          wave_file(tone(130, 1.6, 22050, 0.15, 1.2), 22050));
    ok = ok && write_file(folder + "/data/sounds/ambient/buzz.wav", wave_file(tone(240, 0.8, 22050, 0.2, 3), 22050));
    // The farm's own sounds, each a short tone of its own: the day, the plants, the bugs,
    // the gathering, the bouquet shop and the fly-catcher.
    const struct {
        const char* name;
        double frequency, seconds, amplitude, decay;
    } farm_sounds[] = {
        {"day_start", 660, 0.4, 0.4, 6},
        {"day_end", 330, 0.6, 0.4, 4},
        {"tick", 1500, 0.04, 0.3, 60},
        {"vegetation_buy", 880, 0.2, 0.4, 14},
        {"vegetation_upgrade", 990, 0.35, 0.4, 8},
        {"vegetation_pour", 600, 0.2, 0.3, 14},
        {"vegetation_hunger", 300, 0.3, 0.3, 8},
        {"vegetation_degrade", 250, 0.4, 0.3, 6},
        {"vegetation_die", 180, 0.6, 0.4, 4},
        {"die_vegetation", 200, 0.8, 0.3, 3},
        {"product_appear", 1100, 0.15, 0.3, 18},
        {"product_harvest", 1300, 0.12, 0.4, 22},
        {"no_room", 220, 0.2, 0.4, 12},
        {"no_room_water", 240, 0.2, 0.4, 12},
        {"no_water", 200, 0.25, 0.4, 10},
        {"ridge_install", 500, 0.3, 0.4, 8},
        {"buy_water_in_game", 700, 0.15, 0.4, 18},
        {"bug_hit", 400, 0.08, 0.5, 40},
        {"bug_simple_sword_hit", 420, 0.08, 0.5, 40},
        {"critial_attack", 520, 0.2, 0.5, 14},
        {"bug_changing", 760, 0.3, 0.3, 8},
        {"boss_bug_hit", 300, 0.12, 0.5, 25},
        {"boss_bug_die", 150, 0.7, 0.5, 4},
        {"drop_bug_items", 980, 0.12, 0.3, 22},
        {"drop_bug_bugitems", 1020, 0.12, 0.3, 22},
        {"drop_bug_prize", 1180, 0.15, 0.3, 18},
        {"dropped_bug_item_harvest", 1240, 0.1, 0.35, 25},
        {"gather_dropped_item", 1240, 0.1, 0.35, 25},
        {"gather_prize_items/exp", 1400, 0.12, 0.35, 20},
        {"gather_prize_items/money", 1600, 0.12, 0.35, 20},
        {"gather_prize_items/water", 800, 0.12, 0.35, 20},
        {"gather_quest_item", 1050, 0.2, 0.35, 12},
        {"gather_quest_item_last_item", 1250, 0.3, 0.35, 8},
        {"helper_click", 900, 0.08, 0.3, 30},
        {"helper_targets_bug", 620, 0.12, 0.3, 20},
        {"helper_targets_pour", 680, 0.12, 0.3, 20},
        {"helper_targets_product", 740, 0.12, 0.3, 20},
        {"whistle_to_helper", 1800, 0.25, 0.3, 8},
        {"tamsel_fire_breath_hit", 160, 0.3, 0.5, 8},
        {"result_screen", 784, 0.4, 0.35, 6},
        {"sell_all", 560, 0.3, 0.4, 10},
        {"bouquet_submited", 1046, 0.35, 0.4, 8},
        {"bouquet_shop/place_in_bouquet_product", 950, 0.12, 0.35, 22},
        {"bouquet_shop/place_in_bouquet_bug_item", 850, 0.12, 0.35, 22},
        {"mini_games/flycatcherminigame/start_show_want_bugs", 740, 0.3, 0.35, 8},
        {"mini_games/flycatcherminigame/select_bug", 1200, 0.08, 0.35, 30},
        {"mini_games/flycatcherminigame/flycathcer_eat_bug", 480, 0.25, 0.45, 10},
        {"mini_games/flycatcherminigame/flycathcer_eat_wrong_bug", 170, 0.4, 0.45, 6},
    };
    // The scene engine's window buttons (a dialog's or a panel's Back and OK), per event.
    for (const char* event : {"activated", "deactivated", "selected", "deselected"})
        ok = ok && write_file(folder + "/data/sounds/in_game_menu_button_" + event + ".wav",
                              wave_file(tone(1000, 0.05, 22050, 0.4, 50), 22050));
    for (const auto& sound : farm_sounds)
        ok = ok && write_file(folder + "/data/sounds/" + sound.name + ".wav",
                              wave_file(tone(sound.frequency, sound.seconds, 22050, sound.amplitude, sound.decay), 22050));
    // The sample study level's shore, played when its trigger switches to the shore.
    ok = ok && write_file(folder + "/data/objects/engine_study/sounds/tide.wav",
                          wave_file(tone(110, 0.6, 22050, 0.3, 4), 22050));
    // The cue sample of the sample windmill animation (samplegen writes the animation).
    ok = ok && write_file(folder + "/anims/test/whoosh_0.wav", wave_file(tone(220, 0.3, 22050, 0.4, 8), 22050));
    bytes.clear();
    ok = ok && ogg_file(melody({0, 4, 7, 12, 7, 4, 5, 9, 12, 9, 5, 2, 7, 11, 14, 7}, 0.5, 44100), 44100, bytes) &&
         write_file(folder + "/music/meadow.ogg", bytes);
    bytes.clear();
    ok = ok && ogg_file(melody({-3, 0, 4, 9, 7, 4, 2, -1, -3, 0, 4, 0}, 0.6, 44100), 44100, bytes) &&
         write_file(folder + "/music/evening.ogg", bytes);
    const std::string list = "music/meadow.ogg\r\nmusic/evening.ogg\r\n";
    ok = ok && write_file(folder + "/music/playlist.txt", std::vector<unsigned char>(list.begin(), list.end()));
    const int width = 160, height = 120, rate = 25, frames = 50;
    bytes.clear();
    ok = ok && ivf_file(width, height, rate, frames,
                        [&](int f, int x, int y) {
                            const int band = (x + f * 4) % width;
                            const std::uint32_t r = std::uint32_t(255 * band / width), g = std::uint32_t(255 * y / height);
                            return r << 16 | g << 8 | 0x60;
                        },
                        bytes) &&
         write_file(folder + "/video/clip.ivf", bytes);
    bytes.clear();
    ok = ok && ivf_file(width, height, rate, frames,
                        [&](int f, int x, int y) {
                            const double cx = width / 2 + 40 * std::cos(f * 0.25), cy = height / 2 + 25 * std::sin(f * 0.25);
                            const double d = std::hypot(x - cx, y - cy);
                            const std::uint32_t a = d < 45 ? 255u : d < 55 ? std::uint32_t(255 * (55 - d) / 10) : 0u;
                            return a << 16 | a << 8 | a;
                        },
                        bytes) &&
         write_file(folder + "/video/_clip.ivf", bytes);
    if (!ok) {
        std::fprintf(stderr, "mediagen: could not write the media below %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
