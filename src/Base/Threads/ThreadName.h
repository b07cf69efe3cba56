#pragma once

#include <QString>

namespace Base {

// Names the calling thread after the queue or loop it works for, so that
// debuggers and `top -H` show whose it is: the whole label for Qt, its first
// 15 bytes for the kernel.
void nameCurrentThread(const QString& label);

} // namespace Base
