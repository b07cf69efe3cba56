#include "Core/FileSearch/FileSearch.h"

#include "Core/FileSearch/GatheringClock.h"
#include "Core/FileSearch/MetadataGathering.h"
#include "Platform/Search/MetadataSearch.h"

#include <QDir>

namespace Core {

FileSearch::FileSearch(Platform::MetadataSearch& search, GatheringClock& clock, QString home)
    : m_home(std::move(home))
    , m_gathering(std::make_unique<MetadataGathering>(search, clock, QStringLiteral("com.tessary.palette.files")))
{
}

FileSearch::~FileSearch() = default;

void FileSearch::search(const QString& term, int limit, Completion completion)
{
    cancel();
    const QString cleaned = sanitised(term);
    if (cleaned.size() < 2) {
        completion({});
        return;
    }
    Platform::MetadataQuery query;
    query.kind = Platform::MetadataQuery::Kind::name;
    query.text = cleaned;
    query.scope = m_home;
    query.excludesApplications = true;
    query.wantsLastUse = true;
    m_gathering->start(query, {batchInterval, deadline, true},
                       [this, cleaned, limit, completion](bool final) { deliver(cleaned, limit, completion, final); });
}

void FileSearch::cancel()
{
    m_gathering->cancel();
}

QString FileSearch::problem() const
{
    return m_gathering->problem();
}

void FileSearch::deliver(const QString& term, int limit, const Completion& completion, bool final)
{
    QList<QUrl> kept;
    const qsizetype wanted = qsizetype(std::max(limit, 0)) * 3;
    for (const Platform::MetadataItem& item : m_gathering->items()) {
        if (kept.size() >= wanted)
            break;
        if (isWorthShowing(item.path, m_home))
            kept.append(QUrl::fromLocalFile(item.path));
    }
    QList<QUrl> files = rank(kept, term).mid(0, std::max(limit, 0));
    if (final || !files.isEmpty())
        completion(files);
}

QString FileSearch::sanitised(const QString& term)
{
    qsizetype start = 0;
    qsizetype end = term.size();
    auto isBlank = [](QChar character) { return character == QLatin1Char(' ') || character == QLatin1Char('\t'); };
    while (start < end && isBlank(term.at(start)))
        ++start;
    while (end > start && isBlank(term.at(end - 1)))
        --end;
    QString cleaned;
    cleaned.reserve(end - start);
    for (qsizetype i = start; i < end; ++i) {
        const QChar character = term.at(i);
        if (character != QLatin1Char('*') && character != QLatin1Char('?') && character != QLatin1Char('"')
            && character != QLatin1Char('\\'))
            cleaned += character;
    }
    return cleaned;
}

const QSet<QString>& FileSearch::excludedDirectories()
{
    static const QSet<QString> folders{
        QStringLiteral("node_modules"), QStringLiteral("Pods"),   QStringLiteral("DerivedData"),
        QStringLiteral("build"),        QStringLiteral("dist"),   QStringLiteral("target"),
        QStringLiteral("vendor"),       QStringLiteral("__pycache__"),
    };
    return folders;
}

bool FileSearch::isWorthShowing(const QString& path, const QString& home)
{
    QStringView rest(path);
    // The home folder only as whole components: /home/ann2 is not inside /home/ann.
    if (!home.isEmpty() && (path == home || path.startsWith(home + QLatin1Char('/'))))
        rest = rest.mid(home.size());
    const auto components = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (components.isEmpty())
        return true;
    if (components.first() == QLatin1String("Library"))
        return false;
    for (const QStringView component : components) {
        if (component.startsWith(QLatin1Char('.')) || excludedDirectories().contains(component.toString()))
            return false;
    }
    return true;
}

bool FileSearch::isWorthShowing(const QString& path)
{
    return isWorthShowing(path, QDir::homePath());
}

QList<QUrl> FileSearch::rank(const QList<QUrl>& files, const QString& term)
{
    const QString lowered = term.toLower();
    QList<QUrl> starting;
    QList<QUrl> others;
    for (const QUrl& file : files)
        (file.fileName().toLower().startsWith(lowered) ? starting : others).append(file);
    return starting + others;
}

} // namespace Core
