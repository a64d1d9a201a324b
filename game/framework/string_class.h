// The localized string table: a process-wide map from a 32-bit id to the text in the device's
// language, filled once at first start by GameEntryBase::LoadStringXml from "Xml/String".
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace gg {

class StringClass {
public:
    // Empty until the loader runs; each run of the loader starts it anew.
    static std::map<int32_t, std::string> stringDict;

    // For tests and tools: empties the table.
    static void ResetStatics();
};

}  // namespace gg
