#include "FuzzTarget.h"

#include "Features/Snippets/AlfredArchiveReader.h"
#include "Features/Snippets/AlfredCollectionSettings.h"
#include "Features/Snippets/AlfredImportPlan.h"
#include "Features/Snippets/AlfredPlaceholderConversion.h"
#include "Features/Snippets/AlfredSnippetEntry.h"

// An Alfred snippet collection as the person picks it: the bytes as a whole
// archive, as one snippet record, as the collection's settings and as an
// expansion; whatever reads is planned against a snippet already there.
TESSARY_FUZZ_TARGET(AlfredSnippets)
{
    using namespace Features::Snippets;
    const QByteArray bytes = fuzzBytes(data, size);
    AlfredCollection collection;
    if (auto read = AlfredArchiveReader().read(bytes); read.ok())
        collection = std::move(*read);
    if (std::optional<AlfredSnippetEntry> entry = AlfredSnippetEntry::parse(bytes))
        collection.entries.append(*entry);
    if (const std::optional<AlfredCollectionSettings> settings = AlfredCollectionSettings::parse(bytes)) {
        collection.prefix = settings->prefix;
        collection.suffix = settings->suffix;
    }
    collection.entries.append(AlfredSnippetEntry{QStringLiteral("raw"), QStringLiteral("raw"), QString::fromUtf8(bytes), true});
    AlfredPlaceholderConversion::convert(QString::fromUtf8(bytes));
    const Snippet existing{QUuid::createUuid(), QStringLiteral(";sig"), QStringLiteral("Best"), true};
    AlfredImportPlan::make(collection, {existing});
    return 0;
}
