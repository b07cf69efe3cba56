#include "Features/Storage/Find/FindPageModel.h"

#include "Base/Log/Log.h"
#include "Core/FileSearch/FileSearch.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Features/Storage/Find/FoundFileStaging.h"
#include "Features/Storage/Stage/CleanupStage.h"

#include <QMimeDatabase>
#include <QPointer>

#include <algorithm>

namespace Features::Storage {

using Core::FileSearcher;
using Core::FoundFile;
using Core::FoundFileKind;

FindPageModel::FindPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , m_environment(std::move(environment))
    , m_finder(std::make_unique<FileSearcher>(*m_environment.search, *m_environment.clock, m_environment.home))
{
}

FindPageModel::~FindPageModel()
{
    cancelPending();
}

void FindPageModel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
    schedule(typingDelay);
}

void FindPageModel::setKind(FoundFileKind kind)
{
    m_kind = kind;
    refilter();
}

void FindPageModel::setSort(Core::FoundFileSort sort)
{
    m_sort = sort;
    refilter();
}

void FindPageModel::setScope(FileSearcher::Scope scope)
{
    m_scope = scope;
    emit changed();
    schedule(0);
}

void FindPageModel::setIncludeHidden(bool includeHidden)
{
    m_includeHidden = includeHidden;
    emit changed();
    schedule(0);
}

void FindPageModel::setSelection(const std::optional<QString>& path)
{
    changeSelection(path);
}

int FindPageModel::termLength() const
{
    return int(Core::FileSearch::sanitised(m_text).size());
}

std::optional<FoundFile> FindPageModel::selected() const
{
    if (!m_selection)
        return std::nullopt;
    for (const FoundFile& file : m_shown) {
        if (file.url.path() == *m_selection)
            return file;
    }
    return std::nullopt;
}

QIcon FindPageModel::icon(const FoundFile& file)
{
    const QString path = file.url.path();
    if (const auto cached = m_icons.constFind(path); cached != m_icons.constEnd())
        return *cached;
    QIcon icon;
    if (file.contentTypes.contains(QLatin1String("public.folder"))) {
        icon = QIcon::fromTheme(QStringLiteral("folder"));
    } else {
        // By the name alone: the list never reads the files it shows.
        static const QMimeDatabase types;
        const QMimeType type = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
        icon = QIcon::fromTheme(type.iconName(),
                                QIcon::fromTheme(type.genericIconName(), QIcon::fromTheme(QStringLiteral("text-x-generic"))));
    }
    m_icons.insert(path, icon);
    return icon;
}

void FindPageModel::move(int step)
{
    if (m_shown.isEmpty())
        return;
    qsizetype current = -1;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        if (m_selection && m_shown[i].url.path() == *m_selection) {
            current = i;
            break;
        }
    }
    const qsizetype target = std::clamp<qsizetype>(current + step, 0, m_shown.size() - 1);
    changeSelection(m_shown[target].url.path());
}

void FindPageModel::stage(const FoundFile& file)
{
    CleanupStage* stage = m_environment.stage;
    if (!stage)
        return;
    const QString path = file.url.path();
    if (stage->contains(path))
        stage->unstage(path);
    else
        stage->stage(FoundFileStaging::staged(file));
}

bool FindPageModel::handle(const FindKey& key)
{
    if (key.addressedElsewhere)
        return false;
    const Qt::KeyboardModifiers flags = key.modifiers;
    const bool plain = flags == Qt::NoModifier && !key.capsLock;
    const std::optional<FoundFile> file = selected();
    const auto act = [&](const FileAction& action) {
        if (action)
            action(file->url.path());
        return true;
    };
    switch (key.key) {
    case Qt::Key_Up:
        move(-1);
        return true;
    case Qt::Key_Down:
        move(1);
        return true;
    case Qt::Key_Return:
        return plain && file ? act(m_environment.open) : false;
    case Qt::Key_Enter: {
        const bool keypadOnly = (flags & ~Qt::KeypadModifier) == Qt::NoModifier && !key.capsLock;
        return keypadOnly && file ? act(m_environment.open) : false;
    }
    case Qt::Key_Escape:
        if (m_text.isEmpty())
            return false;
        setText(QString());
        return true;
    default:
        break;
    }
    if (!file || key.capsLock)
        return false;
    if (key.key == Qt::Key_R && flags == (Qt::ControlModifier | Qt::ShiftModifier))
        return act(m_environment.reveal);
    if (key.key == Qt::Key_Y && flags == Qt::ControlModifier)
        return act(m_environment.quickLook);
    return false;
}

void FindPageModel::apply(const QList<FoundFile>& files)
{
    m_all = files;
    const QList<FoundFileKind> kinds = Core::allFoundFileKinds();
    int tally[8] = {};
    for (const FoundFile& file : files) {
        const unsigned bits = Core::kindBits(file.contentTypes);
        for (FoundFileKind kind : kinds)
            tally[int(kind)] += (bits >> unsigned(kind)) & 1u;
    }
    QMap<FoundFileKind, int> counts;
    for (FoundFileKind kind : kinds)
        counts.insert(kind, tally[int(kind)]);
    m_counts = counts;
    refilter();
}

void FindPageModel::schedule(double delay)
{
    cancelPending();
    if (termLength() < 2) {
        m_finder->cancel();
        m_isSearching = false;
        m_elapsed.reset();
        m_searchedTerm.clear();
        m_problem.clear();
        apply({});
        return;
    }
    m_pending = m_environment.clock->schedule(delay, [self = QPointer<FindPageModel>(this)] {
        if (self) {
            self->m_pending.reset();
            self->run();
        }
    });
}

void FindPageModel::run()
{
    const QString text = m_text;
    m_isSearching = true;
    m_elapsed.reset();
    emit changed();
    m_finder->search(text, m_scope, m_includeHidden,
                     [self = QPointer<FindPageModel>(this), text](const FileSearcher::Result& result) {
                         if (!self)
                             return;
                         self->m_searchedTerm = text;
                         if (result.isFinal) {
                             self->m_isSearching = false;
                             self->m_elapsed = result.elapsed;
                             self->m_problem = result.problem;
                         }
                         self->apply(result.files);
                         if (result.isFinal)
                             Base::Log::files().notice("Find: {} results in {} ms", Base::pub(result.files.size()),
                                                       Base::pub(qint64(result.elapsed * 1000)));
                     });
}

void FindPageModel::refilter()
{
    const QList<FoundFile> filtered = FileSearcher::filter(m_all, m_kind);
    m_matching = int(filtered.size());
    m_shown = FileSearcher::firstSorted(filtered, m_sort, shownCap);
    const bool selectionShown = m_selection && std::any_of(m_shown.cbegin(), m_shown.cend(), [this](const FoundFile& file) {
                                    return file.url.path() == *m_selection;
                                });
    emit changed();
    if (!selectionShown)
        changeSelection(m_shown.isEmpty() ? std::nullopt : std::optional<QString>(m_shown.first().url.path()));
}

void FindPageModel::cancelPending()
{
    if (m_pending) {
        m_environment.clock->cancel(*m_pending);
        m_pending.reset();
    }
}

void FindPageModel::changeSelection(const std::optional<QString>& path)
{
    if (path == m_selection)
        return;
    m_selection = path;
    emit selectionChanged();
    emit changed();
}

} // namespace Features::Storage
