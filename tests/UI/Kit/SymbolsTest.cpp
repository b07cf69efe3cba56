#include "Core/Permissions/TessaryPermission.h"
#include "Architecture/SymbolNames.h"
#include "Support/AllPanelSections.h"
#include "Support/BuildPaths.h"
#include "UI/Kit/Symbols.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The icon names of the Adwaita theme, from the folders the desktop looks in.
QSet<QString> adwaitaIcons()
{
    QString dataFolders = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataFolders.isEmpty())
        dataFolders = QStringLiteral("/usr/local/share:/usr/share");
    QSet<QString> names;
    for (const QString& folder : dataFolders.split(u':', Qt::SkipEmptyParts)) {
        QDirIterator files(folder + QStringLiteral("/icons/Adwaita"), {QStringLiteral("*.svg"), QStringLiteral("*.png")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            names.insert(QFileInfo(files.next()).completeBaseName());
    }
    return names;
}

// Whether the theme draws this icon, in one colour or in full.
bool inTheme(const QString& themeName, const QSet<QString>& theme)
{
    return !themeName.isEmpty() && (theme.contains(themeName + QStringLiteral("-symbolic")) || theme.contains(themeName));
}

} // namespace

TEST(Symbols, NamesComeFromTheDesktopThemeOrADrawnStandIn)
{
    const QIcon trash = UI::Symbols::icon(QStringLiteral("trash"));
    EXPECT_EQ(trash.name(), QStringLiteral("user-trash-symbolic"));
    EXPECT_FALSE(trash.pixmap(16).isNull());
    EXPECT_EQ(UI::Symbols::icon(QStringLiteral("exclamationmark.triangle.fill")).name(), QStringLiteral("dialog-warning-symbolic"));

    const QIcon unknown = UI::Symbols::icon(QStringLiteral("no.such.symbol"));
    EXPECT_FALSE(unknown.isNull());
    EXPECT_TRUE(unknown.name().isEmpty());
}

// The icons handed out draw what Qt's theme look-up draws, but on copies of
// their own, so what they draw goes with them rather than staying with Qt's.
TEST(Symbols, ThemeIconsAreQtsOnScreenOnCopiesThatGoWhenLetGo)
{
    struct Case {
        QString name;
        QIcon ours;
    };
    // A symbol first: it sets up the desktop's icon theme.
    const QIcon trash = UI::Symbols::icon(QStringLiteral("trash"));
    const QIcon fallback = QIcon(QPixmap(16, 16));
    for (const Case& icon : {Case{QStringLiteral("user-trash-symbolic"), trash},
                             Case{QStringLiteral("folder"), UI::Symbols::fromTheme(QStringLiteral("folder"))},
                             // Qt's look-up cuts a name it lacks at its last dash.
                             Case{QStringLiteral("folder-no-such-kind"),
                                  UI::Symbols::fromTheme(QStringLiteral("folder-no-such-kind"))}}) {
        SCOPED_TRACE(icon.name.toStdString());
        const QIcon qts = QIcon::fromTheme(icon.name);
        ASSERT_FALSE(qts.isNull());
        EXPECT_EQ(UI::Symbols::hasThemeIcon(icon.name), QIcon::hasThemeIcon(icon.name));
        EXPECT_EQ(icon.ours.name(), qts.name());
        EXPECT_NE(icon.ours.cacheKey(), qts.cacheKey());
        for (const int size : {16, 24, 48})
            EXPECT_EQ(icon.ours.pixmap(size).toImage(), qts.pixmap(size).toImage()) << size;
    }
    EXPECT_EQ(UI::Symbols::fromTheme(QStringLiteral("no.such.icon.anywhere"), fallback).cacheKey(), fallback.cacheKey());
    EXPECT_TRUE(UI::Symbols::fromTheme(QStringLiteral("no.such.icon.anywhere")).isNull());
    EXPECT_FALSE(UI::Symbols::hasThemeIcon(QStringLiteral("no.such.icon.anywhere")));

    // The same copy until let go; one shown meanwhile keeps drawing.
    const QIcon shown = UI::Symbols::fromTheme(QStringLiteral("folder"));
    EXPECT_EQ(UI::Symbols::fromTheme(QStringLiteral("folder"), fallback).cacheKey(), shown.cacheKey());
    UI::Symbols::letGoOfIcons();
    const QIcon next = UI::Symbols::fromTheme(QStringLiteral("folder"));
    EXPECT_NE(next.cacheKey(), shown.cacheKey());
    EXPECT_EQ(next.pixmap(32).toImage(), shown.pixmap(32).toImage());
    EXPECT_EQ(UI::Symbols::icon(QStringLiteral("trash")).name(), QStringLiteral("user-trash-symbolic"));
}

TEST(Symbols, OneColourSymbolsTakeTheTint)
{
    const QImage red = UI::Symbols::tinted(QStringLiteral("trash"), Qt::red, 32).toImage();
    bool anyRed = false;
    for (int y = 0; y < red.height() && !anyRed; ++y) {
        for (int x = 0; x < red.width() && !anyRed; ++x)
            anyRed = qAlpha(red.pixel(x, y)) == 255 && qRed(red.pixel(x, y)) == 255 && qGreen(red.pixel(x, y)) == 0;
    }
    EXPECT_TRUE(anyRed);
}

// Every symbol name the sources pass, wherever and however they pass it,
// draws an icon of the theme the project installs, never the stand-in.
TEST(Symbols, EverySymbolInUseHasAThemeIcon)
{
    const Architecture::SymbolNames::Found found = Architecture::SymbolNames::inFolder(sourceRoot() + QStringLiteral("/src"));
    EXPECT_GT(found.names.size(), 250);
    EXPECT_TRUE(found.unnamedHandOvers.isEmpty())
        << "symbols drawn from a name that does not say so: " << found.unnamedHandOvers.join(u' ').toStdString();
    // What the application lists at run time is among what the sources pass.
    QStringList listed{"hand.raised.fill", "lock.shield"};
    for (Core::TessaryPermission kind : Core::TessaryPermission::allCases())
        listed.append(kind.symbol());
    for (const Shell::Contributions::PanelSection& section : Tests::allPanelSections())
        listed.append(section.symbol);
    for (const QString& symbol : listed)
        EXPECT_TRUE(found.names.contains(symbol)) << symbol.toStdString();

    const QSet<QString> adwaita = adwaitaIcons();
    ASSERT_GT(adwaita.size(), 500) << "adwaita-icon-theme, which scripts/setup installs";
    QStringList undrawn;
    for (auto name = found.names.cbegin(); name != found.names.cend(); ++name) {
        if (!inTheme(UI::Symbols::themeName(name.key()), adwaita))
            undrawn.append(name.key() + QStringLiteral(" (") + name.value().first() + u')');
    }
    EXPECT_TRUE(undrawn.isEmpty()) << undrawn.size() << " without an icon:\n" << undrawn.join(u'\n').toStdString();
    EXPECT_TRUE(UI::Symbols::themeName("no.such.symbol").isEmpty());
}

// Every symbol in use draws a figure as the theme renders it at 16 pixels,
// not nothing, not a dot of a few pixels and not the plain filled square of
// a drawing Qt cannot render (dark mode's appearance icon).
TEST(Symbols, EverySymbolInUseRendersAFigure)
{
    const Architecture::SymbolNames::Found found = Architecture::SymbolNames::inFolder(sourceRoot() + QStringLiteral("/src"));
    QStringList blank;
    for (auto name = found.names.cbegin(); name != found.names.cend(); ++name) {
        const QImage picture = UI::Symbols::tinted(name.key(), Qt::black, 16).toImage();
        QRect drawn;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 64)
                    drawn |= QRect(x, y, 1, 1);
        int inked = 0;
        for (int y = drawn.top(); y <= drawn.bottom(); ++y)
            for (int x = drawn.left(); x <= drawn.right(); ++x)
                inked += qAlpha(picture.pixel(x, y)) > 64;
        // A drawing Qt cannot render (masks) inks the whole square.
        const bool block = drawn == picture.rect() && inked * 10 >= picture.width() * picture.height() * 9;
        if (std::max(drawn.width(), drawn.height()) < 8 || block)
            blank.append(name.key() + QStringLiteral(" (") + UI::Symbols::themeName(name.key()) + QStringLiteral(", ")
                         + QString::number(drawn.width()) + u'x' + QString::number(drawn.height()) + QStringLiteral(", ")
                         + name.value().first() + u')');
    }
    EXPECT_TRUE(blank.isEmpty()) << blank.size() << " drawn as nothing or a dot:\n" << blank.join(u'\n').toStdString();
}

// A line the table cannot read would drop its symbol without a word.
TEST(Symbols, EveryLineOfTheTableIsOneSymbolWithItsThemeName)
{
    QFile file(QStringLiteral(":/UI/Kit/symbols.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QSet<QString> adwaita = adwaitaIcons();
    QSet<QString> listed;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        ASSERT_GE(fields.size(), 2) << line.constData();
        const QString symbol = QString::fromLatin1(fields[0]);
        EXPECT_FALSE(listed.contains(symbol)) << "listed twice: " << line.constData();
        listed.insert(symbol);
        QStringList themeNames;
        for (qsizetype index = 1; index < fields.size(); ++index) {
            themeNames.append(QString::fromLatin1(fields[index]));
            EXPECT_TRUE(inTheme(themeNames.last(), adwaita)) << "not in the theme: " << line.constData();
        }
        EXPECT_TRUE(themeNames.contains(UI::Symbols::themeName(symbol))) << line.constData();
    }
    EXPECT_GT(listed.size(), 100);
}

namespace {

// A symbol's meaning: its name less the words that only fill, ring, frame,
// double or strike through what it shows ("pin.slash" is still a pin).
QString symbolMeaning(const QString& symbol)
{
    QStringList words = symbol.split(u'.');
    static const QStringList variants{QStringLiteral("fill"), QStringLiteral("circle"), QStringLiteral("square"),
                                      QStringLiteral("rectangle"), QStringLiteral("slash"), QStringLiteral("2")};
    while (words.size() > 1 && variants.contains(words.last()))
        words.removeLast();
    return words.join(u'.');
}

} // namespace

// One icon of the theme stands for one thing: symbols that share it are
// variants of one name, or listed here as showing the same thing. Anything
// else drawn with the icon of another meaning (a gear for the mixer, one
// moon for dark mode and for sleep) is named.
TEST(Symbols, NoIconStandsForTwoMeanings)
{
    const QList<QStringList> alike{
        {"archivebox", "doc.zipper", "shippingbox", "mug"},   // a box: an archive, a package, a package manager
        {"plus", "text.badge.plus", "tray.and.arrow.down", "arrow.triangle.merge"}, // adding to something
        {"capsule.portrait", "capsule.tophalf.filled", "menubar.arrow.down", "menubar.arrow.up"}, // the top bar
        {"doc", "doc.plaintext", "doc.text", "note.text"},     // a text document
        {"exclamationmark", "exclamationmark.bubble", "exclamationmark.triangle", "hand.raised"}, // a warning
        {"arrow.right", "chevron.compact.right", "chevron.right"},
        {"circle", "record", "rectangle.dashed.badge.record"}, // recording
        {"circle.lefthalf.filled", "rectangle.split.2x1", "sidebar.left"}, // two halves side by side
        {"cpu", "desktopcomputer", "laptopcomputer"},          // this computer
        {"externaldrive.badge.minus", "sparkles.rectangle.stack", "wind"}, // clearing space
        {"info", "lightbulb", "stethoscope"},                  // information about this computer or the palette
        {"keyboard", "keyboard.badge.ellipsis", "keyboard.badge.eye"},
        {"network", "point.3.connected.trianglepath.dotted", "point.3.filled.connected.trianglepath.dotted"},
        {"pencil", "pencil.tip.crop", "scribble"},
        {"photo", "photo.on", "photo.on.rectangle.angled"},
        {"xmark", "xmark.app", "xmark.rectangle.portrait", "clear"}, // closing, clearing
        {"arrow.clockwise", "arrow.triangle.2.circlepath"},    // refresh
        {"arrow.triangle.branch", "list.number"},              // an ordered list of steps
        {"arrow.up.and.down.and.arrow.left.and.right", "arrow.up.left.and.arrow.down.right"}, // full size
        {"battery.100percent.bolt", "bolt"},                   // charging
        {"bell", "bell.badge"},
        {"bookmark", "tag"},
        {"calendar", "calendar.badge.clock"},
        {"camera", "web.camera"},
        {"camera.metering.matrix", "camera.viewfinder"},
        {"checkmark", "rectangle"},                            // selecting
        {"chevron.compact.left", "chevron.left"},
        {"chevron.left.forwardslash.chevron.right", "curlybraces", "hammer"}, // developer tools
        {"circle", "largecircle"},                             // the chosen one of several
        {"clock", "clock.badge.exclamationmark"},
        {"clock.arrow.circlepath", "tray.full"},               // recent
        {"computermouse", "cursorarrow.motionlines"},
        {"cylinder.split.1x2", "server.rack"},                 // a server
        {"display", "rectangle.on"},
        {"dock", "macwindow", "rectangle.on"},                  // windows
        {"equal", "number"},                                   // calculating
        {"externaldrive", "externaldrive.badge.plus", "externaldrive.badge.person.crop"},
        {"eyedropper", "paintpalette"},                        // colour
        {"folder", "folder.badge.gearshape"},
        {"forward", "forward.end"},
        {"gauge.with.dots.needle.33percent", "waveform.path"}, // activity
        {"gearshape", "wand.and.stars"},                       // running something
        {"globe", "safari"},                                   // the web
        {"hand.raised", "stop"},                               // stopping
        {"key", "key.horizontal"},
        {"light.max", "light.min"},                            // the keyboard's light
        {"lock", "lock.doc"},
        {"magnifyingglass", "text.viewfinder"},                // finding
        {"menubar", "menubar.dock"},                           // the desktop's bars
        {"moon", "moon.zzz"},                                  // sleep
        {"person.crop", "person.crop.circle.badge.clock"},
        {"pin", "selection.pin.in.out"},
        {"play", "playpause"},
        {"qrcode", "qrcode.viewfinder"},
        {"questionmark", "questionmark.folder"},
        {"rectangle", "stop"},                                 // a filled square
        {"square", "square.dashed"},                           // an empty box
        {"square.grid.2x2", "squareshape.split.2x2"},
        {"square.grid.3x3", "square.stack.3d.up"},             // apps
        {"stopwatch", "timer"},
        {"sun.max", "sun.min"},                                // brightness
        {"thermometer.medium", "sun.max"},
    };
    const auto sameThing = [&alike](const QString& one, const QString& other) {
        return std::any_of(alike.cbegin(), alike.cend(),
                           [&](const QStringList& group) { return group.contains(one) && group.contains(other); });
    };
    const Architecture::SymbolNames::Found found = Architecture::SymbolNames::inFolder(sourceRoot() + QStringLiteral("/src"));
    QMap<QString, QStringList> meaningsByIcon;
    for (auto name = found.names.cbegin(); name != found.names.cend(); ++name) {
        const QString meaning = symbolMeaning(name.key());
        QStringList& meanings = meaningsByIcon[UI::Symbols::themeName(name.key())];
        if (!meanings.contains(meaning))
            meanings.append(meaning);
    }
    QStringList twice;
    for (auto icon = meaningsByIcon.cbegin(); icon != meaningsByIcon.cend(); ++icon) {
        const QStringList& meanings = icon.value();
        for (qsizetype one = 0; one < meanings.size(); ++one)
            for (qsizetype other = one + 1; other < meanings.size(); ++other)
                if (!sameThing(meanings[one], meanings[other]))
                    twice.append(icon.key() + QStringLiteral(": ") + meanings[one] + QStringLiteral(" and ") + meanings[other]);
    }
    EXPECT_TRUE(twice.isEmpty()) << twice.size() << " icons drawn for two meanings:\n" << twice.join(u'\n').toStdString();
}

namespace {

// The source around a use, "Features/Sound/X.cpp:12": its path and the
// lines of its statement, lower-cased.
QString useContext(const QString& use)
{
    const qsizetype colon = use.lastIndexOf(u':');
    const QString path = use.left(colon);
    const int line = use.mid(colon + 1).toInt();
    QFile file(sourceRoot() + QStringLiteral("/src/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return path.toLower();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QStringList around{path};
    for (int index = std::max(0, line - 4); index < std::min(int(lines.size()), line + 3); ++index)
        around.append(lines.at(index));
    return around.join(u'\n').toLower();
}

} // namespace

// A symbol of one plain meaning stands for that meaning wherever it is used,
// in any feature: every use names it, by a word of its title, its texts, its
// names or its feature's folder. A speaker for "I will choose myself", a moon
// for something that is not sleep or a magnifying glass for showing a file in
// its folder is flagged.
TEST(Symbols, ASymbolOfOneMeaningIsUsedForItAlone)
{
    struct Meaning {
        const char* symbol;
        QStringList words;
    };
    const QList<Meaning> meanings{
        {"speaker.wave.2", {"sound", "volume", "speaker", "audio", "mute"}},
        {"speaker.slash", {"sound", "volume", "speaker", "audio", "mute"}},
        {"bell", {"alert", "notif", "bell", "remind", "sound"}},
        {"moon", {"sleep", "night"}},
        {"trash", {"trash", "remove", "delete", "uninstall", "bin"}},
        {"gearshape", {"settings", "preferences", "options"}},
        {"lock", {"lock", "secure", "denied", "vpn", "private"}},
        {"magnifyingglass", {"search", "find", "look", "scan", "magnifier", "glass", "palette"}},
        {"folder", {"folder", "file", "reveal", "path", "directory", "storage"}},
        {"keyboard", {"keyboard", "key", "typ", "shortcut", "input"}},
    };
    const Architecture::SymbolNames::Found found = Architecture::SymbolNames::inFolder(sourceRoot() + QStringLiteral("/src"));
    QStringList astray;
    for (const Meaning& meaning : meanings) {
        const QStringList uses = found.names.value(QString::fromLatin1(meaning.symbol));
        EXPECT_FALSE(uses.isEmpty()) << meaning.symbol << " is no longer used: drop it here";
        for (const QString& use : uses) {
            const QString context = useContext(use);
            if (std::none_of(meaning.words.cbegin(), meaning.words.cend(),
                             [&context](const QString& word) { return context.contains(word); }))
                astray.append(QString::fromLatin1(meaning.symbol) + QStringLiteral(" at ") + use);
        }
    }
    EXPECT_TRUE(astray.isEmpty()) << astray.size() << " used for another meaning:\n" << astray.join(u'\n').toStdString();
}
