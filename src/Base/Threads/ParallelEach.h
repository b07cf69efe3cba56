#pragma once

#include <QtGlobal>

#include <functional>

class QThreadPool;

namespace Base {

// Runs `work` once for each index below `count`, on the calling thread and on
// free threads of `pool`, and returns when all are done. The caller takes part
// and helpers that start after the work ran out leave at once, so it never
// waits on a thread the pool cannot give, even from inside the pool.
class ParallelEach {
public:
    // With `mostHelpers`, at most that many of the pool's threads join in.
    static void run(QThreadPool& pool, qsizetype count, const std::function<void(qsizetype)>& work,
                    int mostHelpers = -1);
    // The same, or on the calling thread alone when there is no pool.
    static void runOn(QThreadPool* pool, qsizetype count, const std::function<void(qsizetype)>& work,
                      int mostHelpers = -1);
    // The same on `threads` threads of its own at background priority, made
    // for this call and ended with it, while the caller waits: bulk work that
    // fills the cores then gives way to the GUI thread. Pooled threads
    // are never lowered, since a thread without privilege cannot raise itself
    // back. A single index is done by the caller: it does not fill the
    // cores, and lowered it could wait long behind a busy machine.
    static void runInBackground(qsizetype count, const std::function<void(qsizetype)>& work, int threads);
    static constexpr int backgroundNice = 10;
};

} // namespace Base
