// The autoplay bot with something more a player does on top of it: a callback that may add input to
// any frame after the bot's own (a tap on a side button, a press on "Retry").
#pragma once
#include <functional>
#include <memory>

#include "game/autoplay/autoplay_bot.h"

namespace gg::testing {

class BotWithTaps : public InputSource {
public:
    using Extra = std::function<void(int64_t frame, InputState& state)>;
    BotWithTaps(autoplay::AutoplayTarget target, Extra extra) : bot_(target), extra_(std::move(extra)) {}
    void sample(int64_t frame, InputState& state) override {
        bot_.sample(frame, state);
        if (extra_) extra_(frame, state);
    }
    const autoplay::AutoplayBot& bot() const { return bot_; }

private:
    autoplay::AutoplayBot bot_;
    Extra extra_;
};

}  // namespace gg::testing
