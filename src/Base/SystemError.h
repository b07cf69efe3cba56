#pragma once

#include <QString>

#include <system_error>

namespace Base {

// The system's own sentence for an errno value. Thread-safe, unlike strerror:
// stores and children are started from worker threads.
inline QString systemErrorText(int error)
{
    return QString::fromStdString(std::system_category().message(error));
}

} // namespace Base
