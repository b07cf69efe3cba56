#include "Platform/Contacts/EvolutionLibrary.h"

#include <gtest/gtest.h>

// The library is loaded by name at run time, so a name or a function that
// drifted from the installed library would only show as no contacts.
TEST(EvolutionLibrary, LoadsTheInstalledLibraryWithEveryFunction)
{
    const Platform::Linux::EvolutionLibrary* functions = Platform::Linux::EvolutionLibrary::load();
    ASSERT_NE(functions, nullptr);
    EXPECT_NE(functions->bookClientViewGetType(), GType(0));
    EXPECT_EQ(Platform::Linux::EvolutionLibrary::load(), functions);
}
