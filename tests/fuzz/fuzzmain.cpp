// One libFuzzer program per target; FUZZ_TARGET names it.
#include "tests/fuzz/targets.h"

#include <cstring>

// Looks up the entry on the first input and keeps it, so later inputs go straight to the reader
// without another search.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Entry entry = [] {
        for (const fuzz::Target& target : fuzz::Targets())
            if (std::strcmp(target.name, FUZZ_TARGET) == 0) return target.entry;
        return static_cast<fuzz::Entry>(nullptr);
    }();
    return entry(data, size);
}
