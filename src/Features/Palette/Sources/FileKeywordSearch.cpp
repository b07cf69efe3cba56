#include "Features/Palette/Sources/FileKeywordSearch.h"

#include "Features/Palette/Sources/FileKeyword.h"
#include "Core/FileSearch/FileSearch.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Core/FileSearch/MetadataGathering.h"
#include "Core/FileSearch/NaturalOrder.h"
#include "Platform/Search/MetadataSearch.h"

#include <QDir>

#include <algorithm>

namespace Features::Palette {

FileKeywordSearch::FileKeywordSearch(Platform::MetadataSearch& search, Core::GatheringClock& clock, QString home)
    : m_home(std::move(home))
    , m_gathering(std::make_unique<Core::MetadataGathering>(search, clock, QStringLiteral("com.tessary.palette.keywords")))
{
}

FileKeywordSearch::~FileKeywordSearch() = default;

void FileKeywordSearch::search(const FileKeyword& keyword, Completion completion)
{
    cancel();
    const Platform::MetadataQuery query = keyword.metadataQuery(m_home);
    const bool listsTags = keyword.kind() == FileKeyword::Kind::tags;
    if (keyword.kind() == FileKeyword::Kind::contents && query.words.isEmpty()) {
        completion(Result{Result::Kind::files, {}, {}});
        return;
    }
    m_gathering->start(query, {batchInterval, deadline, !listsTags},
                       [this, keyword, completion](bool final) { deliver(keyword, completion, final); });
}

void FileKeywordSearch::cancel()
{
    m_gathering->cancel();
}

QString FileKeywordSearch::problem() const
{
    return m_gathering->problem();
}

void FileKeywordSearch::deliver(const FileKeyword& keyword, const Completion& completion, bool final)
{
    if (keyword.kind() == FileKeyword::Kind::tags) {
        if (!final)
            return;
        QList<TagUse> uses;
        for (const Platform::MetadataTagUse& use : m_gathering->tags())
            uses.append({use.name, use.count});
        completion(Result{Result::Kind::tags, {}, sortedTagUses(std::move(uses))});
        return;
    }
    const QList<QUrl> files = fileList(keyword);
    if (final || !files.isEmpty())
        completion(Result{Result::Kind::files, files, {}});
}

QList<QUrl> FileKeywordSearch::fileList(const FileKeyword& keyword) const
{
    const bool byName = keyword.kind() == FileKeyword::Kind::open || keyword.kind() == FileKeyword::Kind::find;
    const qsizetype kept = keyword.kind() == FileKeyword::Kind::tagged ? 50 : 30;
    QList<QUrl> files;
    const QList<Platform::MetadataItem>& items = m_gathering->items();
    const qsizetype examined = std::min<qsizetype>(items.size(), mostExamined);
    for (qsizetype i = 0; i < examined; ++i) {
        if (!byName && files.size() >= kept)
            break;
        if (Core::FileSearch::isWorthShowing(items[i].path, m_home))
            files.append(QUrl::fromLocalFile(items[i].path));
    }
    if (byName)
        files = Core::FileSearch::rank(files, keyword.payload());
    return files.mid(0, kept);
}

QList<FileKeywordSearch::TagUse> FileKeywordSearch::sortedTagUses(QList<TagUse> uses)
{
    uses.removeIf([](const TagUse& use) { return use.name.isEmpty(); });
    QCollator collator = Core::NaturalOrder::collator(true);
    std::stable_sort(uses.begin(), uses.end(), [&collator](const TagUse& left, const TagUse& right) {
        if (left.count != right.count)
            return left.count > right.count;
        return collator.compare(left.name, right.name) < 0;
    });
    return uses;
}

} // namespace Features::Palette
