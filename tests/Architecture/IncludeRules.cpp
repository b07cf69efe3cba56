#include "Architecture/IncludeRules.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <utility>

namespace Architecture {

namespace {

using Rule = IncludeViolation::Rule;

// Top to bottom; UI and Features stand side by side.
enum class TreeLayer { none, base, platform, core, shell, features, ui, featureUI, app, entryPoint, testSupport };

struct TreePlace {
    TreeLayer layer = TreeLayer::none;
    QString feature;
    bool inSource = false;
    bool isTest = false;
    bool isFake = false;
};

TreePlace treePlaceOf(const QString& path)
{
    static const QHash<QString, TreeLayer> topFolders{
        {QStringLiteral("Base"), TreeLayer::base},   {QStringLiteral("Platform"), TreeLayer::platform},
        {QStringLiteral("Core"), TreeLayer::core},   {QStringLiteral("Shell"), TreeLayer::shell},
        {QStringLiteral("UI"), TreeLayer::ui},       {QStringLiteral("App"), TreeLayer::app},
    };
    TreePlace place;
    const QStringList parts = path.split(u'/');
    place.inSource = parts.first() == QLatin1StringView("src");
    place.isTest = parts.first() == QLatin1StringView("tests");
    if (parts.size() < 2 || !(place.inSource || place.isTest))
        return place;
    const QString& top = parts[1];
    if (path == QLatin1StringView("src/main.cpp"))
        place.layer = TreeLayer::entryPoint;
    else if (place.isTest && top == QLatin1StringView("Support"))
        place.layer = TreeLayer::testSupport;
    else if (top == QLatin1StringView("Features") && parts.size() >= 4) {
        place.feature = parts[2];
        place.layer = parts.size() >= 5 && parts[3] == QLatin1StringView("UI") ? TreeLayer::featureUI
                                                                                : TreeLayer::features;
    } else
        place.layer = topFolders.value(top, TreeLayer::none);
    place.isFake = place.inSource && place.layer == TreeLayer::platform && parts.mid(2).contains(QStringLiteral("Fake"));
    return place;
}

// The layers a file of this layer may include; none means no layer rule.
std::optional<QList<TreeLayer>> reachableFrom(TreeLayer layer)
{
    const QList<TreeLayer> lowest{TreeLayer::base};
    switch (layer) {
    case TreeLayer::base:
        return lowest;
    case TreeLayer::platform:
        return lowest + QList{TreeLayer::platform};
    case TreeLayer::core:
        return lowest + QList{TreeLayer::platform, TreeLayer::core};
    case TreeLayer::shell:
        return lowest + QList{TreeLayer::platform, TreeLayer::core, TreeLayer::shell};
    case TreeLayer::features:
        return lowest + QList{TreeLayer::platform, TreeLayer::core, TreeLayer::shell, TreeLayer::features};
    case TreeLayer::ui:
        return lowest + QList{TreeLayer::platform, TreeLayer::core, TreeLayer::shell, TreeLayer::ui};
    case TreeLayer::featureUI:
        return lowest + QList{TreeLayer::platform, TreeLayer::core, TreeLayer::shell, TreeLayer::features,
                              TreeLayer::ui, TreeLayer::featureUI};
    default:
        return std::nullopt;
    }
}

QString layerName(TreeLayer layer, const QString& feature)
{
    switch (layer) {
    case TreeLayer::base:
        return QStringLiteral("Base");
    case TreeLayer::platform:
        return QStringLiteral("Platform");
    case TreeLayer::core:
        return QStringLiteral("Core");
    case TreeLayer::shell:
        return QStringLiteral("Shell");
    case TreeLayer::features:
        return QStringLiteral("Features/") + feature;
    case TreeLayer::ui:
        return QStringLiteral("UI");
    case TreeLayer::featureUI:
        return QStringLiteral("Features/") + feature + QStringLiteral("/UI");
    default:
        return QStringLiteral("this file");
    }
}

// "Core includes only Base, Platform and Core."
QString layerSentence(const TreePlace& from, const QList<TreeLayer>& reachable)
{
    QStringList names;
    for (auto layer = reachable.crbegin(); layer != reachable.crend(); ++layer)
        names.append(layerName(*layer, from.feature));
    const QString last = names.takeLast();
    const QString list = names.isEmpty() ? last : names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    return layerName(from.layer, from.feature) + QStringLiteral(" includes only ") + list + u'.';
}

bool isFeatureLayer(TreeLayer layer)
{
    return layer == TreeLayer::features || layer == TreeLayer::featureUI;
}

// One of the interfaces features provide one another (the directory that
// holds them is none).
bool isServiceInterface(const QString& path)
{
    return path.startsWith(QLatin1StringView("src/Shell/Services/"))
           && path != QLatin1StringView("src/Shell/Services/ServiceDirectory.h");
}

// Which features each feature includes headers of, with the first include
// that does.
struct FeatureInclude {
    QString file;
    QString include;
};
using FeatureUses = QMap<QString, QMap<QString, FeatureInclude>>;

// The shortest way from one feature to another along what they use, both
// ends included; empty when there is none. Neighbours are tried by name, so
// the same tree always gives the same way.
QStringList featureWay(const FeatureUses& uses, const QString& from, const QString& to)
{
    QHash<QString, QString> cameFrom{{from, from}};
    QStringList reached{from};
    for (qsizetype next = 0; next < reached.size(); ++next) {
        const QString feature = reached.at(next);
        if (feature == to) {
            QStringList way{to};
            while (way.first() != from)
                way.prepend(cameFrom.value(way.first()));
            return way;
        }
        for (const QString& used : uses.value(feature).keys()) {
            if (!cameFrom.contains(used)) {
                cameFrom.insert(used, feature);
                reached.append(used);
            }
        }
    }
    return {};
}

bool isWidgetsHeader(const QString& name)
{
    static const QSet<QString> widgetClasses{
        "QAbstractButton", "QAbstractItemDelegate", "QAbstractItemView", "QAbstractScrollArea",
        "QAbstractSlider", "QAbstractSpinBox", "QApplication", "QBoxLayout", "QButtonGroup", "QCalendarWidget", "QCheckBox", "QColorDialog",
        "QComboBox", "QCommonStyle", "QCompleter", "QDateEdit", "QDateTimeEdit", "QDial", "QDialog",
        "QDialogButtonBox", "QDockWidget", "QDoubleSpinBox", "QErrorMessage", "QFileDialog", "QFileIconProvider",
        "QFocusFrame", "QFontComboBox", "QFontDialog", "QFormLayout", "QFrame", "QGraphicsEffect",
        "QGraphicsItem", "QGraphicsOpacityEffect", "QGraphicsScene", "QGraphicsView", "QGraphicsWidget",
        "QGridLayout", "QGroupBox", "QHBoxLayout", "QHeaderView", "QInputDialog", "QItemDelegate",
        "QKeySequenceEdit", "QLCDNumber", "QLabel", "QLayout", "QLayoutItem", "QLineEdit", "QListView",
        "QListWidget", "QListWidgetItem", "QMainWindow", "QMdiArea", "QMenu", "QMenuBar", "QMessageBox",
        "QPlainTextEdit", "QProgressBar", "QProgressDialog", "QProxyStyle", "QPushButton", "QRadioButton",
        "QRubberBand", "QScrollArea", "QScrollBar", "QScroller", "QSizeGrip", "QSizePolicy", "QSlider",
        "QSpacerItem", "QSpinBox", "QSplashScreen", "QSplitter", "QStackedLayout", "QStackedWidget",
        "QStatusBar", "QStyle", "QStyleFactory", "QStyleOption", "QStylePainter", "QStyledItemDelegate",
        "QSystemTrayIcon", "QTabBar", "QTabWidget", "QTableView", "QTableWidget", "QTableWidgetItem",
        "QTextBrowser", "QTextEdit", "QTimeEdit", "QToolBar", "QToolBox", "QToolButton", "QToolTip",
        "QTreeView", "QTreeWidget", "QTreeWidgetItem", "QUndoView", "QVBoxLayout", "QWhatsThis", "QWidget",
        "QWidgetAction", "QWizard", "QWizardPage", "QtWidgets",
    };
    return name.startsWith(QLatin1StringView("QtWidgets/")) || widgetClasses.contains(name);
}

bool isTestFrameworkHeader(const QString& name)
{
    return name.startsWith(QLatin1StringView("gtest/")) || name.startsWith(QLatin1StringView("gmock/"));
}

// The path below src/ or tests/, as includes and "Uses:" lines name it.
QString pathBelowRoot(const QString& path)
{
    return path.section(u'/', 1);
}

} // namespace

IncludeRules::IncludeRules(FileReader read)
    : m_read(std::move(read))
{
}

QStringList IncludeRules::includesIn(const QString& text)
{
    static const QRegularExpression directive(QStringLiteral(R"(^[ \t]*#[ \t]*include[ \t]*([<"][^>"\n]+[>"]))"),
                                              QRegularExpression::MultilineOption);
    QStringList includes;
    for (const QRegularExpressionMatch& match : directive.globalMatch(text))
        includes.append(match.captured(1));
    return includes;
}

QList<IncludeViolation> IncludeRules::violations(const QString& file, const QStringList& includes) const
{
    QList<IncludeViolation> found;
    for (const QString& include : includes) {
        const auto violation = include.startsWith(u'<') ? angledViolation(file, include)
                                                        : quotedViolation(file, include);
        if (violation)
            found.append(*violation);
    }
    return found;
}

// Where the compiler finds a quoted include: beside the file, then under
// src/, then (for tests) under tests/. One found nowhere is taken where its
// form points (beside the file when it starts with a dot, else under src/):
// it is either generated or does not build.
QString IncludeRules::resolved(const QString& file, const QString& target) const
{
    const QString besideFile = QDir::cleanPath(file.section(u'/', 0, -2) + u'/' + target);
    QStringList candidates{besideFile, QStringLiteral("src/") + target};
    if (treePlaceOf(file).isTest)
        candidates.append(QStringLiteral("tests/") + target);
    for (const QString& candidate : std::as_const(candidates)) {
        if (text(candidate))
            return candidate;
    }
    return target.startsWith(u'.') ? besideFile : candidates[1];
}

std::optional<IncludeViolation> IncludeRules::quotedViolation(const QString& file, const QString& include) const
{
    const QString target = resolved(file, include.mid(1, include.size() - 2));
    const TreePlace from = treePlaceOf(file);
    const TreePlace to = treePlaceOf(target);
    const auto violation = [&](Rule rule, const QString& reason) {
        return std::optional(IncludeViolation{file, include, rule, reason});
    };

    const bool bothFeatures = isFeatureLayer(from.layer) && isFeatureLayer(to.layer);
    if (bothFeatures && from.feature != to.feature && !featureUses(from.feature).contains(pathBelowRoot(target)))
        return violation(Rule::featureInternals,
                         QStringLiteral("Features/%1 uses another feature only through the service headers named on "
                                        "the \"Uses:\" line of src/Features/%1/README.md.")
                             .arg(from.feature));

    // The services features lend one another are edges too: each end names
    // the interface, so a reader sees who meets whom.
    if (isFeatureLayer(from.layer) && isServiceInterface(target) && !featureUses(from.feature).contains(pathBelowRoot(target)))
        return violation(Rule::unnamedService,
                         QStringLiteral("Features/%1 provides or asks for a service of the directory only when the "
                                        "\"Uses:\" line of src/Features/%1/README.md names its interface.")
                             .arg(from.feature));

    const bool testHelper = from.isTest && (to.isFake || to.layer == TreeLayer::testSupport);
    const auto reachable = reachableFrom(from.layer);
    if (reachable && to.layer != TreeLayer::none && !testHelper && !reachable->contains(to.layer))
        return violation(Rule::layer, layerSentence(from, *reachable));

    if (bothFeatures && from.feature != to.feature && to.layer == TreeLayer::featureUI)
        return violation(Rule::otherFeatureUI,
                         QStringLiteral("a feature never includes the widgets of another (Features/%1/UI), whatever its "
                                        "\"Uses:\" line names.")
                             .arg(to.feature));

    if (from.inSource && !from.isFake && to.isFake)
        return violation(Rule::fakeBackend, QStringLiteral("only tests name a fake backend."));

    const bool mayNameLinux = from.isTest || from.layer == TreeLayer::entryPoint
                              || (from.inSource && from.layer == TreeLayer::platform);
    if (!mayNameLinux && isLinuxBackend(target))
        return violation(Rule::linuxBackend, QStringLiteral("only src/main.cpp, Platform and tests name a Linux backend."));
    return std::nullopt;
}

QList<IncludeViolation> IncludeRules::featureCycles(const QMap<QString, QStringList>& includes) const
{
    FeatureUses uses;
    for (auto file = includes.cbegin(); file != includes.cend(); ++file) {
        const TreePlace from = treePlaceOf(file.key());
        if (!isFeatureLayer(from.layer))
            continue;
        for (const QString& include : file.value()) {
            if (!include.startsWith(u'"'))
                continue;
            const TreePlace to = treePlaceOf(resolved(file.key(), include.mid(1, include.size() - 2)));
            if (isFeatureLayer(to.layer) && to.feature != from.feature && !uses[from.feature].contains(to.feature))
                uses[from.feature].insert(to.feature, {file.key(), include});
        }
    }

    QList<IncludeViolation> found;
    QSet<QString> named;
    for (auto user = uses.cbegin(); user != uses.cend(); ++user) {
        for (const QString& used : user.value().keys()) {
            QStringList circle = featureWay(uses, used, user.key());
            if (circle.isEmpty())
                continue;
            // The same circle found from any of its features reads from the
            // first of them by name.
            const auto first = std::min_element(circle.cbegin(), circle.cend()) - circle.cbegin();
            circle = circle.mid(first) + circle.mid(0, first);
            circle.append(circle.first());
            QStringList folders;
            for (const QString& feature : std::as_const(circle))
                folders.append(QStringLiteral("Features/") + feature);
            const QString way = folders.join(QStringLiteral(" \u2192 "));
            if (named.contains(way))
                continue;
            named.insert(way);
            const FeatureInclude& opening = uses.value(circle.at(0)).value(circle.at(1));
            found.append({opening.file, opening.include, Rule::featureCycle,
                          QStringLiteral("features use each other in a circle, %1; a feature never uses one that "
                                         "uses it back.")
                              .arg(way)});
        }
    }
    return found;
}

std::optional<IncludeViolation> IncludeRules::angledViolation(const QString& file, const QString& include) const
{
    const QString name = include.mid(1, include.size() - 2);
    const TreePlace from = treePlaceOf(file);
    const bool widgetFree = from.layer == TreeLayer::base || from.layer == TreeLayer::platform
                            || from.layer == TreeLayer::core || from.layer == TreeLayer::shell
                            || from.layer == TreeLayer::features;
    if (widgetFree && isWidgetsHeader(name) && !isWidgetBackendSource(file))
        return IncludeViolation{file, include, Rule::widgets,
                                QStringLiteral("Qt Widgets belong only in UI, Features/*/UI, App and the sources of "
                                               "Linux backends in Platform.")};

    const bool logicHeader = from.inSource && file.endsWith(QLatin1StringView(".h")) && widgetFree;
    if (logicHeader && isTestFrameworkHeader(name))
        return IncludeViolation{file, include, Rule::testFramework,
                                QStringLiteral("a logic header never includes the test framework.")};
    return std::nullopt;
}

// A Linux backend whose facility is a widget (the tray icon) builds it in its
// source; its header, like every Platform header, stays widget-free.
bool IncludeRules::isWidgetBackendSource(const QString& path) const
{
    const TreePlace place = treePlaceOf(path);
    return place.inSource && place.layer == TreeLayer::platform && path.endsWith(QLatin1StringView(".cpp"))
           && isLinuxBackend(path);
}

// A file that opens namespace Platform::Linux; using it is not enough.
bool IncludeRules::isLinuxBackend(const QString& path) const
{
    static const QRegularExpression declaration(
        QStringLiteral(R"(\bnamespace\s+Platform\s*(::\s*Linux|\{\s*namespace\s+Linux)\s*\{)"));
    const auto contents = text(path);
    return contents && declaration.match(*contents).hasMatch();
}

// The headers named on the "Uses:" line of a feature's README: other
// features' and the shell's service interfaces.
QStringList IncludeRules::featureUses(const QString& feature) const
{
    static const QRegularExpression usesLine(QStringLiteral(R"(^\W*Uses:(.*)$)"), QRegularExpression::MultilineOption);
    static const QRegularExpression separators(QStringLiteral(R"([\s,;`*]+)"));
    const auto readme = text(QStringLiteral("src/Features/") + feature + QStringLiteral("/README.md"));
    QStringList uses;
    if (!readme)
        return uses;
    for (const QRegularExpressionMatch& line : usesLine.globalMatch(*readme)) {
        for (const QString& word : line.captured(1).split(separators, Qt::SkipEmptyParts)) {
            if (word.startsWith(QLatin1StringView("Features/")) || word.startsWith(QLatin1StringView("Shell/Services/")))
                uses.append(word);
        }
    }
    return uses;
}

std::optional<QString> IncludeRules::text(const QString& path) const
{
    auto known = m_texts.constFind(path);
    if (known == m_texts.cend())
        known = m_texts.insert(path, m_read(path));
    return *known;
}

} // namespace Architecture
