#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Each target defines its entry point with TESSARY_FUZZ_TARGET(Name). Under
// libFuzzer it is LLVMFuzzerTestOneInput; in the test program, which replays
// every target's seeds and crashes, each gets its own name, Name##FuzzInput.
#ifdef TESSARY_FUZZ_REPLAY
#define TESSARY_FUZZ_TARGET(name) int name##FuzzInput(const uint8_t* data, size_t size)
#else
#define TESSARY_FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
#endif

// The input as Qt bytes, copied so that reads past its end are caught.
inline QByteArray fuzzBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}
