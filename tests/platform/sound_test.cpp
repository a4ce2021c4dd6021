/*
 * Exercises the wave parser and the recording sound backend. The parser tests build a valid file
 * in memory, patch single fields or splice chunks, and compare the parsed result or the exact
 * reason for refusal. The recorder tests send calls through the public sound functions and read
 * back what was recorded. The patches rely on the plain file's layout: 12 bytes of RIFF header, 24
 * of format chunk, then the data chunk at offset 36.
 */
#include "platform/sound.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/wave_file.h"

namespace {

using kptest::MakeWave;
using kptest::PutLe16;
using kptest::PutLe32;
using kptest::WaveShape;
using platform::SampleFormat;

// Each row gives a shape to build and what the parser should make of it. Durations are whole
// milliseconds rounded down: 801 frames at 8000 Hz last 100.125 ms and count as 100.
TEST(Wave, AcceptsTheSupportedFormats) {
  struct Case {
    const char* name;
    WaveShape shape;
    SampleFormat format;
    int64_t duration_ms;
  };
  const Case cases[] = {
      {"8-bit mono", {1, 1, 8000, 8, 800, false}, SampleFormat::kUnsigned8, 100},
      {"16-bit stereo", {1, 2, 44100, 16, 4410, false}, SampleFormat::kSigned16, 100},
      {"24-bit mono", {1, 1, 48000, 24, 24000, false}, SampleFormat::kSigned24, 500},
      {"32-bit six channels", {1, 6, 22050, 32, 2205, false}, SampleFormat::kSigned32, 100},
      {"float stereo", {3, 2, 11025, 32, 11025, false}, SampleFormat::kFloat32, 1000},
      {"extensible 16-bit", {1, 2, 16000, 16, 1600, true}, SampleFormat::kSigned16, 100},
      {"extensible float", {3, 1, 8000, 32, 4000, true}, SampleFormat::kFloat32, 500},
      {"odd 8-bit data, padded", {1, 1, 8000, 8, 801, false}, SampleFormat::kUnsigned8, 100},
      {"no frames", {1, 1, 8000, 16, 0, false}, SampleFormat::kSigned16, 0},
  };
  for (const Case& c : cases) {
    const std::string bytes = MakeWave(c.shape);
    std::string error;
    const auto wave = platform::ParseWave(bytes, &error);
    ASSERT_TRUE(wave.has_value()) << c.name << ": " << error;
    EXPECT_EQ(wave->format, c.format) << c.name;
    EXPECT_EQ(wave->channels, c.shape.channels) << c.name;
    EXPECT_EQ(wave->sample_rate, static_cast<int32_t>(c.shape.rate)) << c.name;
    EXPECT_EQ(wave->FrameCount(), c.shape.frames) << c.name;
    EXPECT_EQ(wave->DurationMs(), c.duration_ms) << c.name;
    // An extensible format chunk is 40 bytes instead of 16, which moves the samples 24 bytes
    // further on. The length compared is the parser's own; FrameCount above is what checks it.
    EXPECT_EQ(wave->samples, bytes.substr(kptest::kWaveHeaderSize + (c.shape.extensible ? 24 : 0),
                                          wave->samples.size()))
        << c.name;
  }
}

TEST(Wave, SkipsOtherChunksAndDropsAPartialFrame) {
  const std::string plain = MakeWave({1, 2, 8000, 16, 100, false});
  // A LIST chunk of odd size (with its pad byte) between the format and the data.
  std::string bytes = plain.substr(0, 36) + std::string("LIST\x03\x00\x00\x00xyz\x00", 12) + plain.substr(36);
  // The RIFF size counts everything after its own 8 bytes. It has to follow the inserted chunk, or
  // the file would be refused before the chunk is ever skipped.
  PutLe32(bytes, kptest::kWaveRiffSize, static_cast<uint32_t>(bytes.size() - 8));
  auto wave = platform::ParseWave(bytes);
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->FrameCount(), 100);
  // A data size that ends inside a frame keeps only the whole frames.
  std::string partial = plain;
  // A 16-bit stereo frame takes 4 bytes, so 203 bytes hold 50 whole frames and 3 bytes that are
  // dropped, leaving 200.
  PutLe32(partial, kptest::kWaveDataSize, 4 * 50 + 3);
  wave = platform::ParseWave(partial);
  ASSERT_TRUE(wave.has_value());
  EXPECT_EQ(wave->FrameCount(), 50);
  EXPECT_EQ(wave->samples.size(), 200u);
}

TEST(Wave, RefusesBadHeaders) {
  // 800 frames of 2 bytes make 1600 data bytes, the number the size cases below are measured
  // against.
  const std::string good = MakeWave({1, 1, 8000, 16, 800, false});
  using Mutation = std::function<void(std::string&)>;
  struct Case {
    const char* name;
    std::string bytes;
    Mutation mutate;
    const char* reason;
  };
  auto no_data = good.substr(0, 36);
  // The 36 bytes that remain, less the 8 that the RIFF size does not count, make 28. With the size
  // right, only the absent data chunk is left to complain about.
  PutLe32(no_data, kptest::kWaveRiffSize, 28);
  // The length 12 is given because the literal holds zero bytes, at which the string would
  // otherwise end. Only the 8-byte header of the data chunk is moved ahead of the format chunk,
  // and its size field then lies at 12 + 4 = 16.
  std::string data_first = std::string("RIFF\0\0\0\0WAVE", 12) + good.substr(36, 8) + good.substr(12, 24);
  PutLe32(data_first, kptest::kWaveRiffSize, static_cast<uint32_t>(data_first.size() - 8));
  PutLe32(data_first, 16, 0);  // an empty data chunk ahead of the format
  // Bytes 12 to 35 are the whole format chunk, header included, so this repeats it unchanged.
  std::string two_formats = good.substr(0, 36) + good.substr(12, 24) + good.substr(36);
  PutLe32(two_formats, kptest::kWaveRiffSize, static_cast<uint32_t>(two_formats.size() - 8));
  std::string bad_guid = MakeWave({1, 1, 8000, 16, 10, true});
  bad_guid[20 + 39] ^= 1;  // the last byte of the GUID, which ends the 40-byte format chunk
  std::string bad_valid_bits = MakeWave({1, 1, 8000, 16, 10, true});
  // The format data starts at 20, and its valid bits follow 16 basic bytes and a 2-byte extension
  // size, at 38. 17 is one more than the 16 bits stored.
  PutLe16(bad_valid_bits, 38, 17);
  // At 1000 Hz and one byte per frame this lasts just over 600 seconds but takes only about 600
  // KB, so the limit on length is reached and not the one on size.
  std::string too_long = MakeWave({1, 1, 1000, 8, 600001, false});

  // The offset and value are captured by copy, because the returned function runs long after these
  // parameters are gone.
  auto u16 = [](size_t at, uint16_t v) { return Mutation([=](std::string& b) { PutLe16(b, at, v); }); };
  auto u32 = [](size_t at, uint32_t v) { return Mutation([=](std::string& b) { PutLe32(b, at, v); }); };
  // The expected reasons also fix the order of the parser's checks. Nine channels, a rate of 999
  // or 12 bits make the byte rate wrong as well, so the check of the field itself has to come
  // first. Rows without a mutation use bytes already built broken above.
  const Case cases[] = {
      {"too short", "RIFF", {}, "not a RIFF wave file"},
      {"not RIFF", good, [](std::string& b) { b[3] = 'X'; }, "not a RIFF wave file"},
      {"not WAVE", good, [](std::string& b) { b[8] = 'A'; }, "not a RIFF wave file"},
      {"RIFF size past the end", good, u32(kptest::kWaveRiffSize, static_cast<uint32_t>(good.size())),
       "RIFF size does not match the file"},
      {"RIFF size below 4", good, u32(kptest::kWaveRiffSize, 3), "RIFF size does not match the file"},
      {"format chunk too short", good, u32(kptest::kWaveFormatSize, 14), "format chunk too short"},
      {"data past the end", good, u32(kptest::kWaveDataSize, 1601), "chunk extends past the end of the file"},
      {"huge data size", good, u32(kptest::kWaveDataSize, 0xFFFFFFFFu), "chunk extends past the end of the file"},
      {"no channels", good, u16(kptest::kWaveChannels, 0), "unsupported channel count"},
      {"nine channels", good, u16(kptest::kWaveChannels, 9), "unsupported channel count"},
      {"rate 0", good, u32(kptest::kWaveRate, 0), "unsupported sample rate"},
      {"rate too low", good, u32(kptest::kWaveRate, 999), "unsupported sample rate"},
      {"rate too high", good, u32(kptest::kWaveRate, 384001), "unsupported sample rate"},
      {"wrong byte rate", good, u32(kptest::kWaveByteRate, 8000), "byte rate does not match the format"},
      {"wrong block align", good, u16(kptest::kWaveBlockAlign, 1), "block alignment does not match the format"},
      {"12 bits", good, u16(kptest::kWaveBits, 12), "unsupported bits per sample"},
      {"no bits", good, u16(kptest::kWaveBits, 0), "unsupported bits per sample"},
      {"ADPCM", good, u16(kptest::kWaveTag, 2), "unsupported format tag"},
      {"64-bit float", MakeWave({3, 1, 8000, 32, 10, false}), u16(kptest::kWaveBits, 64),
       "unsupported bits per sample"},
      {"no data chunk", no_data, {}, "no data chunk"},
      {"data before format", data_first, {}, "data chunk before the format chunk"},
      {"two format chunks", two_formats, {}, "two format chunks"},
      {"unknown extensible format", bad_guid, {}, "unsupported extensible format"},
      {"valid bits above bits", bad_valid_bits, {}, "bad valid bits of an extensible format"},
      {"longer than allowed", too_long, {}, "sound too long"},
  };
  for (const Case& c : cases) {
    std::string bytes = c.bytes;
    // Calling an empty std::function throws, so rows without a mutation are skipped here.
    if (c.mutate) c.mutate(bytes);
    std::string error;
    EXPECT_FALSE(platform::ParseWave(bytes, &error).has_value()) << c.name;
    EXPECT_EQ(error, c.reason) << c.name;
  }
  // More data bytes than allowed: a zero-filled data chunk of 64 MiB and a bit.
  std::string too_large = MakeWave({1, 8, 384000, 32, 0, false});
  // One frame is 8 channels of 4 bytes, 32 in all, so this is one frame above the limit. At 384000
  // frames a second it lasts only about 5.5 seconds, which keeps the limit on length out of the
  // way.
  const uint32_t big = static_cast<uint32_t>(platform::kWaveMaxBytes + 32);
  // The file was built with no frames and ends with its data header, so the appended zeros become
  // the data.
  too_large.append(big, '\0');
  PutLe32(too_large, kptest::kWaveDataSize, big);
  PutLe32(too_large, kptest::kWaveRiffSize, static_cast<uint32_t>(too_large.size() - 8));
  std::string error;
  EXPECT_FALSE(platform::ParseWave(too_large, &error).has_value());
  EXPECT_EQ(error, "sound too large");
}

// Cuts the file at each length from empty to one byte short. The RIFF size still states the full
// length, so no prefix may pass, wherever the cut falls.
TEST(Wave, EveryTruncationIsRefusedSafely) {
  const std::string good = MakeWave({1, 1, 8000, 16, 20, true});
  ASSERT_TRUE(platform::ParseWave(good).has_value());
  for (size_t size = 0; size < good.size(); ++size) {
    EXPECT_FALSE(platform::ParseWave(std::string_view(good).substr(0, size)).has_value()) << size;
  }
}

TEST(HeadlessSound, RecordsEveryCallInOrderAndReturnsAtOnce) {
  kptest::TempFolder folder;
  // 2000 frames at 8000 Hz last the 250 ms expected in the records below.
  const std::string wave = folder.Write("Hello.wav", MakeWave({1, 1, 8000, 8, 2000, false}));
  const std::string text = folder.Write("notes.txt", "not a sound");
  using Kind = platform::SoundCall::Kind;
  struct Expected {
    Kind kind;
    std::string path;
    int64_t duration_ms;
  };
  // Recorders nest: the inner one takes the calls while it lives, and its end hands them back to
  // this one.
  platform::SoundRecorder outer;
  {
    platform::SoundRecorder recorder;
    EXPECT_TRUE(platform::PlaySoundFile(wave, platform::SoundMode::kAsync));
    EXPECT_TRUE(platform::PlaySoundFile(wave, platform::SoundMode::kSync));
    // A file that cannot be played returns false but is recorded all the same, with a duration of
    // -1.
    EXPECT_FALSE(platform::PlaySoundFile(text, platform::SoundMode::kSync));
    EXPECT_FALSE(platform::PlaySoundFile(folder.Path("missing.wav"), platform::SoundMode::kAsync));
    platform::PurgeSound();
    platform::CloseMusic();
    const Expected expected[] = {
        {Kind::kAsync, wave, 250},
        {Kind::kSync, wave, 250},
        {Kind::kSync, text, -1},
        {Kind::kAsync, folder.Path("missing.wav"), -1},
        {Kind::kPurge, "", -1},
        {Kind::kCloseMusic, "", -1},
    };
    ASSERT_EQ(recorder.Calls().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
      EXPECT_EQ(recorder.Calls()[i].kind, expected[i].kind) << i;
      EXPECT_EQ(recorder.Calls()[i].path, expected[i].path) << i;
      EXPECT_EQ(recorder.Calls()[i].duration_ms, expected[i].duration_ms) << i;
    }
  }
  platform::PurgeSound();  // goes to the outer recorder again
  ASSERT_EQ(outer.Calls().size(), 1u);
  EXPECT_EQ(outer.Calls()[0].kind, Kind::kPurge);
}

TEST(HeadlessSound, KeepsABoundedRecord) {
  platform::SoundRecorder recorder;
  // Three times the limit and a few more, so that old calls have to be dropped more than once.
  const size_t total = platform::HeadlessSound::kMaxCalls * 3 + 7;
  for (size_t i = 0; i < total; ++i) platform::PlaySoundFile("sound" + std::to_string(i), platform::SoundMode::kAsync);
  EXPECT_LE(recorder.Calls().size(), platform::HeadlessSound::kMaxCalls);
  // Dropping may not empty the record: at least half the limit has to remain.
  EXPECT_GE(recorder.Calls().size(), platform::HeadlessSound::kMaxCalls / 2);
  EXPECT_EQ(recorder.Calls().back().path, "sound" + std::to_string(total - 1));
  // The calls kept have to be the latest ones without a gap. If 40 of 100 remained, the first
  // would be number 60.
  const size_t first = total - recorder.Calls().size();
  EXPECT_EQ(recorder.Calls().front().path, "sound" + std::to_string(first));
}

}  // namespace
