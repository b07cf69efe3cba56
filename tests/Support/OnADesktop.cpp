#include "Support/OnADesktop.h"

#include "Support/DesktopCopy.h"

void OnADesktop::SetUp()
{
    if (DesktopCopy::isCopy())
        GTEST_SKIP() << "This is the copy.";
    m_desktop = std::make_unique<WindowManagedDisplay>();
    if (!m_desktop->problem().isEmpty())
        GTEST_SKIP() << m_desktop->problem().toStdString();
}
