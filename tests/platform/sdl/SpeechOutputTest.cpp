// The guide's Turkish voice is heard: speech rendered into a WAV file is not silence.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/SpeechOutput.h"
#include "tests/support/TempFolder.h"

namespace {

void writeWav(const std::string& path, const std::vector<short>& samples, int rate) {
    std::ofstream out(path, std::ios::binary);
    // Puts out the lowest byte first, as WAV wants, whatever the machine's own order.
    auto word = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out << "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header make 36.
    word(36 + data, 4);
    out << "WAVEfmt ";
    // PCM in one channel, so at 22050 samples a second the byte rate is 44100.
    word(16, 4), word(1, 2), word(1, 2), word(static_cast<uint32_t>(rate), 4);
    word(static_cast<uint32_t>(rate * 2), 4), word(2, 2), word(16, 2);
    out << "data";
    word(data, 4);
    out.write(reinterpret_cast<const char*>(samples.data()), data);
}

// sox's root-mean-square amplitude of a sound file, or -1.
double rmsAmplitude(const std::string& path) {
    // The path stands in single quotes and so must not contain one. sox prints its statistics to
    // stderr, which popen does not read without the redirection.
    const std::string command = "sox '" + path + "' -n stat 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char line[256];
    double rms = -1;
    while (fgets(line, sizeof line, pipe) != nullptr) {
        // A space in the pattern matches any run of blanks, so sox's column padding does not
        // matter. If no line matches, rms stays -1 and the caller's check fails.
        if (std::sscanf(line, "RMS amplitude: %lf", &rms) == 1) break;
    }
    pclose(pipe);
    return rms;
}

TEST(SpeechOutput, TheTurkishVoiceSpeaksIntoAWavFileThatIsNotSilent) {
    const std::vector<short> samples = sdl::SpeechOutput::render("büyük yumuşak ge, boşluk");
    ASSERT_GT(samples.size(), 22050u / 2) << "half a second of speech at least";
    TempFolder folder("fqspeech");
    const std::string path = (folder / "speech.wav").string();
    writeWav(path, samples, 22050);
    EXPECT_GT(rmsAmplitude(path), 0.01);
}

}  // namespace
