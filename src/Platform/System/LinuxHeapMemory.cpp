#include "Platform/System/LinuxHeapMemory.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// glibc keeps up to seven freed blocks of each small size for the thread
// that freed them, apart from the heap's free lists. It counts them as in
// use, so after a burst of work the last ones freed hold pages all over
// the heap, which no trim gives back. Taking more of each size than the
// cache holds and freeing them lowest first leaves it holding the lowest,
// among what lived before the burst, and puts the rest in the lists a
// trim gives back.
void emptyThreadCache()
{
    constexpr int cachedSizes = 64;
    constexpr std::size_t smallest = 24;
    constexpr std::size_t step = 16;
    std::array<void*, 16> blocks{};
    for (int size = 0; size < cachedSizes; ++size) {
        for (void*& block : blocks)
            block = std::malloc(smallest + step * std::size_t(size));
        std::sort(blocks.begin(), blocks.end(), std::less<>());
        for (void* block : blocks)
            std::free(block);
    }
}

constexpr char sliceSetting[] = "G_SLICE";
// Set across the start again: the G_SLICE the program finds is its own.
constexpr char startedForSlices[] = "TESSARY_STARTED_FOR_SLICES";

// The arguments the program was started with, its name among them.
std::vector<std::string> argumentsStartedWith()
{
    QFile file(QStringLiteral("/proc/self/cmdline"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<std::string> arguments;
    for (const QByteArray& argument : file.readAll().split('\0'))
        arguments.emplace_back(argument.constData(), std::size_t(argument.size()));
    // The last argument ends in a NUL too.
    if (!arguments.empty() && arguments.back().empty())
        arguments.pop_back();
    return arguments;
}

std::string ownProgramFile()
{
    std::array<char, PATH_MAX> path{};
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), std::size_t(length)) : std::string();
}

void startAgainWithSlicesFromHeaps()
{
    const std::string program = ownProgramFile();
    std::vector<std::string> arguments = argumentsStartedWith();
    if (program.empty() || arguments.empty())
        return;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::setenv(sliceSetting, "always-malloc", 1);
    ::setenv(startedForSlices, "1", 1);
    ::execv(program.c_str(), argv.data());
    // Not started again: on with GLib's own slices.
    ::unsetenv(startedForSlices);
    ::unsetenv(sliceSetting);
}

} // namespace

bool LinuxHeapMemory::trimHeap()
{
    emptyThreadCache();
    return malloc_trim(0) == 1;
}

void LinuxHeapMemory::limitThreadHeaps(int most)
{
    mallopt(M_ARENA_MAX, most);
}

void LinuxHeapMemory::takeLibraryBlocksFromHeaps()
{
    // GLib's slice allocator hands a thread's magazines to a common store
    // when the thread ends, and frees their slabs only after a quiet quarter
    // of a minute. G_SLICE has it take slices from the heaps instead (newer
    // GLib does anyway), but GLib reads it once, as it loads, before main:
    // set here, it takes only for a program started with it. So the program
    // starts itself again at once with it set, and takes it out of the
    // environment there, so that what it starts gets the person's own. A
    // setting of the person's own is kept, and nothing started again.
    if (std::getenv(startedForSlices)) {
        ::unsetenv(startedForSlices);
        ::unsetenv(sliceSetting);
        return;
    }
    if (std::getenv(sliceSetting))
        return;
    startAgainWithSlicesFromHeaps();
}

} // namespace Platform::Linux
