#include "Features/Storage/Find/FoundFileRowTexts.h"

#include "Base/Text/ByteFormatting.h"
#include "Core/FileSearch/FileSearcher.h"
#include "Core/FileSearch/FileSearch.h"

#include <QLocale>

#include <cmath>

namespace Features::Storage {

std::optional<std::pair<qsizetype, qsizetype>> FoundFileRowTexts::highlight(const QString& name, const QString& term)
{
    const QString sanitised = Core::FileSearch::sanitised(term);
    if (sanitised.isEmpty())
        return std::nullopt;
    return Core::FileSearcher::firstMatch(name, sanitised);
}

QString FoundFileRowTexts::breadcrumb(const Core::FoundFile& file, const QString& home)
{
    return Core::FileSearcher::breadcrumb(file.url, home).join(QStringLiteral("  \u203A  "));
}

QString FoundFileRowTexts::size(const Core::FoundFile& file)
{
    if (!file.bytes)
        return QStringLiteral("-");
    return Base::ByteFormatting::size(quint64(std::max<qint64>(*file.bytes, 0)));
}

QString FoundFileRowTexts::stagingHelp(bool canStage, bool isStaged)
{
    if (!canStage)
        return QStringLiteral("This is a place Tessary never offers to remove");
    return stagingTitle(isStaged);
}

QString FoundFileRowTexts::stagingTitle(bool isStaged)
{
    return isStaged ? QStringLiteral("Remove from Cleanup") : QStringLiteral("Add to Cleanup");
}

std::optional<QString> FoundFileRowTexts::status(int termLength, qsizetype results, const std::optional<double>& elapsed)
{
    if (termLength < 2 || !elapsed)
        return std::nullopt;
    return QLocale().toString(results) + (results == 1 ? QStringLiteral(" result, ") : QStringLiteral(" results, "))
           + QString::number(qint64(std::round(*elapsed * 1000))) + QStringLiteral(" ms");
}

} // namespace Features::Storage
