// A shorter soak than `make soak` (tools/soak.cpp): enough levels for several passes over the level
// order, so a per-level leak of objects, tweens, routines, calls or handlers shows as growth.
#include <gtest/gtest.h>

#include "platform/core/event.h"
#include "tests/support/temp_folder.h"
#include "tools/soak_run.h"

namespace {

// Under AddressSanitizer freed memory waits in a quarantine of hundreds of MiB, so resident memory
// climbs whatever the game does, and every frame is slower: the sanitized suite plays fewer levels
// and checks the counts only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(EventStats, CountsHandlersAcrossEventsThroughCopiesRemovalAndDestruction) {
    const size_t before = gg::EventStats::handlers();
    {
        gg::Event<int> a;
        const int id = a.add([](int) {});
        a.add([](int) {});
        gg::Event<> b;
        b.add([] {});
        EXPECT_EQ(gg::EventStats::handlers(), before + 3);
        a.raise(1);  // raising works on a copy, which is gone afterwards
        EXPECT_EQ(gg::EventStats::handlers(), before + 3);
        gg::Event<int> copy = a;
        EXPECT_EQ(gg::EventStats::handlers(), before + 5);
        a.remove(id);
        b.clear();
        EXPECT_EQ(gg::EventStats::handlers(), before + 3);
        copy = gg::Event<int>();
        EXPECT_EQ(gg::EventStats::handlers(), before + 1);
    }
    EXPECT_EQ(gg::EventStats::handlers(), before);
}

TEST(Soak, TwoHundredLevelsInARowKeepCountsAndMemoryFlat) {
    gg::test::TempFolder data;
    gg::soak::Options o;
    // Sanitized, each level takes seconds: three passes over the eight-level order still show a
    // count that grows per level.
    o.levels = kSanitized ? 24 : 200;
    o.dataDir = data.path().string();
    const gg::soak::Result r = gg::soak::run(o);
    ASSERT_EQ(r.levelsPlayed, o.levels);
    // Level numbers advance one by one: every level ended and the next one came up.
    for (size_t i = 1; i < r.samples.size(); ++i)
        ASSERT_EQ(r.samples[i].level, r.samples[i - 1].level + 1) << i;
    // A per-level leak of 10 KiB adds about 1.2 MiB between the windows.
    const auto problems = gg::soak::growth(r.samples, 0.2, 0.2, 2, kSanitized ? 1L << 40 : 1024);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems)
                                  << "\nfirst: " << gg::soak::describe(r.samples.front())
                                  << "\nlast: " << gg::soak::describe(r.samples.back());
}

// The check itself: a count or the heap climbing level by level is reported, flat ones are not.
TEST(Soak, GrowthReportsAClimbingCountOrHeapAndNotFlatOnes) {
    std::vector<gg::soak::Sample> flat;
    for (int i = 0; i < 40; ++i) {
        gg::soak::Sample s;
        s.level = i + 1;
        s.name = i % 2 ? "A" : "B";
        s.objects = i % 2 ? 100 : 120;  // levels differ; the same level does not grow
        s.rssKiB = 50000 + (i % 3) * 300;
        s.heapKiB = 8000;
        flat.push_back(s);
    }
    EXPECT_TRUE(gg::soak::growth(flat, 0.1, 0.2, 2, 1024).empty());
    struct Case {
        const char* what;
        void (*climb)(gg::soak::Sample&, int);
    };
    const Case cases[] = {
        {"event handlers grew", [](gg::soak::Sample& s, int i) { s.handlers = static_cast<size_t>(i); }},
        {"routines grew", [](gg::soak::Sample& s, int i) { s.routines = static_cast<size_t>(i / 4); }},
        {"heap in use grew", [](gg::soak::Sample& s, int i) { s.heapKiB += 60 * i; }},
    };
    for (const Case& c : cases) {
        auto climbing = flat;
        for (int i = 0; i < 40; ++i) c.climb(climbing[i], i);
        const auto problems = gg::soak::growth(climbing, 0.1, 0.2, 2, 1024);
        ASSERT_EQ(problems.size(), 1u) << c.what;
        EXPECT_NE(problems[0].find(c.what), std::string::npos) << problems[0];
    }
}

}  // namespace
