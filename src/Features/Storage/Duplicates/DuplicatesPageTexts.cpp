#include "Features/Storage/Duplicates/DuplicatesPageTexts.h"

#include "Base/Text/ByteFormatting.h"

#include <QStringList>

#include <algorithm>

namespace Features::Storage {

namespace {

QString duplicateBytes(qint64 bytes)
{
    return Base::ByteFormatting::size(quint64(std::max<qint64>(bytes, 0)));
}

} // namespace

QString DuplicatesPageTexts::summaryLine(int files, int groups, int clones)
{
    QString line = QString::number(files) + QStringLiteral(" files in ") + QString::number(groups)
                   + (groups == 1 ? QStringLiteral(" group") : QStringLiteral(" groups"))
                   + QStringLiteral(", matched by SHA-256 and compared byte for byte again before any copy is staged.");
    if (clones > 0) {
        const bool one = clones == 1;
        line += u' ' + QString::number(clones) + QStringLiteral(" reflink ")
                + (one ? QStringLiteral("clone shares") : QStringLiteral("clones share"))
                + QStringLiteral(" storage with a copy here, so removing ") + (one ? QStringLiteral("it") : QStringLiteral("them"))
                + QStringLiteral(" would free nothing; ") + (one ? QStringLiteral("it is") : QStringLiteral("they are"))
                + QStringLiteral(" left alone.");
    }
    return line;
}

QString DuplicatesPageTexts::outcomeLine(const DuplicateStager::Outcome& outcome)
{
    if (outcome == DuplicateStager::Outcome{})
        return {};
    QStringList parts{outcome.staged == 0 ? QStringLiteral("Nothing added to Cleanup")
                                          : QStringLiteral("Added ") + QString::number(outcome.staged)
                                                + (outcome.staged == 1 ? QStringLiteral(" copy") : QStringLiteral(" copies"))
                                                + QStringLiteral(" to Cleanup")};
    if (outcome.skipped > 0)
        parts.append(QStringLiteral("skipped ") + QString::number(outcome.skipped)
                     + QStringLiteral(" that would free nothing"));
    if (!outcome.refused.isEmpty()) {
        QString left = QStringLiteral("left out ") + outcome.refused.mid(0, 3).join(QStringLiteral(", "));
        if (outcome.refused.size() > 3)
            left += QStringLiteral(" and ") + QString::number(outcome.refused.size() - 3) + QStringLiteral(" more");
        parts.append(left
                     + QStringLiteral(", which no longer matched the copy being kept or could not be added. Scan again"));
    }
    return parts.join(QStringLiteral(", ")) + u'.';
}

QString DuplicatesPageTexts::noneFoundMessage(int clonesLeftAlone, const QString& rootName)
{
    if (clonesLeftAlone < 1)
        return QStringLiteral("No two files over 1 MB in ") + rootName + QStringLiteral(" have the same contents.");
    return QString::number(clonesLeftAlone)
           + QStringLiteral(" files matched another byte for byte, but they are reflink clones (btrfs, XFS) sharing one "
                            "copy of their blocks, so removing them would free nothing. They are left alone.");
}

QString DuplicatesPageTexts::copiesLine(int files, qint64 bytesEach)
{
    return QString::number(files) + QStringLiteral(" copies, ") + duplicateBytes(bytesEach) + QStringLiteral(" each");
}

QString DuplicatesPageTexts::wasteBadge(qint64 waste)
{
    return waste > 0 ? duplicateBytes(waste) + QStringLiteral(" to free") : QStringLiteral("Frees nothing");
}

QString DuplicatesPageTexts::moreGroupsTitle(int more)
{
    return QStringLiteral("Show ") + QString::number(more) + QStringLiteral(" More Groups");
}

QString DuplicatesPageTexts::comparing(int done, int total)
{
    return QStringLiteral("Comparing ") + QString::number(done + 1) + QStringLiteral(" of ") + QString::number(total)
           + QStringLiteral(" byte for byte");
}

QString DuplicatesPageTexts::clones(int count)
{
    return u'+' + QString::number(count) + (count == 1 ? QStringLiteral(" clone") : QStringLiteral(" clones"));
}

QString DuplicatesPageTexts::addRestHelp(const QString& keptName, const QString& keptFolder)
{
    return QStringLiteral("Keep ") + keptName + QStringLiteral(" in ") + keptFolder
           + QStringLiteral(" and add every other copy to Cleanup");
}

QString DuplicatesPageTexts::firstScanMessage()
{
    return QStringLiteral("Finds files over 1 MB whose contents are identical. Nothing is ticked for you: one copy of "
                          "each is kept, you choose which, and every extra is compared byte for byte before it is "
                          "added to Cleanup.");
}

} // namespace Features::Storage
