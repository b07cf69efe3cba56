#include "Features/Windows/QuitOnCloseWatch.h"

namespace Features::Windows {

bool QuitOnCloseWatch::judge(int token, const Count& count)
{
    if (token != m_generation)
        return false;
    const std::optional<int> previous = m_windowCount;
    if (count.windows)
        m_windowCount = count.windows;
    if (count.hidden)
        return false;
    return previous && *previous >= 1 && count.windows == 0 && count.elsewhere == 0;
}

} // namespace Features::Windows
