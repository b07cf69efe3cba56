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
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner.windowClass.toStdString());
        EXPECT_EQ(AppIdentity::of(c.owner, folders), c.identity);
    }
}
