#include "Platform/System/LoadedLibrary.h"

#include "Base/Log/Log.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// zlib: every Qt program has it installed.
struct ZlibFunctions {
    const char* (*version)() = nullptr;
    unsigned long (*crc32)(unsigned long, const unsigned char*, unsigned int) = nullptr;
};

bool bindZlib(const Platform::LoadedLibrary& library, ZlibFunctions& functions)
{
    return library.bind(functions.version, "zlibVersion") && library.bind(functions.crc32, "crc32");
}

bool bindZlibAndOneItLacks(const Platform::LoadedLibrary& library, ZlibFunctions& functions)
{
    return bindZlib(library, functions) && library.bind(functions.version, "tessary_no_such_function");
}

} // namespace

// A library that is missing, or lacks a function, gives nothing rather than
// a half-bound table; one that has them all gives functions that work.
TEST(LoadedLibrary, BindsEveryFunctionOrNothing)
{
    struct Case {
        const char* name;
        const char* soname;
        bool (*bind)(const Platform::LoadedLibrary&, ZlibFunctions&);
        bool bound;
    };
    const Case cases[] = {
        {"installed, with every function", "libz.so.1", bindZlib, true},
        {"installed, lacking one", "libz.so.1", bindZlibAndOneItLacks, false},
        {"not installed", "libtessary-not-installed.so.7", bindZlib, false},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.name);
        const std::optional<ZlibFunctions> functions =
            Platform::LoadedLibrary::bindAll<ZlibFunctions>(tried.soname, Base::Log::app(), tried.bind);
        ASSERT_EQ(functions.has_value(), tried.bound);
        if (functions) {
            EXPECT_GT(std::strlen(functions->version()), 0u);
            const unsigned char text[] = "123456789";
            EXPECT_EQ(functions->crc32(0, text, 9), 0xCBF43926ul);
        }
    }
}
