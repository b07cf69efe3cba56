#include "Platform/Search/MimeTypeClasses.h"

#include <gtest/gtest.h>

#include <QMimeDatabase>

using Platform::Linux::MimeTypeClasses;

TEST(MimeTypeClasses, MapsTypesAndTheirParentsToTheSearchClasses)
{
    const QMimeDatabase types;
    auto classesOf = [&](const char* name) {
        return MimeTypeClasses::of(types.mimeTypeForFile(QString::fromUtf8(name), QMimeDatabase::MatchExtension));
    };
    const struct {
        const char* file;
        QStringList has;
        QStringList hasNot;
    } cases[] = {
        {"a.cpp", {"public.source-code", "public.text", "public.data", "public.item"}, {}},
        {"a.py", {"public.source-code", "public.text"}, {}},
        {"a.txt", {"public.text"}, {"public.source-code"}},
        {"a.pdf", {"com.adobe.pdf", "public.composite-content"}, {}},
        {"a.png", {"public.image"}, {}},
        {"a.mp4", {"public.movie", "public.audiovisual-content"}, {"public.audio"}},
        {"a.mp3", {"public.audio", "public.audiovisual-content"}, {"public.movie"}},
        {"a.tar.gz", {"public.archive"}, {}},
        {"a.zip", {"public.archive"}, {}},
        {"a.docx", {"public.composite-content"}, {"public.archive"}},
        {"a.ods", {"public.spreadsheet"}, {"public.archive"}},
        {"a.json", {"public.text"}, {"public.source-code"}},
    };
    for (const auto& example : cases) {
        const QStringList classes = classesOf(example.file);
        for (const QString& wanted : example.has)
            EXPECT_TRUE(classes.contains(wanted)) << example.file << " lacks " << wanted.toStdString();
        for (const QString& unwanted : example.hasNot)
            EXPECT_FALSE(classes.contains(unwanted)) << example.file << " has " << unwanted.toStdString();
    }
    EXPECT_TRUE(MimeTypeClasses::ofFolder().contains(QLatin1String("public.folder")));
}
