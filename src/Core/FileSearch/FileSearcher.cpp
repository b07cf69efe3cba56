#include "Core/FileSearch/FileSearcher.h"

#include "Core/FileSearch/FileSearch.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Core/FileSearch/MetadataGathering.h"
#include "Core/FileSearch/NaturalOrder.h"
#include "Platform/Search/MetadataSearch.h"

#include <QDir>

#include <algorithm>
#include <array>
#include <climits>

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

// The sort keys of dates, with no date as the first day of the era, worked
// out once rather than for each file.
qint64 millisecondsOrDistantPast(const std::optional<QDateTime>& date)
{
    static const qint64 distantPastMilliseconds = distantPast().toMSecsSinceEpoch();
    return date ? date->toMSecsSinceEpoch() : distantPastMilliseconds;
}

// The worst score among the first `limit` files in best-match order: files
// that match worse cannot be among them. Any score outside the usual range
// leaves every file in.
int worstScoreAmongFirst(const QList<FoundFile>& files, qsizetype limit)
{
    constexpr int worstUsualScore = 4;
    std::array<qsizetype, worstUsualScore + 1> counts{};
    for (const FoundFile& file : files) {
        if (file.score < 0 || file.score > worstUsualScore)
            return INT_MAX;
        ++counts[size_t(file.score)];
    }
    qsizetype atOrBetter = 0;
    for (int score = 0; score <= worstUsualScore; ++score) {
        atOrBetter += counts[size_t(score)];
        if (atOrBetter >= limit)
            return score;
    }
    return worstUsualScore;
}

} // namespace

FileSearcher::FileSearcher(Platform::MetadataSearch& search, GatheringClock& clock, QString home)
    : m_home(std::move(home))
    , m_gathering(std::make_unique<MetadataGathering>(search, clock, QStringLiteral("com.tessary.find")))
{
}

FileSearcher::~FileSearcher() = default;

void FileSearcher::search(const QString& text, Scope scope, bool includeHidden, Completion completion)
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

void FileSearcher::cancel()
{
    m_gathering->cancel();
}

void FileSearcher::deliver(const QString& term, bool includeHidden, const Completion& completion, bool final)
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

QList<FoundFile> FileSearcher::filter(const QList<FoundFile>& files, FoundFileKind kind)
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

QList<FoundFile> FileSearcher::sorted(QList<FoundFile> files, FoundFileSort order)
{
    return firstSorted(files, order, files.size());
}

QList<FoundFile> FileSearcher::firstSorted(const QList<FoundFile>& files, FoundFileSort order, qsizetype limit)
{
    // Each file's keys are read once, so the comparisons touch no URL or date.
    struct Keys {
        qsizetype index;
        int score;
        qint64 value; // bytes or milliseconds, larger first
        const QUrl* url; // its path only read on a tie
        std::optional<QCollatorSortKey> name;
    };
    const QCollator collator = NaturalOrder::collator(true);
    const int worstScoreKept = order == FoundFileSort::bestMatch ? worstScoreAmongFirst(files, limit) : INT_MAX;
    std::vector<Keys> keys;
    keys.reserve(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i) {
        const FoundFile& file = files[i];
        // Worse matches than the last kept are never read further.
        if (file.score > worstScoreKept)
            continue;
        Keys key{i, file.score, 0, &file.url, std::nullopt};
        switch (order) {
        case FoundFileSort::name:
            key.name = collator.sortKey(file.url.fileName());
            break;
        case FoundFileSort::size:
            key.value = file.bytes.value_or(-1);
            break;
        case FoundFileSort::date:
            key.value = millisecondsOrDistantPast(file.modified);
            break;
        case FoundFileSort::bestMatch:
            key.value = file.lastUsed ? file.lastUsed->toMSecsSinceEpoch() : millisecondsOrDistantPast(file.modified);
            break;
        }
        keys.push_back(std::move(key));
    }
    const auto before = [order](const Keys& left, const Keys& right) {
        if (order == FoundFileSort::name) {
            const int names = left.name->compare(*right.name);
            if (names != 0)
                return names < 0;
        } else {
            if (order == FoundFileSort::bestMatch && left.score != right.score)
                return left.score < right.score;
            if (left.value != right.value)
                return left.value > right.value;
        }
        return left.url->path() < right.url->path();
    };
    const qsizetype kept = std::clamp<qsizetype>(limit, 0, qsizetype(keys.size()));
    if (kept < qsizetype(keys.size()))
        std::partial_sort(keys.begin(), keys.begin() + kept, keys.end(), before);
    else
        std::stable_sort(keys.begin(), keys.end(), before);
    QList<FoundFile> result;
    result.reserve(kept);
    for (qsizetype i = 0; i < kept; ++i)
        result.append(files[keys[size_t(i)].index]);
    return result;
}

QStringList FileSearcher::breadcrumb(const QUrl& file, const QString& home)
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

QString FileSearcher::badge(const FoundFile& file)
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

int FileSearcher::score(const QString& name, const QString& term)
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

std::optional<std::pair<qsizetype, qsizetype>> FileSearcher::firstMatch(const QString& name, const QString& term)
{
    const FoldedText folded = foldedForMatching(name);
    const QString foldedTerm = foldedForMatching(term).text;
    if (foldedTerm.isEmpty())
        return std::nullopt;
    const qsizetype at = folded.text.indexOf(foldedTerm);
    if (at < 0)
        return std::nullopt;
    qsizetype end = folded.origin[at + foldedTerm.size() - 1] + 1;
    // Accents written as marks after their letter belong to it.
    while (end < name.size() && name.at(end).category() == QChar::Mark_NonSpacing)
        ++end;
    return std::pair{folded.origin[at], end};
}

QString FileSearcher::rawValue(Scope scope)
{
    return scope == Scope::home ? QStringLiteral("home") : QStringLiteral("thisMac");
}

std::optional<FileSearcher::Scope> FileSearcher::scope(const QString& rawValue)
{
    if (rawValue == QLatin1String("home"))
        return Scope::home;
    if (rawValue == QLatin1String("thisMac"))
        return Scope::thisMac;
    return std::nullopt;
}

} // namespace Core
