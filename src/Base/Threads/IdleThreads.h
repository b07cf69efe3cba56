#pragma once

class QThreadPool;

namespace Base {

// Makes `pool` give back a thread once it has been idle as long as a serial
// queue's (`SerialQueue::defaultIdleExpiry`) rather than Qt's 30 seconds: the
// threads a closed page kept busy then end before the main window's second
// heap trim, and what they held goes with it.
void giveBackIdleThreads(QThreadPool& pool);

} // namespace Base
