#include "Features/Clipboard/UI/ClipboardEntryIcon.h"

#include "Core/Payload/PayloadFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Clipboard::ClipboardEntryIcon;

TEST(ClipboardEntryIcon, FilesShowTheFirstFilesIconDimmedWhenAllAreGone)
{
    QTemporaryDir folder;
    const QString kept = folder.filePath(QStringLiteral("kept.txt"));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto gone = [&](const char* name) { return Core::PayloadFile{folder.filePath(QString::fromUtf8(name))}; };

    struct Case {
        QList<Core::PayloadFile> files;
        QString icon;
        double opacity;
    };
    const Case cases[] = {
        {{}, QStringLiteral("application-octet-stream"), 0.4},
        {{gone("report.pdf"), Core::PayloadFile{kept}, gone("c.png")}, QStringLiteral("application-pdf"), 1.0},
        {{gone("report.pdf")}, QStringLiteral("application-pdf"), 0.4},
        {{Core::PayloadFile{folder.path()}}, QStringLiteral("folder"), 1.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClipboardEntryIcon::fileIconName(c.files), c.icon);
        EXPECT_DOUBLE_EQ(ClipboardEntryIcon::filesOpacity(c.files), c.opacity);
    }
}
