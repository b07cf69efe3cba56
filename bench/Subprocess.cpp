// Subprocess::run on /bin/true next to a bare fork, exec and wait of it: the
// difference is what the runner's pipes, process descriptor and waiting cost.
#include "Base/Process/Subprocess.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

static void SubprocessRunTrue(benchmark::State& state)
{
    for (auto _ : state) {
        auto output = Base::Subprocess::run(QStringLiteral("/bin/true"), {}, 5);
        benchmark::DoNotOptimize(output);
    }
}
BENCHMARK(SubprocessRunTrue)->Unit(benchmark::kMicrosecond)->UseRealTime();

static void ForkExecWaitTrue(benchmark::State& state)
{
    for (auto _ : state) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::execl("/bin/true", "true", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(ForkExecWaitTrue)->Unit(benchmark::kMicrosecond)->UseRealTime();
