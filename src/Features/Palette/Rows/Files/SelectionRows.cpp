#include "Features/Palette/Rows/Files/SelectionRows.h"

#include "Base/Text/CodeCase.h"
#include "Base/Text/Utf8Once.h"
#include "Base/Threads/ParallelEach.h"
#include "Features/Palette/Answers/DevTool.h"
#include "Features/Palette/Rows/Typed/DevToolRows.h"
#include "Features/Palette/Rows/Files/FileVerbs.h"

#include <QThreadPool>
#include <QUuid>

#include <array>

namespace Features::Palette {

namespace {

const QString selectionGroup = QStringLiteral("Selection");

QString selectionFirst(const QString& text, qsizetype count)
{
    return text.size() <= count ? text : text.left(count);
}

bool isSelectionLineBreak(char16_t unit)
{
    return unit == u'\n' || unit == u'\v' || unit == u'\f' || unit == u'\r' || unit == 0x0085 || unit == 0x2028
        || unit == 0x2029;
}

// Non-empty lines joined by one space, read only until `enough` units are
// joined: the text starts as the whole joined text does.
QString joinedSelectionLines(const QString& text, qsizetype enough)
{
    QString joined;
    joined.reserve(std::min(text.size(), enough) + 1);
    qsizetype start = 0;
    const qsizetype size = text.size();
    for (qsizetype index = 0; index <= size; ++index) {
        if (index < size && !isSelectionLineBreak(text.at(index).unicode())) {
            if (joined.size() + 1 + (index - start) < enough)
                continue;
            if (!joined.isEmpty())
                joined += u' ';
            joined += QStringView(text).mid(start, index + 1 - start);
            break;
        }
        if (index > start) {
            if (!joined.isEmpty())
                joined += u' ';
            joined += QStringView(text).mid(start, index - start);
        }
        start = index + 1;
    }
    return joined;
}

struct SelectionDigest {
    DevTool::HashKind kind;
    const char* name;
    const char* label;
};

constexpr std::array<SelectionDigest, 3> selectionDigests{{{DevTool::HashKind::sha256, "sha256", "SHA-256"},
                                                         {DevTool::HashKind::sha1, "sha1", "SHA-1"},
                                                         {DevTool::HashKind::md5, "md5", "MD5"}}};

} // namespace

struct SelectionRows::Computed {
    QList<Transform> transforms;
    // Each search's address and its text; nothing when the query does not encode.
    QList<std::optional<std::pair<QUrl, QString>>> links;
    std::optional<DevTool> tool;
    QTimeZone timeZone;
    std::array<QString, selectionDigests.size()> digests;
    // Each transform's text and the start shown under its title; nothing when it gives none.
    QList<std::optional<std::pair<QString, QString>>> transformed;
};

SelectionRows::SelectionRows(Collaborators collaborators) : m_collaborators(std::move(collaborators)) {}

Shell::Action SelectionRows::actRow(std::function<void()> act)
{
    return Shell::Action({
        .id = QStringLiteral("selection.act"),
        .title = QStringLiteral("Act on the selection"),
        .symbol = QStringLiteral("selection.pin.in.out"),
        .group = QStringLiteral("Tools"),
        .run = std::move(act),
        .subtitle = QStringLiteral("The text or files selected in the app in front"),
        .keywords = {"selection", "selected", "selected text", "selected files", "highlighted"},
        .needsFrontmostApp = true,
    });
}

Shell::PaletteSource::Rows SelectionRows::selectionRows(const Shell::SelectionOutcome& outcome,
                                                       const std::optional<QString>& appName)
{
    if (outcome.kind != Shell::SelectionOutcome::Kind::found || !outcome.target)
        return noticeRows(outcome, appName);
    if (outcome.target->kind == Shell::SelectionTarget::Kind::files) {
        QStringList paths;
        for (const QUrl& file : outcome.target->files)
            paths.append(file.toLocalFile());
        return fileRows(paths);
    }
    return textRows(*outcome.target);
}

Shell::PaletteSource::Rows SelectionRows::noticeRows(const Shell::SelectionOutcome& outcome,
                                                     const std::optional<QString>& appName) const
{
    using Kind = Shell::SelectionOutcome::Kind;
    const auto notice = [](const QString& id, const QString& title, std::optional<QString> subtitle, const char* symbol,
                           std::optional<QString> requirement, std::function<void()> run = [] {}) {
        return Shell::Action({.id = id,
                              .title = title,
                              .symbol = QString::fromLatin1(symbol),
                              .group = selectionGroup,
                              .run = std::move(run),
                              .subtitle = std::move(subtitle),
                              .requirement = std::move(requirement),
                              .remembers = false});
    };
    switch (outcome.kind) {
    case Kind::failed:
        return {notice(QStringLiteral("selection.failed"), QStringLiteral("Could not read the selection"),
                       outcome.message, "exclamationmark.triangle", outcome.message)};
    case Kind::nothingSelected:
        return {notice(QStringLiteral("selection.nothing"),
                       QStringLiteral("Nothing selected that ") + appName.value_or(QStringLiteral("the app in front"))
                           + QStringLiteral(" shares"),
                       QStringLiteral("Copy it instead: the Command Palette's clipboard actions work on a copy"),
                       "text.cursor", QStringLiteral("Nothing to act on"))};
    case Kind::needsAccessibility:
        return {notice(QStringLiteral("selection.accessibility"),
                       QStringLiteral("Allow Accessibility to read selected text"),
                       QStringLiteral("Tessary reads the selection only when this shortcut is pressed"), "hand.raised",
                       std::nullopt, m_collaborators.offerAccessibility),
                notice(QStringLiteral("selection.accessibility.settings"), QStringLiteral("Open Accessibility settings"),
                       std::nullopt, "gearshape", std::nullopt, m_collaborators.openPermissions)};
    case Kind::needsFileManagerPermission: // the file manager here asks no permission
    case Kind::found:
        break;
    }
    return {};
}

Shell::PaletteSource::Rows SelectionRows::textRows(const Shell::SelectionTarget& target) const
{
    using Kind = Shell::SelectionTarget::Kind;
    if (target.kind == Kind::files)
        return {};
    const QString text = target.kind == Kind::link ? target.text : target.text.trimmed();
    Rows rows;
    const RowClipboard clipboard = m_collaborators.clipboard;
    if (target.kind == Kind::link)
        addLinkRows(rows, target);
    else
        rows.append(Shell::Action({.id = QStringLiteral("selection.text.copy"),
                                   .title = QStringLiteral("Copy"),
                                   .symbol = QStringLiteral("doc.on.doc"),
                                   .group = selectionGroup,
                                   .run = [clipboard, text] { clipboard.copy(text); },
                                   .remembers = false}));
    rows.append(Shell::Action({.id = QStringLiteral("selection.text.largeType"),
                               .title = QStringLiteral("Large Type"),
                               .symbol = QStringLiteral("textformat.size"),
                               .group = selectionGroup,
                               .run = [show = m_collaborators.largeType, text] { show(text); },
                               .remembers = false,
                               .largeText = text}));
    rows.append(Shell::Action({.id = QStringLiteral("selection.text.snippet"),
                               .title = QStringLiteral("Save as Snippet…"),
                               .symbol = QStringLiteral("text.badge.plus"),
                               .group = selectionGroup,
                               .run = [save = m_collaborators.saveAsSnippet, text] { save(text); },
                               .subtitle = QStringLiteral("Switched off until it has a trigger"),
                               .remembers = false}));
    const Searches searchList = searches();
    const Computed results = computed(text, searchList);
    addWebRows(rows, searchList, results);
    if (isWord(text))
        addWordRows(rows, text);
    addDeveloperRows(rows, results);
    addTransformRows(rows, results);
    return rows;
}

void SelectionRows::addLinkRows(Rows& rows, const Shell::SelectionTarget& target) const
{
    const RowClipboard clipboard = m_collaborators.clipboard;
    const QUrl link = target.url;
    const QString address = link.toString(QUrl::FullyEncoded);
    // Only a web address with a host is handed on to be opened.
    const bool opens = (link.scheme() == u"http" || link.scheme() == u"https") && !link.host().isEmpty();
    rows.append(Shell::Action({.id = QStringLiteral("selection.link.open"),
                               .title = QStringLiteral("Open the Link"),
                               .symbol = QStringLiteral("safari"),
                               .group = selectionGroup,
                               .run = [open = m_collaborators.openLink, link, opens] {
                                   if (opens)
                                       open(link);
                               },
                               .subtitle = address,
                               .requirement = opens ? std::nullopt : std::optional(QStringLiteral("Not a web link")),
                               .remembers = false}));
    rows.append(Shell::Action({.id = QStringLiteral("selection.link.copy"),
                               .title = QStringLiteral("Copy the Link"),
                               .symbol = QStringLiteral("link"),
                               .group = selectionGroup,
                               .run = [clipboard, text = target.text] { clipboard.copy(text); },
                               .remembers = false}));
    const std::optional<QString> cleaned = m_collaborators.cleanLink ? m_collaborators.cleanLink(address) : std::nullopt;
    rows.append(Shell::Action({.id = QStringLiteral("selection.link.clean"),
                               .title = QStringLiteral("Copy without tracking"),
                               .symbol = QStringLiteral("wand.and.stars"),
                               .group = selectionGroup,
                               .run = [clipboard, cleaned] {
                                   if (cleaned)
                                       clipboard.copy(*cleaned);
                               },
                               .subtitle = cleaned ? std::optional(selectionFirst(*cleaned, 120)) : std::nullopt,
                               .keywords = {QStringLiteral("utm"), QStringLiteral("clean"), QStringLiteral("tracking")},
                               .requirement = cleaned ? std::nullopt : std::optional(QStringLiteral("Nothing to remove")),
                               .remembers = false}));
}

SelectionRows::Searches SelectionRows::searches() const
{
    const QList<Core::WebSearch> stored = m_collaborators.webSearches();
    Searches searches{.ordered = {}, .defaultID = m_collaborators.defaultSearchID()};
    for (const Core::WebSearch& search : stored)
        if (search.id == searches.defaultID)
            searches.ordered.append(search);
    for (const Core::WebSearch& search : stored)
        if (search.id != searches.defaultID)
            searches.ordered.append(search);
    return searches;
}

void SelectionRows::addWebRows(Rows& rows, const Searches& searches, const Computed& computed) const
{
    const RowClipboard clipboard = m_collaborators.clipboard;
    for (qsizetype index = 0; index < searches.ordered.size(); ++index) {
        const Core::WebSearch& search = searches.ordered.at(index);
        // A query that does not encode into an address gives no row, never raw text in one.
        const std::optional<std::pair<QUrl, QString>>& link = computed.links.at(index);
        if (!link)
            continue;
        rows.append(Shell::Action(
            {.id = QStringLiteral("selection.web.") + search.id,
             .title = QStringLiteral("Search ") + search.name,
             .symbol = QStringLiteral("magnifyingglass"),
             .group = QStringLiteral("Search the web"),
             .run = [open = m_collaborators.openLink, link = link->first] { open(link); },
             .subtitle = search.keyword,
             .keywords = {search.keyword, QStringLiteral("web"), QStringLiteral("search")},
             .isSearchOnly = search.id != searches.defaultID,
             .remembers = false,
             .alternate = Shell::ActionAlternate{QStringLiteral("Copy the Link"), QStringLiteral("arrow.right.circle"),
                                                 [clipboard, address = link->second] { clipboard.copy(address); }}}));
    }
}

void SelectionRows::addWordRows(Rows& rows, const QString& text) const
{
    const RowClipboard clipboard = m_collaborators.clipboard;
    if (const std::optional<QString> definition =
            m_collaborators.definition ? m_collaborators.definition(text) : std::nullopt) {
        QString shown = *definition;
        shown.replace(u'\n', u' ');
        // A word only, so the address carries no separator; the program reads the rest.
        const QString address = QStringLiteral("dict://") + QString::fromLatin1(QUrl::toPercentEncoding(text));
        rows.append(Shell::Action(
            {.id = QStringLiteral("selection.define"),
             .title = QStringLiteral("Define ") + text,
             .symbol = QStringLiteral("character.book.closed"),
             .group = QStringLiteral("Dictionary"),
             .run = [open = m_collaborators.openAddress, address] { open(address); },
             .subtitle = selectionFirst(shown, 300),
             .remembers = false,
             .alternate = Shell::ActionAlternate{QStringLiteral("Copy the Definition"), QStringLiteral("arrow.right.circle"),
                                                 [clipboard, whole = *definition] { clipboard.copy(whole); }}}));
    }
    const std::optional<QStringList> corrections =
        m_collaborators.corrections ? m_collaborators.corrections(text) : std::nullopt;
    for (qsizetype index = 0; corrections && index < std::min<qsizetype>(3, corrections->size()); ++index) {
        const QString suggestion = corrections->at(index);
        rows.append(Shell::Action({.id = QStringLiteral("selection.spell.") + QString::number(index),
                                   .title = QStringLiteral("Copy ") + suggestion,
                                   .symbol = QStringLiteral("textformat.abc"),
                                   .group = QStringLiteral("Dictionary"),
                                   .run = [clipboard, suggestion] { clipboard.copy(suggestion); },
                                   .subtitle = QStringLiteral("A spelling suggestion"),
                                   .remembers = false}));
    }
}

SelectionRows::Computed SelectionRows::computed(const QString& text, const Searches& searches) const
{
    Computed results;
    results.links.resize(searches.ordered.size());
    results.timeZone = m_collaborators.timeZone();
    if (m_collaborators.transforms)
        results.transforms = m_collaborators.transforms();
    const QList<Transform>& transforms = results.transforms;
    results.transformed.resize(transforms.size());
    // Each piece of work writes its own slot.
    std::optional<std::pair<QUrl, QString>>* const links = results.links.data();
    std::optional<std::pair<QString, QString>>* const transformed = results.transformed.data();
    // The digests and the transforms that read UTF-8 share one conversion.
    const Base::Utf8Once utf8(text);
    // Five of the transforms are code cases of the same words: split first, once.
    const Base::CodeCase::SplitOnce splitOnce(text);
    constexpr qsizetype splitWork = Base::CodeCase::SplitOnce::parts;
    constexpr qsizetype digestWork = splitWork + 2;
    const qsizetype fixedWork = digestWork + qsizetype(selectionDigests.size());
    const qsizetype allWork = fixedWork + transforms.size();
    // The longest work is taken first, so that none is left to the end: the
    // split, then the transforms from the end of the list, where the code
    // cases and the slug are, then the rest.
    const auto workAt = [&](qsizetype taken) {
        if (taken < splitWork)
            return taken;
        if (taken < splitWork + transforms.size())
            return allWork - 1 - (taken - splitWork);
        return taken - transforms.size();
    };
    Base::ParallelEach::run(*QThreadPool::globalInstance(), allWork, [&](qsizetype taken) {
        const qsizetype index = workAt(taken);
        if (index < splitWork) {
            splitOnce.splitPart(int(index));
        } else if (index == splitWork) {
            results.tool = DevTool::parse(text, results.timeZone);
        } else if (index == splitWork + 1) {
            const QString query =
                Core::WebSearch::encodedQuery(selectionFirst(joinedSelectionLines(text, 500), 500));
            for (qsizetype search = 0; search < searches.ordered.size(); ++search) {
                if (const std::optional<QUrl> link = searches.ordered.at(search).urlOfEncoded(query))
                    links[search] = std::pair(*link, link->toString(QUrl::FullyEncoded));
            }
        } else if (index < fixedWork) {
            const SelectionDigest& digest = selectionDigests[size_t(index - digestWork)];
            results.digests[size_t(index - digestWork)] = DevTool::digestOfUtf8(digest.kind, utf8.bytes());
        } else {
            const Base::CodeCase::SplitOnce::Here sharedSplit(splitOnce);
            const Base::Utf8Once::Here sharedUtf8(utf8);
            const qsizetype transform = index - fixedWork;
            if (std::optional<QString> result = transforms.at(transform).apply(text)) {
                QString subtitle = selectionFirst(joinedLines(selectionFirst(*result, 2000)), 120);
                transformed[transform] = std::pair(std::move(*result), std::move(subtitle));
            }
        }
    });
    return results;
}

void SelectionRows::addDeveloperRows(Rows& rows, const Computed& computed) const
{
    const RowClipboard clipboard = m_collaborators.clipboard;
    if (const std::optional<DevTool>& tool = computed.tool;
        tool
        && (tool->as<DevTool::Token>() || tool->as<DevTool::Timestamp>() || tool->as<DevTool::Date>()
            || tool->as<DevTool::Colour>())) {
        const DevToolRows::Context context{
            .now = m_collaborators.now(),
            .locale = m_collaborators.locale(),
            .timeZone = computed.timeZone,
            .copiedText = [clipboard] { return clipboard.text(); },
            .newUuid = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); },
            .copy = [clipboard](const QString& value) { clipboard.copy(value); },
        };
        for (const Shell::Action& row : DevToolRows::rows(*tool, 0, context)) {
            Shell::ActionFields fields = row.fields();
            fields.remembers = false;
            rows.append(Shell::Action(std::move(fields)));
        }
    }
    for (size_t index = 0; index < selectionDigests.size(); ++index) {
        const SelectionDigest& digest = selectionDigests[index];
        const QString value = computed.digests[index];
        rows.append(Shell::Action({.id = QStringLiteral("selection.hash.") + QLatin1StringView(digest.name),
                                   .title = QLatin1StringView(digest.label) + QStringLiteral("  ") + value,
                                   .symbol = QStringLiteral("number.square"),
                                   .group = QStringLiteral("Developer"),
                                   .run = [clipboard, value] { clipboard.copy(value); },
                                   .subtitle = QStringLiteral("Of the selection   Return copies it"),
                                   .keywords = {QStringLiteral("hash"), QStringLiteral("digest"), QStringLiteral("sha"),
                                                QLatin1StringView(digest.name)},
                                   .isSearchOnly = true,
                                   .remembers = false}));
    }
}

void SelectionRows::addTransformRows(Rows& rows, const Computed& computed) const
{
    const RowClipboard clipboard = m_collaborators.clipboard;
    for (qsizetype index = 0; index < computed.transforms.size(); ++index) {
        const std::optional<std::pair<QString, QString>>& result = computed.transformed.at(index);
        if (!result)
            continue;
        const Transform& transform = computed.transforms.at(index);
        rows.append(Shell::Action({.id = QStringLiteral("selection.transform.") + transform.rawValue,
                                   .title = transform.title + QStringLiteral(" and copy"),
                                   .symbol = QStringLiteral("wand.and.rays"),
                                   .group = QStringLiteral("Transform and copy"),
                                   .run = [clipboard, value = result->first] { clipboard.copy(value); },
                                   .subtitle = result->second,
                                   .keywords = {QStringLiteral("transform"), QStringLiteral("convert"),
                                                QStringLiteral("copy")},
                                   .remembers = false,
                                   .largeText = result->first}));
    }
}

Shell::PaletteSource::Rows SelectionRows::fileRows(const QStringList& paths) const
{
    const FileVerbs& verbs = m_collaborators.fileVerbs;
    const std::optional<QUrl> preview =
        paths.isEmpty() ? std::nullopt : std::optional(QUrl::fromLocalFile(paths.first()));
    Rows rows;
    for (const Shell::ActionAlternate& verb : verbs.verbs(paths)) {
        const QStringList keywords = QStringList{QStringLiteral("file"), QStringLiteral("files")} + verb.keywords;
        rows.append(Shell::Action({.id = QStringLiteral("selection.file.") + slug(verb.title),
                                   .title = verb.title,
                                   .symbol = verb.symbol,
                                   .group = selectionGroup,
                                   .run = verb.run,
                                   .keywords = keywords,
                                   .remembers = false,
                                   .previewURL = preview}));
    }
    return rows;
}

bool SelectionRows::isWord(const QString& text)
{
    if (text.isEmpty() || text.size() > 80)
        return false;
    int characters = 0;
    for (const char32_t point : text.toUcs4()) {
        if (point != U'-' && point != U'\'' && !QChar::isLetter(point))
            return false;
        ++characters;
    }
    return characters <= 40;
}

QString SelectionRows::joinedLines(const QString& text)
{
    return joinedSelectionLines(text, text.size());
}

QString SelectionRows::slug(const QString& title)
{
    QString slug;
    for (const QChar character : title.toLower())
        if (character.isLetterOrNumber())
            slug += character;
    return slug;
}

} // namespace Features::Palette
