#include "platform/runtime/heap_trim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

// Resident bytes of this process.
long residentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Many small blocks freed in the middle of the heap (a block kept above them, so the allocator cannot
// give them back by shrinking its top) stay resident until trimmed; a trim gives them back, and with
// nothing new freed the next check does not trim again.
TEST(HeapTrimmer, GivesBackWhatWasFreedInTheMiddleOfTheHeapOnce) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "only glibc's allocator keeps freed pages this way";
#endif
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for glibc's and holds freed blocks back";
#endif
    gg::HeapTrimmer trimmer(std::size_t{8} << 20);
    trimmer.trim();
    EXPECT_FALSE(trimmer.check());

    constexpr int kBlocks = 12000;  // 48 MB in blocks small enough for the heap, not their own mappings
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.emplace_back(new char[4000]);
        for (int b = 0; b < 4000; b += 512) blocks.back()[b] = static_cast<char>(i);
    }
    auto above = std::make_unique<char[]>(4000);
    above[0] = 1;
    const long filled = residentBytes();
    blocks.clear();
    const long freed = residentBytes();
    EXPECT_GT(freed, filled - (long{16} << 20)) << "the allocator gave the blocks back by itself";

    EXPECT_TRUE(trimmer.check());
    EXPECT_LT(residentBytes(), freed - (long{32} << 20)) << "the trim gave back too little";
    EXPECT_FALSE(trimmer.check()) << "trimmed again with nothing new freed";
}

}  // namespace
