#include "Core/Settings/Records/BookmarkBrowser.h"

namespace Core {

QString titleOf(BookmarkBrowser browser)
{
    static constexpr std::array titles{"Chrome", "Brave", "Edge", "Arc", "Vivaldi", "Chromium", "Safari", "Firefox"};
    return QString::fromLatin1(titles[std::size_t(browser)]);
}

} // namespace Core
