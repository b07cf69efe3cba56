#include "FuzzTarget.h"

#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetFile.h"
#include "Features/Snippets/SnippetMatcher.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetTemplate.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

// snippets.json as read back from disk: whatever decodes is validated,
// matched against, filled as a template and written again.
TESSARY_FUZZ_TARGET(SnippetsFile)
{
    using namespace Features::Snippets;
    const auto snippets = SnippetFile::decode(fuzzBytes(data, size));
    if (!snippets)
        return 0;
    SnippetMatcher matcher(SnippetService::live(*snippets));
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(1'765'000'000, QTimeZone::utc());
    for (const Snippet& snippet : *snippets) {
        snippet.problem();
        SnippetMatcher::prefixConflict(snippet, *snippets);
        for (QChar unit : snippet.trigger)
            matcher.append(QStringView(&unit, 1));
        SnippetTemplate::fill(snippet.expansion, moment, QLocale(QLocale::English, QLocale::UnitedKingdom),
                              QTimeZone::utc(), [] { return QStringLiteral("copied"); });
    }
    SnippetFile::encode(*snippets);
    return 0;
}
