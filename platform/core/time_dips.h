// Short slow-motion moments on top of the time scale. A dip drops the game clock to `depth` at once
// and eases it back to 1 over `seconds` of real time; dips that overlap take the slowest. The world
// multiplies its step by the dips' factor, so whoever sets the time scale (a photo stop at 0, a
// pause, a level's leave record) keeps their own value and a dip never undoes it.
#pragma once
#include <vector>

namespace gg {

class TimeDips {
public:
    // depth in (0, 1]; seconds of real time > 0. Anything else is ignored.
    void dip(float depth, float seconds);
    // Ends every dip at once: the factor is 1 from the next step.
    void clear() { dips_.clear(); }
    bool active() const { return !dips_.empty(); }
    // The factor the next step will have; exactly 1 with no dip.
    float upcoming() const;
    // The factor for a step of `realStep` seconds, then ages every dip by it; a dip whose time is over
    // is gone, so the step after the last one is exactly 1 again.
    float advance(float realStep);

private:
    struct Dip {
        float depth, seconds, age;
    };
    std::vector<Dip> dips_;
};

}  // namespace gg
