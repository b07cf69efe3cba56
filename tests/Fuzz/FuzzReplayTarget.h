#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <vector>

// A fuzz target as the test program builds it: its folder under fuzz/ and
// its entry point, which TESSARY_FUZZ_REPLAY names after the target.
struct FuzzReplayTarget {
    const char* folder;
    int (*input)(const uint8_t* data, size_t size);
};

// Printed by its folder, as a test's parameter.
void PrintTo(const FuzzReplayTarget& target, std::ostream* out);

// Every folder of fuzz/, listed by CMake from the folders and their sources.
const std::vector<FuzzReplayTarget>& fuzzReplayTargets();
