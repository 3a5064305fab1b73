/*
 * Checks clip decoding and source playback with WAV data built in memory, so no sound file is
 * needed. Time moves only when a test steps the host, which lets it look at a half-second clip
 * both before and after its end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioSource.h"
#include "engine/core/Host.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

// Mono 16-bit PCM at 8 kHz, `seconds` long.
std::vector<std::uint8_t> Wav(float seconds) {
    // One frame is one two-byte sample: 0.5 seconds gives 4000 frames and 8000 data bytes after
    // the 44-byte header.
    std::uint32_t frames = static_cast<std::uint32_t>(8000 * seconds), data = frames * 2;
    std::vector<std::uint8_t> b(44 + data, 0);
    auto u32 = [&](size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
    auto u16 = [&](size_t at, std::uint16_t v) { std::memcpy(&b[at], &v, 2); };
    std::memcpy(&b[0], "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes, hence 44 - 8 = 36 plus the data.
    u32(4, 36 + data);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    u32(16, 16);
    u16(20, 1);
    u16(22, 1);
    u32(24, 8000);
    // Bytes per second: 8000 frames of 2 bytes.
    u32(28, 16000);
    u16(32, 2);
    u16(34, 16);
    std::memcpy(&b[36], "data", 4);
    u32(40, data);
    return b;
}

TEST(AudioClip, DecodesWavAndRefusesBrokenOnes) {
    auto clip = AudioClip::FromEncoded(Wav(0.5f), "Click");
    ASSERT_TRUE(clip.has_value()) << clip.error().message;
    EXPECT_NEAR((*clip)->Length(), 0.5f, 1e-4f);
    EXPECT_EQ((*clip)->Name(), "Click");
    auto broken = Wav(0.5f);
    broken[20] = 99;  // unknown encoding
    EXPECT_FALSE(AudioClip::FromEncoded(broken, "Broken").has_value());
    EXPECT_FALSE(AudioClip::FromEncoded({}, "Empty").has_value());
    EXPECT_FALSE(AudioClip::FromFile("/nonexistent/clip.wav").has_value());
}

TEST(AudioSource, PlaysForTheClipLengthAndMutesAtOnce) {
    Host host;
    auto* source = host.Root().AddChild("Sfx")->AddComponent<AudioSource>();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();  // no clip: nothing
    EXPECT_FALSE(source->IsPlaying());
    source->clip = *AudioClip::FromEncoded(Wav(0.5f), "Click");
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->SetMute(true);
    EXPECT_TRUE(source->Mute());
    EXPECT_TRUE(source->IsPlaying());  // muted, still running
    // Twenty frames make about 0.33 seconds, short of the clip's end; the next twenty reach 0.67
    // and pass it.
    for (int i = 0; i < 20; ++i) host.Step(1.0 / 60);
    EXPECT_TRUE(source->IsPlaying());
    for (int i = 0; i < 20; ++i) host.Step(1.0 / 60);
    EXPECT_FALSE(source->IsPlaying());

    source->loop = true;
    source->Play();
    // Two seconds, four times the clip's length, so only looping can keep it playing.
    for (int i = 0; i < 120; ++i) host.Step(1.0 / 60);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    source->GetNode().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace engine
