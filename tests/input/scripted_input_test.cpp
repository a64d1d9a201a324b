/*
 * Turns input scripts into per-frame input and checks both ends of that path. A good script is
 * parsed once and then sampled frame by frame into a single InputState, whose edges, held states,
 * clicks and overlay presses are written out as one text line per frame. Bad scripts must throw
 * with the script's name and line number in front.
 */
#include "platform/input/scripted_input.h"

#include <gtest/gtest.h>

TEST(ScriptedInput, EdgesLastOneFrameAndTapsCanBeginAndEndTogether) {
    auto script = gg::ScriptedInput::parse(R"(# a drag, a tap and a key
0 down 100 200
2 move 150 200
3 up 150 210
5 down 10 10
5 up 10 10
6 key P down
8 key P up
9 click [UI]/Shop Button
9 gui Add Coins
10 quit
)",
                                           "drag.txt");
    // The same state serves every frame, so each sample has to clear the last frame's edges yet
    // keep what is held.
    gg::InputState s;
    std::vector<std::string> seen;
    for (int f = 0; f <= 10; ++f) {
        script.sample(f, s);
        std::string line = std::to_string(f) + ":";
        if (s.buttonWentDown(0)) line += " down";
        if (s.buttonHeld(0)) line += " held";
        if (s.buttonWentUp(0)) line += " up";
        if (s.keyWentDown(gg::Key::P)) line += " Pdown";
        if (s.keyHeld(gg::Key::P)) line += " P";
        if (s.keyWentUp(gg::Key::P)) line += " Pup";
        for (auto& c : s.uiClicks()) line += " click=" + c;
        for (auto& c : s.overlayPresses()) line += " gui=" + c;
        if (s.quitRequested()) line += " quit";
        seen.push_back(line);
        if (f == 2) {
            EXPECT_EQ(s.pointerPosition(), gg::vec3(150, 200, 0));
        }
    }
    // Frame 5 presses and releases in one sample and reports down, held and up together; frame 3,
    // a release alone, reports up without held.
    EXPECT_EQ(seen, (std::vector<std::string>{"0: down held", "1: held", "2: held", "3: up",
                                              "4:", "5: down held up", "6: Pdown P", "7: P", "8: Pup",
                                              "9: click=[UI]/Shop Button gui=Add Coins", "10: quit"}));
}

TEST(ScriptedInput, MalformedLinesNameTheirLine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0 down 1\n", "s:1: 'down' takes x and y"},
        {"\n\nx down 1 2\n", "s:3: expected a frame number, got 'x'"},
        {"0 key Pee down\n", "s:1: unknown key 'Pee'"},
        {"0 key P sideways\n", "s:1: expected 'key <KEY> down|up'"},
        {"0 jump\n", "s:1: unknown event 'jump'"},
        {"0 move a b\n", "s:1: 'move': x and y must be numbers"},
        {"0 click\n", "s:1: 'click' needs a scene path"},
        {"-1 quit\n", "s:1: expected a frame number, got '-1'"},
    };
    for (auto& [text, expected] : cases) {
        try {
            gg::ScriptedInput::parse(text, "s");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const gg::InputScriptError& e) {
            EXPECT_EQ(std::string(e.what()), expected);
        }
    }
}
