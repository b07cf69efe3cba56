#pragma once

class QThreadPool;

namespace Base {

// Makes `pool` give back a thread once it has been idle as long as a serial
// queue's (`SerialQueue::defaultIdleExpiry`) rather than Qt's 30 seconds: the
// threads a closed page kept busy then end before the main window's second
// heap trim, and what they held goes with it. The pool is also one that
// endIdleThreads ends the idle threads of, until it goes.
void giveBackIdleThreads(QThreadPool& pool);

// Makes `pool` one that endIdleThreads ends the idle threads of, keeping its
// own idle expiry, until forgetIdleThreads, which its owner says before the
// pool goes (a serial queue's, which may go on any thread).
void endIdleThreadsWhenAsked(QThreadPool& pool);

// Ends now the idle threads of every pool given to giveBackIdleThreads and of
// every serial queue, and lets go of the thread objects Qt keeps for a pool's
// threads that have ended, until the pool is reset or goes. A pool with work
// queued or running is left as it is. For when a window's work is done, before
// the heap is trimmed.
void endIdleThreads();

// Leaves `pool` out of endIdleThreads from now on.
void forgetIdleThreads(QThreadPool& pool);

} // namespace Base
