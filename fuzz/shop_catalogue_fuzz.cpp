// Fuzzes the shop catalogue and its merge with the save through the shop manager's creation (see
// CheckShopCatalogue for the input's layout).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "fuzz/loader_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static gg::Engine* engine = [] {
        gg::EngineOptions o;
        o.headless = true;
        o.dataDir = (std::filesystem::temp_directory_path() / ("gg-shop-fuzz-" + std::to_string(::getpid())))
                        .string();
        return new gg::Engine(o);
    }();
    try {
        gg::fuzz::CheckShopCatalogue(*engine, std::string(reinterpret_cast<const char*>(data), size));
    } catch (const gg::fuzz::Finding& f) {
        std::fprintf(stderr, "finding: %s\n", f.what());
        std::abort();
    }
    return 0;
}
