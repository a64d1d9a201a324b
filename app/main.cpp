// The command line: play in a window, run headless, or run the tools.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/run_options.h"
#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/level_validator.h"
#include "platform/core/log.h"
#include "platform/runtime/engine.h"
#include "platform/runtime/offscreen_run.h"
#include "platform/runtime/windowed_loop.h"

namespace {

// Log lines to standard output, one per line; warnings and errors carry their level in front.
void printLogLines() {
    // Levels other than Warning and Error get an empty prefix, so ordinary lines print just as
    // they were logged.
    gg::Log::addSink([](const gg::LogLine& l) {
        const char* prefix = l.level == gg::LogLevel::Warning ? "warning: "
                             : l.level == gg::LogLevel::Error ? "error: "
                                                              : "";
        std::cout << prefix << l.text << '\n';
        // Flushing after each line lets a reader on a pipe see it at once, and keeps it if the
        // process later dies abruptly.
        std::cout.flush();
    });
}

// sscanf must fill all three values: "1080x1920" gives w = 1080, x = 'x', h = 1920, while "1080"
// fills only one and fails. "1080*1920" fills three but is refused for its separator. w and h may
// already be overwritten when this returns false, so the caller must not go on with them.
bool parseScreen(const std::string& text, int& w, int& h) {
    char x = 0;
    return std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w > 0 && h > 0;
}

}  // namespace

// Works in stages: parse, check the values, then hand over to exactly one way of running. Exit
// code 2 marks an option value refused here, 1 an exception from the run or the level validation;
// otherwise the chosen runner's own result is returned.
int main(int argc, char** argv) {
    CLI::App app{"Glitter Gallop"};
    // CLI11 binds these fields by reference and writes them during the parse, so an option that is
    // not given keeps the default set in EngineOptions.
    gg::EngineOptions opt;
    std::string screen = "1080x1920";
    std::vector<std::string> shots;
    app.add_flag("--headless", opt.headless,
                 "run with no window, a fixed step, and the log on standard output");
    app.add_option("--frames", opt.frames, "stop after N frames (headless)");
    app.add_option("--dt", opt.fixedStep, "fixed step in seconds, above 0 and at most 1 (default 1/60)");
    app.add_option("--scene", opt.scene, "first scene (default Main: assets/Scenes/Main.json)");
    app.add_option("--input", opt.inputFile, "scripted input file")->check(CLI::ExistingFile);
    app.add_option("--record", opt.recordFile, "write the run's input, frame by frame, as an input script");
    app.add_option("--data-dir", opt.dataDir, "persistent data folder (preference store and saved files)");
    app.add_option("--resources", opt.resourceRoots,
                   "an extra resource root searched before assets/ (repeatable)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--screen", screen, "screen size in pixels, WxH (default 1080x1920)");
    app.add_option("--lang", opt.language, "system language: en, zh, zh-Hans, zh-Hant, ja, fr, de, ...");
    app.add_option("--model", opt.model, "device model");
    app.add_option("--os", opt.operatingSystem, "operating-system text");
    app.add_option("--clock", opt.clock, "the local wall clock at start, \"YYYY-MM-DD HH:MM:SS\"");
    app.add_flag("--dump-prefs", opt.dumpPrefs, "at exit, print the preference store as one JSON line");
    app.add_option("--seed", opt.seed, "seed of the random numbers (default 1)");
    app.add_flag("--render", opt.render, "with --headless: render every frame offscreen (software OpenGL)");
    app.add_option("--screenshot", shots, "FRAME:FILE: write the screen of that frame as a PNG (repeatable)");
    // Like the other bound variables, these must be declared before the parse, which writes into
    // them.
    std::string autoplay;
    bool validateLevels = false;
    app.add_option(
        "--autoplay", autoplay,
        "let the bot play: win, lose-step2, lose-step4, lose-step6, lose-mud, visible-fruit or a score");
    app.add_flag("--validate-levels", validateLevels,
                 "play every level of the level order with the bot for each target, print a table, and exit");
    // This macro returns from main by itself on a parse error or --help, so nothing below runs in
    // those cases.
    CLI11_PARSE(app, argc, argv);

    // The default text goes through here too, so the screen size in opt comes from this call. It
    // has to precede the bot, which is built with opt.screenWidth.
    if (!parseScreen(screen, opt.screenWidth, opt.screenHeight)) {
        std::cerr << "error: --screen: expected WxH, got '" << screen << "'\n";
        return 2;
    }
    // Besides checking, this moves the parsed shots into opt.screenshots, which the choice between
    // offscreen and headless below reads.
    if (std::string problem = gg::app::CheckRunOptions(shots, opt); !problem.empty()) {
        std::cerr << "error: " << problem << '\n';
        return 2;
    }
    // Takes precedence over --headless and --autoplay, and returns before the log sink is added,
    // so that sink puts no log lines among the table's rows.
    if (validateLevels) {
        try {
            return gg::autoplay::PrintLevelReports(gg::autoplay::ValidateLevels(opt, true), std::cout);
        } catch (const std::exception& e) {
            std::cout << "error: " << e.what() << std::endl;
            return 1;
        }
    }
    // Stays null without --autoplay; the null pointer is then passed on to the runner.
    std::unique_ptr<gg::autoplay::AutoplayBot> bot;
    if (!autoplay.empty()) {
        try {
            bot = std::make_unique<gg::autoplay::AutoplayBot>(gg::autoplay::ParseAutoplayTarget(autoplay),
                                                              opt.screenWidth);
        } catch (const std::exception& e) {
            std::cerr << "error: " << e.what() << '\n';
            return 2;
        }
    }
    // Added before an engine is built, so lines logged during its construction are printed as
    // well.
    printLogLines();
    try {
        // The bot, or the input script, plays in whichever run was asked for: a window, offscreen or
        // headless.
        if (!opt.headless) return gg::runWindowed(opt, {}, std::move(bot));
        // A screenshot needs rendered pixels, so asking for one selects the offscreen run even
        // without --render.
        if (opt.render || !opt.screenshots.empty()) return gg::runOffscreen(opt, std::move(bot));
        gg::Engine engine(opt);
        engine.useGivenOrScriptedInput(std::move(bot));
        return engine.runHeadless();
    } catch (const std::exception& e) {
        // Written to standard output, the stream the log lines use, so the error appears in order
        // after them.
        std::cout << "error: " << e.what() << std::endl;
        return 1;
    }
}
