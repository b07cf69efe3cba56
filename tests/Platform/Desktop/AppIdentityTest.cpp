#include "Platform/Desktop/AppIdentity.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::AppIdentity;

namespace {

void writeDesktopEntry(const QString& folder, const QString& name, const QByteArray& body)
{
    QDir().mkpath(QFileInfo(folder + u'/' + name).path());
    QFile file(folder + u'/' + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body);
}

} // namespace

TEST(AppIdentity, NamesAWindowByClassThenIdThenExecutable)
{
    QTemporaryDir user, system;
    writeDesktopEntry(user.path(), QStringLiteral("org.keepassxc.KeePassXC.desktop"),
                      "[Desktop Entry]\nName=KeePassXC\nExec=keepassxc %f\nStartupWMClass=keepassxc\nIcon=keepassxc\n");
    writeDesktopEntry(system.path(), QStringLiteral("org.gnome.TextEditor.desktop"),
                      "[Desktop Entry]\nName=Text Editor\nExec=gnome-text-editor %U\n[Desktop Action new]\nName=New\nIcon=new\n");
    writeDesktopEntry(system.path(), QStringLiteral("kde/org.kde.kate.desktop"),
                      "[Desktop Entry]\nName=Kate\nExec=env QT_X=1 /usr/bin/kate -b %U\nStartupWMClass=other\nIcon=/opt/kate/kate.png\n");
    writeDesktopEntry(system.path(), QStringLiteral("hidden.desktop"), "[Desktop Entry]\nName=Hidden\nHidden=true\nExec=hidden\n");
    // The user's own copy of an id wins over the system's.
    writeDesktopEntry(system.path(), QStringLiteral("org.keepassxc.KeePassXC.desktop"),
                      "[Desktop Entry]\nName=System KeePassXC\nStartupWMClass=keepassxc\n");
    writeDesktopEntry(system.path(), QStringLiteral("org.example.Tilde.desktop"),
                      "[Desktop Entry]\nName=Tilde\nExec=tilde\nCategories=GTK;System;TerminalEmulator;\n");
    const QStringList folders{user.path(), system.path()};

    struct Case {
        AppIdentity::Owner owner;
        std::optional<AppIdentity> identity;
    };
    const QList<Case> cases{
        {{QStringLiteral("keepassxc"), QStringLiteral("KeePassXC"), {}},
         AppIdentity{QStringLiteral("org.keepassxc.KeePassXC"), QStringLiteral("KeePassXC"), QStringLiteral("keepassxc")}},
        {{QStringLiteral("gnome-text-editor"), QStringLiteral("TextEditor"), {}},
         AppIdentity{QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), {}}},
        {{QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("kate")},
         AppIdentity{QStringLiteral("kde-org.kde.kate"), QStringLiteral("Kate"), QStringLiteral("/opt/kate/kate.png")}},
        {{QStringLiteral("hidden"), QStringLiteral("Hidden"), QStringLiteral("hidden")},
         AppIdentity{QStringLiteral("Hidden"), QStringLiteral("Hidden"), {}}},
        {{QStringLiteral("tilde"), QStringLiteral("Tilde"), {}},
         AppIdentity{QStringLiteral("org.example.Tilde"), QStringLiteral("Tilde"), {}, true}},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner.windowClass.toStdString());
        EXPECT_EQ(AppIdentity::of(c.owner, folders), c.identity);
    }
}

// A program with entries for its other modes (a rename tool, its settings)
// is named by the entry that runs it bare, wherever that entry is listed,
// unless its window's class names another.
TEST(AppIdentity, NamesAProgramSeveralEntriesRunByTheEntryThatRunsItBare)
{
    QTemporaryDir user, system;
    writeDesktopEntry(user.path(), QStringLiteral("thunar-bulk-rename.desktop"),
                      "[Desktop Entry]\nName=Bulk Rename\nExec=thunar --bulk-rename %F\nIcon=rename\n");
    writeDesktopEntry(system.path(), QStringLiteral("thunar-bulk-rename-copy.desktop"),
                      "[Desktop Entry]\nName=Bulk Rename Copy\nExec=thunar -B\n");
    writeDesktopEntry(system.path(), QStringLiteral("thunar.desktop"),
                      "[Desktop Entry]\nName=Thunar File Manager\nExec=/usr/bin/thunar %U\nIcon=org.xfce.thunar\n"
                      "[Desktop Action home]\nName=Home\nExec=thunar ~\n");
    writeDesktopEntry(system.path(), QStringLiteral("org.example.Viewer.desktop"),
                      "[Desktop Entry]\nName=Viewer\nExec=viewer %f\n");
    writeDesktopEntry(system.path(), QStringLiteral("org.example.Viewer.Slides.desktop"),
                      "[Desktop Entry]\nName=Slide Show\nExec=viewer --slides %f\nStartupWMClass=ViewerSlides\n");
    writeDesktopEntry(system.path(), QStringLiteral("tool-a.desktop"), "[Desktop Entry]\nName=Tool A\nExec=tool --a\n");
    writeDesktopEntry(system.path(), QStringLiteral("tool-b.desktop"), "[Desktop Entry]\nName=Tool B\nExec=tool --b\n");
    const QStringList folders{user.path(), system.path()};

    struct Case {
        const char* what;
        AppIdentity::Owner owner;
        AppIdentity identity;
    };
    const QList<Case> cases{
        {"an owner window known only by its process", {{}, {}, QStringLiteral("thunar")},
         {QStringLiteral("thunar"), QStringLiteral("Thunar File Manager"), QStringLiteral("org.xfce.thunar")}},
        {"the other mode's window by its class", {QStringLiteral("viewerslides"), QStringLiteral("ViewerSlides"), QStringLiteral("viewer")},
         {QStringLiteral("org.example.Viewer.Slides"), QStringLiteral("Slide Show"), {}}},
        {"the program's main window by its program", {QStringLiteral("main"), QStringLiteral("Main"), QStringLiteral("viewer")},
         {QStringLiteral("org.example.Viewer"), QStringLiteral("Viewer"), {}}},
        {"no entry runs it bare", {{}, {}, QStringLiteral("tool")}, {QStringLiteral("tool"), QStringLiteral("tool"), {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppIdentity::of(c.owner, folders), c.identity) << c.what;
}

// One app per desktop entry: UXTerm's windows (instance "xterm", class
// "UXTerm") are UXTerm's, XTerm's (class "XTerm") XTerm's, whichever entry
// is read first.
TEST(AppIdentity, AWindowsClassNamesItsEntryBeforeItsInstance)
{
    QTemporaryDir first, second;
    writeDesktopEntry(first.path(), QStringLiteral("debian-xterm.desktop"),
                      "[Desktop Entry]\nName=XTerm\nExec=xterm\nStartupWMClass=XTerm\nCategories=System;TerminalEmulator;\n");
    writeDesktopEntry(second.path(), QStringLiteral("debian-uxterm.desktop"),
                      "[Desktop Entry]\nName=UXTerm\nExec=uxterm\nStartupWMClass=UXTerm\nCategories=System;TerminalEmulator;\n");
    for (const QStringList& folders : {QStringList{first.path(), second.path()}, QStringList{second.path(), first.path()}}) {
        const std::optional<AppIdentity> uxterm =
            AppIdentity::of({QStringLiteral("xterm"), QStringLiteral("UXTerm"), QStringLiteral("xterm")}, folders);
        const std::optional<AppIdentity> xterm =
            AppIdentity::of({QStringLiteral("xterm"), QStringLiteral("XTerm"), QStringLiteral("xterm")}, folders);
        ASSERT_TRUE(uxterm && xterm);
        EXPECT_EQ(uxterm->id, QStringLiteral("debian-uxterm"));
        EXPECT_EQ(uxterm->name, QStringLiteral("UXTerm"));
        EXPECT_EQ(xterm->id, QStringLiteral("debian-xterm"));
    }
}
