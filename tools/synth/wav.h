// 16-bit PCM mono WAV files: writing from floats in -1..1 and reading back to floats.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace wav {

// Read fills a Clip and WriteMono16 does not use one. Read sets fields as it meets chunks, so
// after a false return some may already hold new values; use the clip only when Read returns true.
struct Clip {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;  // interleaved when channels > 1
};

// Shifting out the low byte first gives little-endian output whatever the host's byte order: 44100
// (0xAC44) is written as 44 AC 00 00.
inline void PutU32(std::ofstream& f, uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                 static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    f.write(b, 4);
}
inline void PutU16(std::ofstream& f, uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    f.write(b, 2);
}

// Converts with rounding and saturation; returns false when the file cannot be written.
inline bool WriteMono16(const std::string& path, const std::vector<float>& data, int sampleRate) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    const uint32_t bytes = static_cast<uint32_t>(data.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. With 1000 samples, bytes is 2000 and this field 2036.
    PutU32(f, 36 + bytes);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    PutU32(f, 16);
    PutU16(f, 1);  // PCM
    PutU16(f, 1);  // mono
    PutU32(f, static_cast<uint32_t>(sampleRate));
    PutU32(f, static_cast<uint32_t>(sampleRate) * 2);
    PutU16(f, 2);
    PutU16(f, 16);
    f.write("data", 4);
    PutU32(f, bytes);
    for (float x : data) {
        // 0.5 gives 16383.5, which lround takes away from zero to 16384. Input of -1 gives -32767;
        // -32768 is reached only by input below -1.
        long v = std::lround(static_cast<double>(x) * 32767.0);
        if (v > 32767) v = 32767;
        if (v < -32768) v = -32768;
        PutU16(f, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return static_cast<bool>(f);
}

// Walks from the highest byte down, so 44 AC with n = 2 gives 0xAC44. There is no bounds check
// here: callers must first know that at + n lies inside b.
inline uint32_t GetLE(const std::vector<unsigned char>& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<size_t>(i)];
    return v;
}

// Reads a PCM WAV (any chunk order); returns false with a reason when it is not 16-bit PCM.
inline bool Read(const std::string& path, Clip& out, std::string& error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot open";
        return false;
    }
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFmt = false, haveData = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
        uint32_t size = GetLE(b, at + 4, 4);
        size_t body = at + 8;
        if (body + size > b.size()) {
            error = "truncated chunk " + id;
            return false;
        }
        // The size test comes first, so the reads up to offset 15 stay inside the chunk.
        if (id == "fmt ") {
            if (size < 16 || GetLE(b, body, 2) != 1) {
                error = "not PCM";
                return false;
            }
            out.channels = static_cast<int>(GetLE(b, body + 2, 2));
            out.sampleRate = static_cast<int>(GetLE(b, body + 4, 4));
            out.bitsPerSample = static_cast<int>(GetLE(b, body + 14, 2));
            haveFmt = true;
        } else if (id == "data") {
            out.samples.resize(size / 2);
            for (size_t i = 0; i < out.samples.size(); ++i)
                out.samples[i] = static_cast<int16_t>(GetLE(b, body + 2 * i, 2));
            haveData = true;
        }
        // Chunks start on even offsets, so an odd size has a pad byte after it: size 5 advances 8
        // + 5 + 1 = 14. Chunks with other ids are skipped this way.
        at = body + size + (size & 1);
    }
    if (!haveFmt || !haveData) {
        error = "missing fmt or data chunk";
        return false;
    }
    // Tested after the loop because the fmt chunk may follow the data chunk.
    if (out.bitsPerSample != 16) {
        error = "not 16-bit";
        return false;
    }
    return true;
}

}  // namespace wav
