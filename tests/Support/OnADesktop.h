#pragma once

#include "Support/WindowManagedDisplay.h"

#include <gtest/gtest.h>

#include <memory>

// A test that drives a copy of the test program (DesktopCopy) on a private
// desktop under a window manager: skipped in the copy itself, and where no
// such desktop can be started.
class OnADesktop : public testing::Test {
protected:
    void SetUp() override;

    WindowManagedDisplay& desktop() { return *m_desktop; }

private:
    std::unique_ptr<WindowManagedDisplay> m_desktop;
};
