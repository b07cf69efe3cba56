#include "Core/Readings/Processes/ProcessOwnership.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

using Core::ProcessOwnership;

TEST(ProcessOwnership, TheWalkStopsAtTheFirstApplication)
{
    // 500 a browser in its own folder, 510 and 520 its helpers (520 under
    // 510), 600 a terminal in a shared folder with a shell 610 under it.
    const QHash<qint32, qint32> parents{{500, 1}, {510, 500}, {520, 510}, {600, 1}, {610, 600}, {700, 1}};
    const QSet<qint32> applications{500, 600};
    const QHash<qint32, QString> paths{{500, "/opt/browser/browser"},
                                       {510, "/opt/browser/helpers/renderer"},
                                       {520, "/opt/browser/browser"},
                                       {600, "/usr/bin/terminal"},
                                       {610, "/usr/bin/bash"},
                                       {700, "/usr/bin/daemon"}};
    const struct {
        qint32 pid;
        std::optional<qint32> owner;
    } cases[] = {{500, 500}, {510, 500}, {520, 500}, {600, 600}, {610, std::nullopt},
                 {700, std::nullopt}, {0, std::nullopt}, {1, std::nullopt}, {999, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ProcessOwnership::owner(c.pid, parents, applications, paths), c.owner) << c.pid;

    // A path missing on either side gives no owner.
    EXPECT_FALSE(ProcessOwnership::owner(510, parents, applications, {{510, "/opt/browser/x"}}));
}

TEST(ProcessOwnership, LongWalksAndLoopsEndWithoutAnOwner)
{
    QHash<qint32, qint32> chain;
    QHash<qint32, QString> paths{{100, "/opt/app/app"}};
    for (qint32 pid = 101; pid <= 116; ++pid) {
        chain.insert(pid, pid - 1);
        paths.insert(pid, QStringLiteral("/opt/app/helper"));
    }
    EXPECT_EQ(ProcessOwnership::owner(115, chain, {100}, paths), 100); // 15 steps up
    EXPECT_FALSE(ProcessOwnership::owner(116, chain, {100}, paths));   // 16

    const QHash<qint32, qint32> loop{{200, 201}, {201, 202}, {202, 200}};
    EXPECT_FALSE(ProcessOwnership::owner(200, loop, {999}, {}));
}

TEST(ProcessOwnership, AnInstallFolderIsTheApplicationsOwnOnly)
{
    const struct {
        const char* path;
        std::optional<QString> folder;
    } cases[] = {
        {"/Applications/Editor.app/Contents/MacOS/Editor", "/Applications/Editor.app/"},
        {"/opt/browser/browser", "/opt/browser/"},
        {"/usr/lib/player/player", "/usr/lib/player/"},
        {"/usr/bin/terminal", std::nullopt},
        {"/usr/local/sbin/tool", std::nullopt},
        {"/usr/libexec/server", std::nullopt},
        {"/usr/games/game", std::nullopt},
        {"/init", std::nullopt},
        {"relative/tool", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcessOwnership::installFolder(QString::fromUtf8(c.path)), c.folder) << c.path;
}
