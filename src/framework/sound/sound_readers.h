#pragma once
// The sound file readers behind Fw::DSoundManager::LoadSoundFile, and the writer of the
// decoded-sound cache. Every reader fails quietly (false) so that the next source can
// be tried; all but the FMOD one read through the pak interface, or the disk without one.
//
// Sizes read from files are bounded by the bytes left in the file, and only PCM of 1 or
// 2 channels of 8 or 16 bits is accepted.
#include <cstdint>
#include <string>

#include "platform/sound/sound_device.h"

namespace Fw {

struct FMOD_INSTANCE;

// Where a reader puts the sound: a static buffer made for its format and length.
class SoundBufferTarget {
public:
    virtual ~SoundBufferTarget() = default;
    // Null when the buffer cannot be made.
    virtual platform::SoundBuffer* CreateBuffer(const platform::WaveFormat& format, std::uint32_t bytes) = 0;
};

// The scramble byte the cache writer uses (a reader takes each file's own).
constexpr unsigned char kSoundCacheScramble = 0xA7;

// RIFF WAVE files and cache files: "fmt " (PCM only), "dep " (a changed source makes
// the copy stale), "xor " and "data".
bool ReadWaveFile(const std::string& file_name, SoundBufferTarget& target);
// ".snd" files of 8-bit mu-law or 8-bit linear samples.
bool ReadAuFile(const std::string& file_name, SoundBufferTarget& target);
// Ogg Vorbis through vorbisfile, as 16-bit PCM.
bool ReadOggFile(const std::string& file_name, SoundBufferTarget& target);
// Decoded by FMOD as a sample, by name.
bool ReadFModSoundFile(FMOD_INSTANCE& fmod, const std::string& file_name, SoundBufferTarget& target);

// Writes the first length bytes of the buffer as a cache file naming its source and the
// source's time; false when the name is empty or the file cannot be written.
bool WriteSoundCacheFile(platform::SoundBuffer& buffer, std::uint32_t length, const std::string& cache_file,
                         const std::string& source_file);

// The last-write time of a sound source as a file time: the archive entry's when the
// name is in a mounted pak, else the disk file's; 0 when neither has it.
std::uint64_t SoundSourceTime(const std::string& name);

// A mu-law byte as a 16-bit sample.
std::int16_t MuLawToLinear(std::uint8_t value);

}  // namespace Fw
