#include "Platform/System/Fake/FakeApplicationLocationFacts.h"
#include "Shell/AppLocation/AppLocation.h"

#include <gtest/gtest.h>

using Shell::AppLocation;
using Kind = AppLocation::Kind;

namespace {

struct LocationCase {
    const char* executable;
    Kind expected;
    const char* volume = "";
};

// One machine: a project folder with its manifest, a read-only image mounted
// under /tmp, a writable external disk, and a read-only /usr.
Platform::Fake::FakeApplicationLocationFacts machine()
{
    Platform::Fake::FakeApplicationLocationFacts facts;
    facts.files = {"/home/ada/src/tessary/CMakeLists.txt"};
    facts.volumes = {{"/", false},
                     {"/usr", true},
                     {"/tmp/.mount_TessaQx81", true},
                     {"/media/ada/disk", false},
                     {"/media/ada/cdrom", true}};
    return facts;
}

} // namespace

TEST(AppLocation, ClassifiesWhereTheProgramRunsFrom)
{
    const LocationCase cases[] = {
        {"/usr/bin/tessary", Kind::systemInstall},
        {"/usr/local/bin/tessary", Kind::systemInstall},
        {"/opt/tessary/bin/tessary", Kind::systemInstall},
        {"/home/ada/.local/bin/tessary", Kind::userInstall},
        {"/home/ada/.local/bin/tools/tessary", Kind::elsewhere},
        {"/home/ada/src/tessary/build/tessary", Kind::buildFolder},
        {"/home/ada/src/tessary/build/Release/tessary", Kind::buildFolder},
        {"/home/ada/src/tessary/build/a/b/tessary", Kind::elsewhere},
        {"/home/ada/src/tessary/Build/tessary", Kind::elsewhere},
        {"/home/ada/src/other/build/tessary", Kind::elsewhere},
        {"/home/ada/src/tessary/build/../build/tessary", Kind::buildFolder},
        {"/tmp/.mount_TessaQx81/usr/bin/tessary", Kind::imageMount, "/tmp/.mount_TessaQx81"},
        {"/media/ada/cdrom/tessary", Kind::imageMount, "/media/ada/cdrom"},
        {"/media/ada/disk/tessary", Kind::elsewhere},
        {"/home/ada/Downloads/tessary", Kind::downloads},
        {"/home/ada/Downloads/unpacked/tessary", Kind::elsewhere},
        {"/home/ada/Desktop/tessary", Kind::elsewhere},
        {"/nowhere/tessary", Kind::elsewhere},
        {"", Kind::elsewhere},
    };
    Platform::Fake::FakeApplicationLocationFacts facts = machine();
    for (const LocationCase& c : cases) {
        facts.executable = QString::fromUtf8(c.executable);
        EXPECT_EQ(AppLocation::current(facts), (AppLocation::Situation{c.expected, QString::fromUtf8(c.volume)}))
            << c.executable;
    }
}

TEST(AppLocation, NarrowsTheAnswerWhenFactsAreMissing)
{
    Platform::Fake::FakeApplicationLocationFacts facts = machine();
    facts.volumes.clear();
    facts.executable = "/tmp/.mount_TessaQx81/usr/bin/tessary";
    EXPECT_EQ(AppLocation::current(facts).kind, Kind::elsewhere) << "unknown volume facts rule the image out";

    facts.downloads.clear();
    facts.executable = "/home/ada/Downloads/tessary";
    EXPECT_EQ(AppLocation::current(facts).kind, Kind::elsewhere) << "no downloads folder, no downloads class";
}

TEST(AppLocation, DescribesItselfForTheLog)
{
    EXPECT_EQ((AppLocation::Situation{Kind::imageMount, "/tmp/.mount_x"}).description(), "imageMount(volume: /tmp/.mount_x)");
    EXPECT_EQ((AppLocation::Situation{Kind::buildFolder, {}}).description(), "buildFolder");
}
