#include "Architecture/IncludeRules.h"

#include "Architecture/SourceTokens.h"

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

// "Clipboard → Palette: InstalledApps": one use of one feature by another.
QString useLine(const QString& from, const QString& to, const QString& reason)
{
    return from + QStringLiteral(" \u2192 ") + to + QStringLiteral(": ") + reason;
}

// The uses listed under "## Partnerships" in docs/features.md, each line
// "- A → B: reason" and perhaps a word on why; backticks are for readers.
QStringList partnershipsIn(const QString& text)
{
    static const QRegularExpression line(QStringLiteral("^- (\\w+) \u2192 (\\w+): `?(\\w+)`?"));
    QStringList listed;
    bool inSection = false;
    for (const QString& row : text.split(u'\n')) {
        if (row.startsWith(QLatin1StringView("## ")))
            inSection = row == QLatin1StringView("## Partnerships");
        else if (const QRegularExpressionMatch match = line.match(row); inSection && match.hasMatch())
            listed.append(useLine(match.captured(1), match.captured(2), match.captured(3)));
    }
    return listed;
}

QString circleText(const QStringList& features)
{
    QStringList folders;
    for (const QString& feature : features)
        folders.append(QStringLiteral("Features/") + feature);
    return folders.join(QStringLiteral(" \u2192 "));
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

// The features' includes of one another's headers, tests counted with the
// feature they mirror.
FeatureGraph IncludeRules::includeGraph(const QMap<QString, QStringList>& includes) const
{
    FeatureGraph graph;
    for (auto file = includes.cbegin(); file != includes.cend(); ++file) {
        const TreePlace from = treePlaceOf(file.key());
        if (!isFeatureLayer(from.layer))
            continue;
        for (const QString& include : file.value()) {
            if (!include.startsWith(u'"'))
                continue;
            const TreePlace to = treePlaceOf(resolved(file.key(), include.mid(1, include.size() - 2)));
            if (isFeatureLayer(to.layer) && to.feature != from.feature)
                graph.add({from.feature, to.feature, FeatureGraph::includes, file.key(), include, FeatureGraph::includes});
        }
    }
    return graph;
}

QList<IncludeViolation> IncludeRules::featureCycles(const QMap<QString, QStringList>& includes) const
{
    const FeatureGraph graph = includeGraph(includes);
    QList<IncludeViolation> found;
    QSet<QString> named;
    for (const FeatureGraph::Use& use : graph.uses()) {
        QStringList circle = graph.way(use.to, use.from);
        if (circle.isEmpty())
            continue;
        // The same circle found from any of its features reads from the
        // first of them by name.
        const auto first = std::min_element(circle.cbegin(), circle.cend()) - circle.cbegin();
        circle = circle.mid(first) + circle.mid(0, first);
        circle.append(circle.first());
        const QString way = circleText(circle);
        if (named.contains(way))
            continue;
        named.insert(way);
        const FeatureGraph::Use opening = graph.usesBetween(circle.at(0), circle.at(1)).first();
        found.append({opening.file, opening.written, Rule::featureCycle,
                      QStringLiteral("features use each other in a circle, %1; a feature never uses one that "
                                     "uses it back.")
                          .arg(way)});
    }
    return found;
}

QList<IncludeRules::ServiceUse> IncludeRules::servicesIn(const QString& text)
{
    static const QRegularExpression anyUse(QStringLiteral(R"(\b(ServiceRef|provide|find)\s*<)"));
    if (!anyUse.match(text).hasMatch())
        return {};
    const SourceTokens tokens(text);
    QList<ServiceUse> uses;
    for (qsizetype at = 0; at + 1 < tokens.size(); ++at) {
        const QString& word = tokens.at(at).text;
        const bool named = word == QLatin1StringView("ServiceRef") || word == QLatin1StringView("provide")
                           || word == QLatin1StringView("find");
        if (!named || !tokens.isWord(at) || !tokens.is(at + 1, "<"))
            continue;
        QString type;
        int depth = 1;
        qsizetype end = at + 2;
        for (; end < tokens.size(); ++end) {
            depth += tokens.is(end, "<") ? 1 : tokens.is(end, ">") ? -1 : 0;
            if (depth == 0)
                break;
            type += tokens.at(end).text;
        }
        const ServiceUse::Kind kind = word == QLatin1StringView("provide") ? ServiceUse::Kind::provides
                                                                           : ServiceUse::Kind::asks;
        uses.append({kind, type, word + u'<' + type + u'>'});
        at = end;
    }
    return uses;
}

// The name of the interface of Shell/Services that `type` writes, as
// Shell::Name; none for anything else.
std::optional<QString> IncludeRules::interfaceOf(const QString& type) const
{
    static const QRegularExpression shellName(QStringLiteral(R"(^(?:::)?Shell::(\w+)$)"));
    const QRegularExpressionMatch match = shellName.match(type);
    const QString header = QStringLiteral("src/Shell/Services/%1.h").arg(match.captured(1));
    if (!match.hasMatch() || !isServiceInterface(header) || !text(header))
        return std::nullopt;
    return match.captured(1);
}

QList<IncludeViolation> IncludeRules::serviceViolations(const QString& file, const QList<ServiceUse>& uses) const
{
    const TreePlace from = treePlaceOf(file);
    if (!from.inSource || !isFeatureLayer(from.layer))
        return {};
    QList<IncludeViolation> found;
    for (const ServiceUse& use : uses) {
        const QString act = use.kind == ServiceUse::Kind::provides ? QStringLiteral("provides")
                                                                    : QStringLiteral("asks for");
        const std::optional<QString> shellInterface = interfaceOf(use.type);
        if (!shellInterface)
            found.append({file, use.written, Rule::serviceType,
                          QStringLiteral("the service directory takes only the interfaces of src/Shell/Services, "
                                         "written Shell::<Name>; a feature lends no class of its own."),
                          act});
        else if (!featureUses(from.feature).contains(QStringLiteral("Shell/Services/%1.h").arg(*shellInterface)))
            found.append({file, use.written, Rule::unnamedService,
                          QStringLiteral("Features/%1 provides or asks for a service of the directory only when the "
                                         "\"Uses:\" line of src/Features/%1/README.md names its interface.")
                              .arg(from.feature),
                          act});
    }
    return found;
}

FeatureGraph IncludeRules::featureGraph(const QMap<QString, QStringList>& includes,
                                        const QMap<QString, QList<ServiceUse>>& services) const
{
    FeatureGraph graph = includeGraph(includes);
    // Who provides each interface; then each ask is a use of them.
    QMap<QString, QStringList> providers;
    for (auto file = services.cbegin(); file != services.cend(); ++file) {
        const TreePlace place = treePlaceOf(file.key());
        for (const ServiceUse& use : file.value()) {
            const std::optional<QString> shellInterface = interfaceOf(use.type);
            if (place.inSource && isFeatureLayer(place.layer) && shellInterface && use.kind == ServiceUse::Kind::provides
                && !providers[*shellInterface].contains(place.feature))
                providers[*shellInterface].append(place.feature);
        }
    }
    for (auto file = services.cbegin(); file != services.cend(); ++file) {
        const TreePlace place = treePlaceOf(file.key());
        for (const ServiceUse& use : file.value()) {
            const std::optional<QString> shellInterface = interfaceOf(use.type);
            if (!place.inSource || !isFeatureLayer(place.layer) || !shellInterface || use.kind != ServiceUse::Kind::asks)
                continue;
            for (const QString& provider : providers.value(*shellInterface)) {
                if (provider != place.feature)
                    graph.add({place.feature, provider, *shellInterface, file.key(), use.written, QStringLiteral("asks for")});
            }
        }
    }

    return graph;
}

QList<IncludeViolation> IncludeRules::serviceCycles(const QMap<QString, QStringList>& includes,
                                                    const QMap<QString, QList<ServiceUse>>& services) const
{
    const FeatureGraph graph = featureGraph(includes, services);
    const QString partnershipsFile = QStringLiteral("docs/features.md");
    QStringList listed = partnershipsIn(text(partnershipsFile).value_or(QString()));
    QList<IncludeViolation> found;
    for (const FeatureGraph::Use& use : graph.uses()) {
        // A circle of includes alone is refused whatever is listed (featureCycles).
        const QStringList back = graph.way(use.to, use.from, use.isInclude());
        if (back.isEmpty())
            continue;
        const QString line = useLine(use.from, use.to, use.reason);
        if (listed.removeAll(line) > 0)
            continue;
        found.append({use.file, use.written, Rule::serviceCycle,
                      QStringLiteral("features use each other in a circle through a service, %1 \u2192 %2; such a "
                                     "circle is a partnership, each use listed in %3 (\"- %4\"), or it is not made.")
                          .arg(circleText({use.from}), circleText(back), partnershipsFile, line),
                      use.act});
    }
    for (const QString& line : std::as_const(listed))
        found.append({partnershipsFile, u'"' + line + u'"', Rule::partnership,
                      QStringLiteral("no circle of features through a service holds that use now; the line goes."),
                      QStringLiteral("lists")});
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
