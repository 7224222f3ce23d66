#pragma once

// The readers of the system's own formats, each fed one input of arbitrary bytes. A reader may
// refuse an input with the platform's errors (the user then sees the error box); anything else
// (a crash, a hang, another exception) is a fault. The same entry points run under libFuzzer and,
// over the stored cases, in the ordinary test suite.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;   // also the folder of its stored cases
    Entry entry;
};

const std::vector<Target>& Targets();

} // namespace fuzz
