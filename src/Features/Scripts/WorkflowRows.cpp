#include "Features/Scripts/WorkflowRows.h"

#include "Features/Scripts/ScriptRows.h"

#include <QDir>
#include <QFileInfo>

namespace Features::Scripts {

namespace {

// What a dispatch does when its row is chosen.
struct Effect {
    std::optional<QString> requirement;
    bool needsFrontmostApp = false;
    bool keepsPaletteOpen = false;
    std::function<void()> run = [] {};
};

std::optional<UserScript> scriptNamed(const QString& name, const QList<UserScript>& scripts)
{
    for (const UserScript& script : scripts) {
        if (script.fileName() == name)
            return script;
    }
    for (const UserScript& script : scripts) {
        if (QFileInfo(script.fileName()).completeBaseName() == name)
            return script;
    }
    return std::nullopt;
}

Effect runEffect(const ScriptFilterDispatch& dispatch, const QList<UserScript>& scripts, const WorkflowRows::Hooks& hooks)
{
    const std::optional<UserScript> script = scriptNamed(dispatch.script, scripts);
    if (!script)
        return {QStringLiteral("No script called ") + dispatch.script};
    if (script->isFilter)
        return {dispatch.script + QStringLiteral(" is a list filter")};
    if (script->isWritableByOthers)
        return {dispatch.script + QStringLiteral(" is writable by others")};
    if (!script->isExecutable)
        return {dispatch.script + QStringLiteral(" is not executable")};
    if (hooks.runnerBusy())
        return {QStringLiteral("Another script is running")};
    return {std::nullopt, false, true, [run = hooks.run, found = *script, arguments = dispatch.arguments] {
                run(found, arguments);
            }};
}

Effect effectOf(const ScriptFilterDispatch& dispatch, const QList<UserScript>& scripts, const WorkflowRows::Hooks& hooks)
{
    switch (dispatch.kind) {
    case ScriptFilterDispatch::Kind::open:
        return {std::nullopt, false, false, [open = hooks.open, url = dispatch.url] { open(url); }};
    case ScriptFilterDispatch::Kind::copy:
        return {std::nullopt, false, false, [copy = hooks.copy, text = dispatch.text] { copy(text); }};
    case ScriptFilterDispatch::Kind::paste:
        return {std::nullopt, true, false, [paste = hooks.paste, text = dispatch.text] { paste(text); }};
    case ScriptFilterDispatch::Kind::refused:
        return {dispatch.text};
    case ScriptFilterDispatch::Kind::run:
        return runEffect(dispatch, scripts, hooks);
    }
    return {};
}

QString expandedPath(const QString& path, const QString& home)
{
    if (path == u"~" || path.startsWith(u"~/"))
        return home + path.mid(1);
    return path;
}

Shell::Action filterCatalogueRow(const UserScript& script, const WorkflowRows::Hooks& hooks)
{
    QStringList subtitle;
    if (script.keyword)
        subtitle.append(QStringLiteral("Type ") + *script.keyword + QStringLiteral(" and a space"));
    if (script.summary)
        subtitle.append(*script.summary);
    QStringList keywords;
    if (script.keyword && !script.keyword->isEmpty())
        keywords.append(*script.keyword);
    keywords += QStringList{QStringLiteral("script"), QStringLiteral("filter"), QStringLiteral("list"),
                            QStringLiteral("workflow")};
    std::optional<QString> requirement = ScriptRows::requirement(script, false);
    if (!requirement && !script.keyword)
        requirement = QStringLiteral("Needs a @keyword line");
    if (!requirement)
        requirement = script.actionProblem;
    const std::optional<QString> typed = script.keyword ? std::optional(*script.keyword + u' ') : std::nullopt;
    return Shell::Action({
        .id = QStringLiteral("script.") + script.fileName(),
        .title = script.title,
        .symbol = QStringLiteral("list.bullet.rectangle"),
        .group = ScriptRows::group.toString(),
        .run = [] {},
        .subtitle = subtitle.join(QStringLiteral(". ")),
        .keywords = keywords + script.keywords,
        .requirement = requirement,
        .alternate = ScriptRows::revealScript(script.path, QStringLiteral("folder"), hooks.reveal),
        .completion = typed,
        .fillsQuery = typed,
    });
}

Shell::Action itemRow(const UserScript& script, const ScriptFilterItem& item, int index, const QString& query,
                      const QList<UserScript>& scripts, const WorkflowRows::Hooks& hooks)
{
    const QString folder = QFileInfo(script.path).absolutePath();
    const Effect effect = effectOf(
        ScriptFilterDispatch::resolve(script.filterAction, item.arguments, hooks.home, hooks.fileExists), scripts, hooks);
    QList<Shell::ActionAlternate> verbs;
    for (const ScriptFilterItem::Modifier& modifier : item.mods) {
        if (!modifier.isValid)
            continue;
        const Effect verb = effectOf(
            ScriptFilterDispatch::resolve(script.filterAction, modifier.arguments, hooks.home, hooks.fileExists), scripts,
            hooks);
        if (!verb.requirement)
            verbs.append({modifier.subtitle.value_or(QStringLiteral("With ") + modifier.key), QStringLiteral("command"),
                          verb.run});
    }
    const std::optional<QString> copyText =
        item.copyText ? item.copyText : item.arguments.isEmpty() ? std::nullopt : std::optional(item.arguments.join(u'\n'));
    std::optional<Shell::ActionAlternate> copyVerb;
    if (copyText)
        copyVerb = Shell::ActionAlternate{QStringLiteral("Copy"), QStringLiteral("doc.on.doc"),
                                          [copy = hooks.copy, text = *copyText] { copy(text); }};
    const std::optional<QString> completion =
        item.autocomplete ? std::optional(script.keyword.value_or(QString()) + u' ' + *item.autocomplete) : std::nullopt;
    const QString fileName = script.fileName();
    return Shell::Action({
        .id = QStringLiteral("filter.%1.%2.%3").arg(fileName).arg(index).arg(item.uid.value_or(QString())),
        .title = item.title,
        .symbol = QStringLiteral("list.bullet.rectangle"),
        .group = script.title,
        .run = item.isValid ? effect.run : std::function<void()>([] {}),
        .subtitle = item.subtitle,
        .iconPath = WorkflowRows::iconPath(item.icon, folder, hooks),
        .requirement = item.isValid ? effect.requirement : std::nullopt,
        .needsFrontmostApp = item.isValid && effect.needsFrontmostApp,
        .isSearchOnly = true,
        .remembers = false,
        .keepsPaletteOpen = item.isValid && effect.keepsPaletteOpen,
        .alternate = copyVerb,
        .more = verbs,
        .completion = completion,
        .largeText = item.largeType ? item.largeType : copyText,
        .previewURL = item.quicklookURL ? WorkflowRows::previewURL(*item.quicklookURL, hooks) : std::nullopt,
        .fillsQuery = item.isValid ? std::nullopt : std::optional(completion.value_or(query)),
    });
}

} // namespace

QList<Shell::Action> WorkflowRows::catalogueRows(const QList<UserScript>& scripts, const Hooks& hooks)
{
    QList<Shell::Action> rows;
    for (const UserScript& script : scripts) {
        if (script.isFilter)
            rows.append(filterCatalogueRow(script, hooks));
    }
    rows.append(Shell::Action({
        .id = QStringLiteral("scripts.newFilter"),
        .title = QStringLiteral("New list filter"),
        .symbol = QStringLiteral("plus.rectangle.on.folder"),
        .group = ScriptRows::group.toString(),
        .run = [create = hooks.createFilterExample, reveal = hooks.reveal] {
            if (const std::optional<QString> path = create())
                reveal(*path);
        },
        .subtitle = QStringLiteral("Creates a script that answers as you type, in the scripts folder"),
        .keywords = {QStringLiteral("script filter"), QStringLiteral("workflow"), QStringLiteral("list"),
                     QStringLiteral("create"), QStringLiteral("filter")},
        .isSearchOnly = true,
    }));
    return rows;
}

QList<Shell::Action> WorkflowRows::filterRows(const UserScript& script, const ScriptFilterOutcome& outcome,
                                              const QString& query, const QList<UserScript>& scripts, const Hooks& hooks)
{
    const QString prefix = QStringLiteral("filter.") + script.fileName();
    if (!outcome.list) {
        return {Shell::Action({
            .id = prefix + QStringLiteral(".error"),
            .title = script.title + u' ' + outcome.message,
            .symbol = QStringLiteral("exclamationmark.triangle"),
            .group = script.title,
            .run = [] {},
            .subtitle = outcome.detail,
            .isSearchOnly = true,
            .remembers = false,
            .alternate = ScriptRows::revealScript(script.path, QStringLiteral("folder"), hooks.reveal),
            .fillsQuery = query,
        })};
    }
    if (outcome.list->items.isEmpty()) {
        return {Shell::Action({
            .id = prefix + QStringLiteral(".empty"),
            .title = QStringLiteral("Nothing from ") + script.title,
            .symbol = QStringLiteral("list.bullet.rectangle"),
            .group = script.title,
            .run = [] {},
            .isSearchOnly = true,
            .remembers = false,
            .fillsQuery = query,
        })};
    }
    QList<Shell::Action> rows;
    for (qsizetype index = 0; index < outcome.list->items.size(); ++index)
        rows.append(itemRow(script, outcome.list->items.at(index), int(index), query, scripts, hooks));
    return rows;
}

std::optional<QUrl> WorkflowRows::previewURL(const QString& text, const Hooks& hooks)
{
    QString path;
    if (text.startsWith(u"file://")) {
        const QUrl url(text, QUrl::StrictMode);
        if (!url.isValid() || !url.isLocalFile())
            return std::nullopt;
        path = url.toLocalFile();
    } else if (text.startsWith(u'/') || text.startsWith(u'~')) {
        path = expandedPath(text, hooks.home);
    }
    if (!path.startsWith(u'/') || !hooks.fileExists(path))
        return std::nullopt;
    return QUrl::fromLocalFile(path);
}

std::optional<QString> WorkflowRows::iconPath(const std::optional<ScriptFilterItem::Icon>& icon, const QString& folder,
                                              const Hooks& hooks)
{
    if (!icon)
        return std::nullopt;
    QString path = expandedPath(icon->path, hooks.home);
    if (!path.startsWith(u'/'))
        path = QDir(folder).filePath(path);
    if (icon->kind == ScriptFilterItem::Icon::Kind::fileIcon)
        return path;
    const QFileInfo file(path);
    if (!file.isFile() || file.size() > largestImageIcon)
        return std::nullopt;
    hooks.drawContents(path);
    return path;
}

} // namespace Features::Scripts
