#include "Core/FileSearch/FileFinder.h"

#include "Core/FileSearch/FileSearch.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Core/FileSearch/MetadataGathering.h"
#include "Core/FileSearch/NaturalOrder.h"
#include "Platform/Backends.h"
#include "Platform/Search/MetadataSearch.h"
#include "Platform/Search/SearchBackends.h"

#include <QDir>

#include <algorithm>

namespace Core {

namespace {

// Case and accents folded away, with where each folded character came from
// in the original text.
struct FoldedText {
    QString text;
    QList<qsizetype> origin;
};

FoldedText foldedForMatching(const QString& text)
{
    FoldedText folded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString decomposed = QString(text.at(i)).normalized(QString::NormalizationForm_KD);
        for (const QChar part : decomposed) {
            if (part.category() == QChar::Mark_NonSpacing)
                continue;
            for (const QChar lowered : QString(part).toCaseFolded()) {
                folded.text += lowered;
                folded.origin.append(i);
            }
        }
    }
    return folded;
}

QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

QDateTime recentDate(const FoundFile& file)
{
    if (file.lastUsed)
        return *file.lastUsed;
    return file.modified.value_or(distantPast());
}

} // namespace

FileFinder::FileFinder(Platform::MetadataSearch& search, GatheringClock& clock, QString home)
    : m_home(std::move(home))
    , m_gathering(std::make_unique<MetadataGathering>(search, clock, QStringLiteral("com.tessary.find")))
{
}

FileFinder::FileFinder()
    : FileFinder(Platform::Backends::current().search().metadataSearch(), GatheringClock::system(), QDir::homePath())
{
}

FileFinder::~FileFinder() = default;

void FileFinder::search(const QString& text, Scope scope, bool includeHidden, Completion completion)
{
    cancel();
    const QString term = FileSearch::sanitised(text);
    if (term.size() < 2) {
        completion(Result{{}, 0, true, {}});
        return;
    }
    m_converted.clear();
    m_convertedThrough = 0;
    Platform::MetadataQuery query;
    query.kind = Platform::MetadataQuery::Kind::name;
    query.text = term;
    query.scope = scope == Scope::home ? m_home : QString();
    query.wantsDetails = true;
    query.wantsLastUse = true;
    m_gathering->start(query, {batchInterval, deadline, false}, [this, term, includeHidden, completion](bool final) {
        deliver(term, includeHidden, completion, final);
    });
}

void FileFinder::cancel()
{
    m_gathering->cancel();
}

void FileFinder::deliver(const QString& term, bool includeHidden, const Completion& completion, bool final)
{
    const QList<Platform::MetadataItem>& items = m_gathering->items();
    for (qsizetype i = m_convertedThrough; i < items.size(); ++i) {
        const Platform::MetadataItem& item = items[i];
        if (item.path.isEmpty() || (!includeHidden && !FileSearch::isWorthShowing(item.path, m_home)))
            continue;
        FoundFile file;
        file.url = QUrl::fromLocalFile(item.path);
        file.contentTypes = item.contentTypes;
        if (!file.contentTypes.contains(QLatin1String("public.folder")))
            file.bytes = item.bytes;
        file.modified = item.modified;
        file.lastUsed = item.lastUsed;
        file.score = score(file.url.fileName(), term);
        m_converted.append(std::move(file));
    }
    m_convertedThrough = items.size();
    completion(Result{m_converted, m_gathering->elapsed(), final, final ? m_gathering->problem() : QString()});
}

QList<FoundFile> FileFinder::filter(const QList<FoundFile>& files, FoundFileKind kind)
{
    if (kind == FoundFileKind::all)
        return files;
    QList<FoundFile> kept;
    for (const FoundFile& file : files) {
        if (matches(kind, file.contentTypes))
            kept.append(file);
    }
    return kept;
}

QList<FoundFile> FileFinder::sorted(QList<FoundFile> files, FoundFileSort order)
{
    QCollator collator = NaturalOrder::collator(true);
    // Negative when the left one comes first, positive when the right one does.
    auto compare = [&](const FoundFile& left, const FoundFile& right) -> int {
        switch (order) {
        case FoundFileSort::name:
            return collator.compare(left.url.fileName(), right.url.fileName());
        case FoundFileSort::size: {
            const qint64 a = left.bytes.value_or(-1);
            const qint64 b = right.bytes.value_or(-1);
            return a == b ? 0 : (a > b ? -1 : 1);
        }
        case FoundFileSort::date: {
            const QDateTime a = left.modified.value_or(distantPast());
            const QDateTime b = right.modified.value_or(distantPast());
            return a == b ? 0 : (a > b ? -1 : 1);
        }
        case FoundFileSort::bestMatch: {
            if (left.score != right.score)
                return left.score < right.score ? -1 : 1;
            const QDateTime a = recentDate(left);
            const QDateTime b = recentDate(right);
            return a == b ? 0 : (a > b ? -1 : 1);
        }
        }
        return 0;
    };
    std::stable_sort(files.begin(), files.end(), [&](const FoundFile& left, const FoundFile& right) {
        const int order = compare(left, right);
        if (order != 0)
            return order < 0;
        return left.url.path() < right.url.path();
    });
    return files;
}

QStringList FileFinder::breadcrumb(const QUrl& file, const QString& home)
{
    const QString path = file.toLocalFile();
    const QString folder = path.left(std::max<qsizetype>(path.lastIndexOf(QLatin1Char('/')), 0));
    QStringList trail;
    if (folder == home) {
        trail = {QStringLiteral("~")};
    } else if (!home.isEmpty() && folder.startsWith(home + QLatin1Char('/'))) {
        trail = QStringList{QStringLiteral("~")} + folder.mid(home.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    } else {
        trail = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (trail.isEmpty())
            trail = {QStringLiteral("/")};
    }
    if (trail.size() >= 5)
        trail = {trail.first(), QStringLiteral("\u2026"), trail.at(trail.size() - 2), trail.last()};
    return trail;
}

QString FileFinder::badge(const FoundFile& file)
{
    if (file.contentTypes.contains(QLatin1String("public.folder")))
        return QStringLiteral("Folder");
    const QString name = file.url.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const qsizetype length = dot > 0 ? name.size() - dot - 1 : 0;
    if (length >= 1 && length <= 6)
        return name.mid(dot + 1).toUpper();
    return file.contentTypes.contains(QLatin1String("com.apple.package")) ? QStringLiteral("Package")
                                                                           : QStringLiteral("File");
}

int FileFinder::score(const QString& name, const QString& term)
{
    const FoldedText foldedName = foldedForMatching(name);
    const QString foldedTerm = foldedForMatching(term).text;
    const QString foldedBase = foldedForMatching(withoutExtension(name)).text;
    if (foldedName.text == foldedTerm || foldedBase == foldedTerm)
        return 0;
    if (!foldedTerm.isEmpty() && foldedName.text.startsWith(foldedTerm))
        return 1;
    const QString cleaned = FileSearch::sanitised(term);
    const QString foldedCleaned = foldedForMatching(cleaned).text;
    const qsizetype found = foldedCleaned.isEmpty() ? -1 : foldedName.text.indexOf(foldedCleaned);
    if (found < 0)
        return 4;
    const qsizetype start = foldedName.origin.at(found);
    if (start == 0)
        return 3;
    return name.at(start - 1).isLetterOrNumber() ? 3 : 2;
}

QString FileFinder::rawValue(Scope scope)
{
    return scope == Scope::home ? QStringLiteral("home") : QStringLiteral("thisMac");
}

std::optional<FileFinder::Scope> FileFinder::scope(const QString& rawValue)
{
    if (rawValue == QLatin1String("home"))
        return Scope::home;
    if (rawValue == QLatin1String("thisMac"))
        return Scope::thisMac;
    return std::nullopt;
}

} // namespace Core
