#include "Platform/Applications/MimeAppsLists.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <utility>

using Platform::Linux::MimeAppsLists;

namespace {

const QString folderType = QStringLiteral("inode/directory");

QByteArray defaultsFor(const QByteArray& ids)
{
    return "[Default Applications]\ninode/directory=" + ids + "\n";
}

// A person's and a system's folders under one temporary tree.
MimeAppsLists listsIn(const FileTree& tree, const QStringList& desktops = {})
{
    return MimeAppsLists({
        .configHome = tree.filePath("home/config"),
        .configDirs = {tree.filePath("etc/xdg")},
        .applicationFolders = {tree.filePath("home/data/applications"), tree.filePath("usr/applications")},
        .desktops = desktops,
    });
}

} // namespace

TEST(MimeAppsLists, ListedIdsComeFromTheKeyInTheGroupAsked)
{
    const struct {
        const char* why;
        QByteArray file;
        QStringList ids;
    } cases[] = {
        {"in order, blanks and spaces dropped", defaultsFor(" a.desktop ; ;b.desktop;"), {"a.desktop", "b.desktop"}},
        {"spaces around the key", "[Default Applications]\n  inode/directory = a.desktop\n", {"a.desktop"}},
        {"other groups ignored",
         "[Added Associations]\ninode/directory=x.desktop\n[Default Applications]\ntext/plain=y.desktop\n",
         {}},
        {"comments skipped", "# [Default Applications]\n[Default Applications]\n#inode/directory=x.desktop\n", {}},
        {"the last of a repeated key", defaultsFor("a.desktop") + "inode/directory=b.desktop\n", {"b.desktop"}},
        {"a group written twice", defaultsFor("a.desktop") + "[Other]\n[Default Applications]\ntext/plain=c.desktop\n",
         {"a.desktop"}},
        {"ids that name other paths", defaultsFor("../../bin/sh.desktop;sub/x.desktop;.desktop;.hidden.desktop;sh;ok.desktop"),
         {"ok.desktop"}},
        {"a key without a value", "[Default Applications]\ninode/directory\ninode/directory=\n", {}},
        {"carriage returns", "[Default Applications]\r\ninode/directory=a.desktop\r\n", {"a.desktop"}},
    };
    for (const auto& example : cases)
        EXPECT_EQ(MimeAppsLists::listedIds(example.file, "Default Applications", "inode/directory"), example.ids)
            << example.why;
}

TEST(MimeAppsLists, TheDefaultIsTheFirstInstalledEntryOfTheFirstListNamingOne)
{
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=Files\nExec=true\n";
    const struct {
        const char* why;
        QList<std::pair<const char*, QByteArray>> files;
        std::optional<const char*> chosen;
    } cases[] = {
        {"the desktop's own list first, its name lower-cased",
         {{"home/config/mimeapps.list", defaultsFor("b.desktop")},
          {"home/config/xfce-mimeapps.list", defaultsFor("a.desktop")},
          {"usr/applications/a.desktop", entry},
          {"usr/applications/b.desktop", entry}},
         "usr/applications/a.desktop"},
        {"the person's list over the system's",
         {{"etc/xdg/mimeapps.list", defaultsFor("b.desktop")},
          {"home/config/mimeapps.list", defaultsFor("a.desktop")},
          {"usr/applications/a.desktop", entry},
          {"usr/applications/b.desktop", entry}},
         "usr/applications/a.desktop"},
        {"a missing entry skipped, within a list and across lists",
         {{"home/config/mimeapps.list", defaultsFor("gone.desktop")},
          {"etc/xdg/mimeapps.list", defaultsFor("gone.desktop;b.desktop")},
          {"usr/applications/b.desktop", entry}},
         "usr/applications/b.desktop"},
        {"the person's entry over the system's of the same id",
         {{"usr/applications/mimeapps.list", defaultsFor("a.desktop")},
          {"home/data/applications/a.desktop", entry},
          {"usr/applications/a.desktop", entry}},
         "home/data/applications/a.desktop"},
        {"defaults.list after every mimeapps.list",
         {{"usr/applications/defaults.list", defaultsFor("a.desktop")},
          {"usr/applications/mimeapps.list", defaultsFor("b.desktop")},
          {"usr/applications/a.desktop", entry},
          {"usr/applications/b.desktop", entry}},
         "usr/applications/b.desktop"},
        {"defaults.list when no mimeapps.list names one",
         {{"usr/applications/defaults.list", defaultsFor("a.desktop")},
          {"usr/applications/mimeinfo.cache", "[MIME Cache]\ninode/directory=b.desktop;\n"},
          {"usr/applications/a.desktop", entry},
          {"usr/applications/b.desktop", entry}},
         "usr/applications/a.desktop"},
        {"any handler of the type last",
         {{"usr/applications/mimeinfo.cache", "[MIME Cache]\ninode/directory=b.desktop;\n"},
          {"usr/applications/b.desktop", entry}},
         "usr/applications/b.desktop"},
        {"a vendor's subfolder", {{"home/config/mimeapps.list", defaultsFor("kde-files.desktop")}, {"usr/applications/kde/files.desktop", entry}},
         "usr/applications/kde/files.desktop"},
        {"nothing installed", {{"home/config/mimeapps.list", defaultsFor("gone.desktop")}}, std::nullopt},
    };
    for (const auto& example : cases) {
        FileTree tree;
        for (const auto& [path, contents] : example.files)
            tree.write(QString::fromUtf8(path), contents);
        const std::optional<QString> expected
            = example.chosen ? std::optional(tree.filePath(QString::fromUtf8(*example.chosen))) : std::nullopt;
        EXPECT_EQ(listsIn(tree, {"XFCE"}).defaultEntry(folderType), expected) << example.why;
    }
}
