// libx265, which libavcodec and libheif encode HEVC with, starts a worker
// thread per CPU and pins each one to every CPU of its NUMA node through
// libnuma's numa_run_on_node_mask, whatever CPUs the process was given (by
// taskset, a service's CPUAffinity, a cpuset): libnuma heeds a cpuset only
// node by node. The executables define that call themselves, exported, so the
// dynamic linker binds libx265's reference here ahead of libnuma (an
// unversioned definition satisfies its versioned one). It pins the calling
// thread to those CPUs of the asked nodes that the thread may already run
// on: a pin only ever narrows what the process was given.

#include <numa.h>

#include <dlfcn.h>
#include <sched.h>

#include <cerrno>

namespace {

bool isSet(const bitmask& mask, unsigned long bit)
{
    constexpr unsigned long bitsPerWord = sizeof(unsigned long) * 8;
    return bit < mask.size && (mask.maskp[bit / bitsPerWord] >> (bit % bitsPerWord)) & 1UL;
}

// libnuma's own calls, from the copy already loaded by the library that asks.
struct LoadedNuma {
    using AllocateCpus = bitmask* (*)();
    using NodeToCpus = int (*)(int, bitmask*);
    using FreeMask = void (*)(bitmask*);

    void* handle = ::dlopen("libnuma.so.1", RTLD_LAZY | RTLD_NOLOAD);
    AllocateCpus allocateCpus = reinterpret_cast<AllocateCpus>(call("numa_allocate_cpumask"));
    NodeToCpus nodeToCpus = reinterpret_cast<NodeToCpus>(call("numa_node_to_cpus"));
    FreeMask freeMask = reinterpret_cast<FreeMask>(call("numa_bitmask_free"));

    void* call(const char* name) const { return handle ? ::dlvsym(handle, name, "libnuma_1.2") : nullptr; }
    LoadedNuma() = default;
    LoadedNuma(const LoadedNuma&) = delete;
    LoadedNuma& operator=(const LoadedNuma&) = delete;
    ~LoadedNuma()
    {
        if (handle)
            ::dlclose(handle);
    }
    bool isComplete() const { return allocateCpus && nodeToCpus && freeMask; }
};

// The CPUs of `nodes` in `allowed`, into `pinned` (of `setSize` bytes).
void addAllowedCpusOfNodes(const LoadedNuma& numa, const bitmask& nodes, const cpu_set_t* allowed, size_t setSize,
                           cpu_set_t* pinned)
{
    bitmask* nodeCpus = numa.allocateCpus();
    if (!nodeCpus)
        return;
    for (unsigned long node = 0; node < nodes.size; ++node) {
        if (!isSet(nodes, node) || numa.nodeToCpus(static_cast<int>(node), nodeCpus) < 0)
            continue;
        for (unsigned long cpu = 0; cpu < nodeCpus->size && cpu < setSize * 8; ++cpu)
            if (isSet(*nodeCpus, cpu) && CPU_ISSET_S(cpu, setSize, allowed))
                CPU_SET_S(cpu, setSize, pinned);
    }
    numa.freeMask(nodeCpus);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int numa_run_on_node_mask(bitmask* nodes)
{
    const LoadedNuma numa;
    if (!nodes || !numa.isComplete()) {
        errno = ENOSYS;
        return -1;
    }
    // As many CPUs as libnuma counts, which sizes its masks to the kernel's.
    bitmask* sizing = numa.allocateCpus();
    if (!sizing)
        return -1;
    const unsigned long cpus = sizing->size;
    numa.freeMask(sizing);
    cpu_set_t* allowed = CPU_ALLOC(cpus);
    cpu_set_t* pinned = CPU_ALLOC(cpus);
    const size_t setSize = CPU_ALLOC_SIZE(cpus);
    int result = -1;
    if (allowed && pinned && ::sched_getaffinity(0, setSize, allowed) == 0) {
        CPU_ZERO_S(setSize, pinned);
        addAllowedCpusOfNodes(numa, *nodes, allowed, setSize, pinned);
        // None of the asked nodes' CPUs is ours: the thread stays where it may run.
        if (CPU_COUNT_S(setSize, pinned) == 0)
            errno = EINVAL;
        else
            result = ::sched_setaffinity(0, setSize, pinned);
    }
    CPU_FREE(allowed);
    CPU_FREE(pinned);
    return result;
}
