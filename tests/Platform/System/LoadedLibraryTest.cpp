#include "Platform/System/LoadedLibrary.h"

#include "Base/Log/Log.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>

// Declared, never defined: naming it in a binding must not make the program
// link to it.
extern "C" int tessary_no_such_function(int);

namespace {

using Platform::LoadedLibrary;

// zlib: every Qt program has it installed.
struct ZlibFunctions {
    LoadedLibrary::Function<&zlibVersion> version;
    LoadedLibrary::Function<&crc32> checksum;
};

struct ZlibAndOneItLacks {
    LoadedLibrary::Function<&zlibVersion> version;
    LoadedLibrary::Function<&tessary_no_such_function> missing;
};

} // namespace

// A library that is missing, or lacks a function, gives nothing rather than
// a half-bound table; one that has them all gives functions that work.
TEST(LoadedLibrary, BindsEveryFunctionOrNothing)
{
    const std::optional<ZlibFunctions> zlib = LoadedLibrary::bindAll<ZlibFunctions>("libz.so.1", Base::Log::app());
    ASSERT_TRUE(zlib);
    EXPECT_GT(std::strlen(zlib->version()), 0u);
    const unsigned char text[] = "123456789";
    EXPECT_EQ(zlib->checksum(0, text, 9), 0xCBF43926ul);

    EXPECT_FALSE(LoadedLibrary::bindAll<ZlibAndOneItLacks>("libz.so.1", Base::Log::app()));
    EXPECT_FALSE(LoadedLibrary::bindAll<ZlibFunctions>("libtessary-not-installed.so.7", Base::Log::app()));
}
