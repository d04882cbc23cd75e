// vexaloria_soundcheck: listens to the generated clips by numbers.
// Usage: vexaloria_soundcheck <sounds.json> <folder>      check every clip of the catalogue
//        vexaloria_soundcheck --selftest <scratch folder>  prove that each fault is caught
//
// Per clip: duration, peak and RMS in dBFS, clipped samples; for loops the seam jump
// |last - first| and the slope difference |(s[1] - s[0]) - (s[n-1] - s[n-2])| in full-scale
// units. Fails on a missing or unreadable file, a clipped sample, a clip quieter than -40 dBFS
// RMS, a loop outside 8-20 s, or a seam step that stands out: larger than the absolute floor
// below and larger than 1.5 times the 99.9th percentile of the clip's own sample steps (a
// bright loop legitimately moves more per sample than a pad, a click at the seam stands out
// against both).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "wav.h"

namespace {

constexpr double kSilentRmsDb = -40.0;
constexpr double kSeamFloor = 0.03;  // full scale = 1.0
constexpr double kSeamFactor = 1.5;
constexpr double kMinLoopSeconds = 8.0;
constexpr double kMaxLoopSeconds = 20.0;

struct Report {
    std::string name;
    bool loop = false;
    bool ok = true;
    std::string problem;
    double seconds = 0, peakDb = -999, rmsDb = -999, seamJump = 0, seamSlope = 0, jumpLimit = 0, slopeLimit = 0;
    long clipped = 0;
};

double Db(double x) { return x > 0 ? 20.0 * std::log10(x) : -999.0; }

Report Check(const std::string& name, const std::string& path, bool loop) {
    Report r;
    r.name = name;
    r.loop = loop;
    wav::Clip clip;
    std::string error;
    if (!wav::Read(path, clip, error)) {
        r.ok = false;
        r.problem = error;
        return r;
    }
    if (clip.channels != 1 || clip.samples.size() < 4) {
        r.ok = false;
        r.problem = "expected a mono clip with samples";
        return r;
    }
    const auto& s = clip.samples;
    const size_t n = s.size();
    double peak = 0, sum = 0;
    for (int16_t v : s) {
        double x = v / 32768.0;
        peak = std::max(peak, std::fabs(x));
        sum += x * x;
        if (v >= 32767 || v <= -32767) ++r.clipped;
    }
    r.seconds = static_cast<double>(n) / clip.sampleRate;
    r.peakDb = Db(peak);
    r.rmsDb = Db(std::sqrt(sum / static_cast<double>(n)));
    auto at = [&](size_t i) { return s[i] / 32768.0; };
    r.seamJump = std::fabs(at(n - 1) - at(0));
    r.seamSlope = std::fabs((at(1) - at(0)) - (at(n - 1) - at(n - 2)));
    // The clip's own step sizes (first and second differences), seam excluded.
    std::vector<double> d1, d2;
    for (size_t i = 1; i < n; ++i) d1.push_back(std::fabs(at(i) - at(i - 1)));
    for (size_t i = 2; i < n; ++i) d2.push_back(std::fabs((at(i) - at(i - 1)) - (at(i - 1) - at(i - 2))));
    auto p999 = [](std::vector<double>& v) {
        size_t k = std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * 0.999));
        std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
        return v[k];
    };
    r.jumpLimit = std::max(kSeamFloor, kSeamFactor * p999(d1));
    r.slopeLimit = std::max(kSeamFloor, kSeamFactor * p999(d2));
    std::vector<std::string> problems;
    if (r.clipped > 0) problems.push_back("clips");
    if (r.rmsDb < kSilentRmsDb) problems.push_back("silent");
    if (loop) {
        if (r.seamJump > r.jumpLimit) problems.push_back("seam jump");
        if (r.seamSlope > r.slopeLimit) problems.push_back("seam slope");
        if (r.seconds < kMinLoopSeconds || r.seconds > kMaxLoopSeconds) problems.push_back("loop length");
    }
    for (const auto& p : problems) r.problem += (r.problem.empty() ? "" : ", ") + p;
    r.ok = problems.empty();
    return r;
}

void Print(const std::vector<Report>& reports) {
    std::printf("%-14s %-4s %7s %9s %9s %7s %9s %9s %9s %9s  %s\n", "clip", "loop", "sec", "peak dB", "rms dB",
                "clipped", "seamJump", "(limit)", "seamSlope", "(limit)", "result");
    for (const auto& r : reports) {
        if (r.loop)
            std::printf("%-14s %-4s %7.2f %9.2f %9.2f %7ld %9.5f %9.5f %9.5f %9.5f  %s\n", r.name.c_str(), "yes", r.seconds,
                        r.peakDb, r.rmsDb, r.clipped, r.seamJump, r.jumpLimit, r.seamSlope, r.slopeLimit,
                        r.ok ? "ok" : ("FAIL: " + r.problem).c_str());
        else
            std::printf("%-14s %-4s %7.2f %9.2f %9.2f %7ld %9s %9s %9s %9s  %s\n", r.name.c_str(), "no", r.seconds,
                        r.peakDb, r.rmsDb, r.clipped, "-", "-", "-", "-", r.ok ? "ok" : ("FAIL: " + r.problem).c_str());
    }
}

// The member `key` of an object; nullptr when `v` is not an object or has no such member.
const nlohmann::json* Member(const nlohmann::json& v, const char* key) {
    if (!v.is_object()) return nullptr;
    const auto it = v.find(key);
    return it != v.end() ? &*it : nullptr;
}

int CheckCatalogue(const std::string& catalogue, const std::string& folder) {
    std::ifstream in(catalogue, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << catalogue << "\n";
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        std::cerr << catalogue << ": " << e.what() << "\n";
        return 1;
    }
    const nlohmann::json* sounds = Member(root, "sounds");
    if (!sounds || !sounds->is_array() || sounds->empty()) {
        std::cerr << catalogue << ": no \"sounds\" list\n";
        return 1;
    }
    std::vector<Report> reports;
    for (const auto& e : *sounds) {
        const nlohmann::json* name = Member(e, "name");
        const nlohmann::json* file = Member(e, "file");
        const nlohmann::json* loop = Member(e, "loop");
        Report r;
        r.name = name && name->is_string() ? name->get<std::string>() : "?";
        if (!name || !name->is_string() || !file || !file->is_string() || !loop || !loop->is_boolean()) {
            r.ok = false;
            r.problem = "catalogue entry lacks name, file or loop";
            reports.push_back(r);
            continue;
        }
        const nlohmann::json* category = Member(e, "category");
        const nlohmann::json* isMusic = Member(e, "isMusic");
        if (category && isMusic && (*category == "music") != (*isMusic == true)) {
            r.ok = false;
            r.problem = "category and isMusic disagree";
            reports.push_back(r);
            continue;
        }
        const std::string path = (std::filesystem::path(folder) / file->get<std::string>()).string();
        reports.push_back(Check(name->get<std::string>(), path, loop->get<bool>()));
    }
    Print(reports);
    long failed = std::count_if(reports.begin(), reports.end(), [](const Report& r) { return !r.ok; });
    std::printf("%zu clips, %ld failed\n", reports.size(), failed);
    return failed == 0 ? 0 : 1;
}

// Writes one clip with each fault and a clean one, and expects exactly the faults to be found.
int SelfTest(const std::string& folder) {
    std::filesystem::create_directories(folder);
    const int rate = 22050;
    auto path = [&](const char* n) { return (std::filesystem::path(folder) / n).string(); };
    auto tone = [&](double seconds, double amp, double cycles) {
        std::vector<float> b(static_cast<size_t>(seconds * rate));
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = static_cast<float>(amp * std::sin(2.0 * 3.14159265358979323846 * cycles * static_cast<double>(i) / static_cast<double>(b.size())));
        return b;
    };
    // 10 s, a whole number of cycles: a seamless loop.
    wav::WriteMono16(path("clean.wav"), tone(10.0, 0.5, 2200.0), rate);
    // Same level, but half a cycle short: the end does not meet the start.
    wav::WriteMono16(path("seam.wav"), tone(10.0, 0.5, 2200.25), rate);
    wav::WriteMono16(path("clipped.wav"), tone(10.0, 1.3, 2200.0), rate);
    wav::WriteMono16(path("quiet.wav"), tone(10.0, 0.005, 2200.0), rate);
    wav::WriteMono16(path("short.wav"), tone(2.0, 0.5, 440.0), rate);
    struct Case { const char* file; bool loop; bool expectOk; const char* expect; };
    const Case cases[] = {
        {"clean.wav", true, true, ""},        {"seam.wav", true, false, "seam jump"},
        {"clipped.wav", true, false, "clips"}, {"quiet.wav", true, false, "silent"},
        {"short.wav", true, false, "loop length"}, {"short.wav", false, true, ""},
        {"missing.wav", false, false, "cannot open"},
    };
    int wrong = 0;
    std::vector<Report> reports;
    for (const Case& c : cases) {
        Report r = Check(c.file, path(c.file), c.loop);
        bool right = r.ok == c.expectOk && (c.expectOk || r.problem.find(c.expect) != std::string::npos);
        if (!right) {
            std::printf("self-test: %s (loop %d) gave '%s', expected %s\n", c.file, c.loop, r.problem.c_str(),
                        c.expectOk ? "ok" : c.expect);
            ++wrong;
        }
        reports.push_back(r);
    }
    Print(reports);
    std::printf("self-test: %d wrong verdicts\n", wrong);
    return wrong == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--selftest") return SelfTest(argv[2]);
    if (argc != 3) {
        std::cerr << "usage: vexaloria_soundcheck <sounds.json> <folder> | --selftest <folder>\n";
        return 2;
    }
    return CheckCatalogue(argv[1], argv[2]);
}
