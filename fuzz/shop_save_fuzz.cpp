// Fuzzes the shop save reader and writer: the input is the text stored under "SHOP_PREF_KEY".
#include <cstdio>
#include <cstdlib>

#include "fuzz/loader_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        gg::fuzz::CheckShopSave(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const gg::fuzz::Finding& f) {
        std::fprintf(stderr, "finding: %s\n", f.what());
        std::abort();
    }
    return 0;
}
