// soak: plays levels in a row headless with the autoplay bot (2,000 by default) and checks that scene
// objects, pooled objects, tweens, routines, delayed calls, event handlers and resident memory stay
// flat; prints a sample every 100 levels and the first and last one. Exit status 1 when one grows.
//
//   tool_soak [levels]        (make soak)
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/core/log.h"
#include "tools/soak_run.h"

int main(int argc, char** argv) {
    gg::soak::Options o;
    if (argc > 1) {
        try {
            o.levels = std::stoi(argv[1]);
        } catch (const std::exception&) {
            o.levels = 0;
        }
        if (o.levels < 4) {
            std::cerr << "usage: tool_soak [levels, at least 4]\n";
            return 2;
        }
    }
    const auto folder = std::filesystem::temp_directory_path() / ("gg-soak-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    o.dataDir = folder.string();
    int errors = 0;
    std::string firstError;
    const int sink = gg::Log::addSink([&](const gg::LogLine& l) {
        if (l.level == gg::LogLevel::Error && errors++ == 0) firstError = l.text;
    });
    const auto t0 = std::chrono::steady_clock::now();
    gg::soak::Result r;
    try {
        r = gg::soak::run(o);
    } catch (const std::exception& e) {
        std::cerr << "soak: " << e.what() << '\n';
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    gg::Log::removeSink(sink);
    std::filesystem::remove_all(folder);
    for (size_t i = 0; i < r.samples.size(); ++i)
        if (i % 100 == 0 || i + 1 == r.samples.size()) std::cout << gg::soak::describe(r.samples[i]) << '\n';
    std::cout << "played " << r.levelsPlayed << " levels in " << r.frames << " frames, " << seconds
              << " s; moved on with N: " << r.movedOn << "; errors logged: " << errors << '\n';
    for (const auto& [name, n] : r.movedOnByLevel)
        std::cout << "  moved on with N: " << name << " " << n << "x\n";
    if (errors) std::cout << "first error: " << firstError << '\n';
    const auto problems = gg::soak::growth(r.samples, 0.1, 0.1, 2, 2048);
    for (const auto& p : problems) std::cout << "GROWTH: " << p << '\n';
    return problems.empty() && r.levelsPlayed == o.levels ? 0 : 1;
}
