#include "Platform/Clipboard/LinuxPasteboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <thread>

TEST(LinuxPasteboard, ABusyGuiThreadCostsTheCallerOnlyTheDeadline)
{
    const Platform::Linux::LinuxPasteboard pasteboard(20);
    QGuiApplication::clipboard()->setText(QStringLiteral("waiting"));
    QElapsedTimer clock;
    clock.start();
    std::optional<QString> text = QStringLiteral("unset");
    std::thread worker([&] { text = pasteboard.text(); });
    worker.join(); // this thread serves no events meanwhile
    EXPECT_EQ(text, std::nullopt);
    EXPECT_LT(clock.elapsed(), 2000);
    QCoreApplication::processEvents(); // the late read lands in memory that still exists
    EXPECT_EQ(pasteboard.text(), QStringLiteral("waiting"));
}
