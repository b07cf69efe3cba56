#include "Features/PDF/PDFVerbs.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace Features::PDF {

QList<Shell::ActionAlternate> PDFVerbs::verbs(const QStringList& paths, const Run& run)
{
    if (!allPDF(paths))
        return {};
    QList<QStringList> eachAlone;
    for (const QString& path : paths)
        eachAlone.append({path});
    const auto verb = [&run](const QString& title, const QString& symbol, Request request) {
        return Shell::ActionAlternate{title, symbol,
                                      [run, request = std::move(request)] {
                                          if (run)
                                              run(request);
                                      },
                                      keywords().value(symbol)};
    };
    QList<Shell::ActionAlternate> verbs;
    if (paths.size() >= 2)
        verbs.append(verb(QStringLiteral("Merge into One PDF"), QStringLiteral("arrow.triangle.merge"),
                          {QStringLiteral("Merging"), {paths}, PDFHelper::Job::merge}));
    verbs.append(verb(QStringLiteral("Split into Pages"), QStringLiteral("square.split.1x2"),
                      {QStringLiteral("Splitting"), eachAlone, PDFHelper::Job::split}));
    verbs.append(verb(QStringLiteral("Make Smaller"), QStringLiteral("arrow.down.right.and.arrow.up.left"),
                      {QStringLiteral("Making smaller"), eachAlone, PDFHelper::Job::makeSmaller}));
    verbs.append(verb(QStringLiteral("Export Pages as Images"), QStringLiteral("photo.on.rectangle"),
                      {QStringLiteral("Exporting pages"), eachAlone, PDFHelper::Job::exportPNG}));
    verbs.append(verb(QStringLiteral("Export Pages as JPEG"), QStringLiteral("photo.on.rectangle.angled"),
                      {QStringLiteral("Exporting pages"), eachAlone, PDFHelper::Job::exportJPEG}));
    return verbs;
}

bool PDFVerbs::allPDF(const QStringList& paths)
{
    if (paths.isEmpty())
        return false;
    static const QMimeDatabase database;
    for (const QString& path : paths) {
        // By the name's extension alone, as the row is built: nothing is read.
        if (!database.mimeTypeForFile(path, QMimeDatabase::MatchExtension).inherits(QStringLiteral("application/pdf")))
            return false;
    }
    return true;
}

const QHash<QString, QStringList>& PDFVerbs::keywords()
{
    static const QHash<QString, QStringList> table{
        {QStringLiteral("arrow.triangle.merge"), {QStringLiteral("pdf"), QStringLiteral("combine"), QStringLiteral("join")}},
        {QStringLiteral("square.split.1x2"),
         {QStringLiteral("pdf"), QStringLiteral("pages"), QStringLiteral("separate"), QStringLiteral("extract")}},
        {QStringLiteral("arrow.down.right.and.arrow.up.left"),
         {QStringLiteral("pdf"), QStringLiteral("compress"), QStringLiteral("reduce"), QStringLiteral("shrink"),
          QStringLiteral("size")}},
        {QStringLiteral("photo.on.rectangle"),
         {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("image"), QStringLiteral("picture"),
          QStringLiteral("convert")}},
        {QStringLiteral("photo.on.rectangle.angled"),
         {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("image"),
          QStringLiteral("picture"), QStringLiteral("convert")}},
    };
    return table;
}

PDFVerbs::Report PDFVerbs::report(const QString& progressWord, const QList<PDFActions::Outcome>& outcomes,
                                  qint64 milliseconds)
{
    Report report;
    QStringList failures;
    for (const PDFActions::Outcome& outcome : outcomes) {
        if (const QString* path = std::get_if<QString>(&outcome))
            report.results.append(*path);
        else
            failures.append(std::get<PDFFailure>(outcome).sentence());
    }
    report.logLine = QStringLiteral("%1 PDFs: %2 made, %3 refused, %4 ms")
                         .arg(progressWord)
                         .arg(report.results.size())
                         .arg(failures.size())
                         .arg(milliseconds);
    if (!report.results.isEmpty()) {
        report.message = QStringLiteral("Made ")
            + (report.results.size() == 1 ? QFileInfo(report.results.first()).fileName()
                                           : QString::number(report.results.size()) + QStringLiteral(" results"));
        if (!failures.isEmpty())
            report.message += QStringLiteral(", %1 left alone").arg(failures.size());
        report.symbol = QStringLiteral("doc.richtext");
        return report;
    }
    report.message = failures.isEmpty() ? QString() : failures.first();
    const bool alreadySmall = report.message == PDFFailure{PDFFailure::Kind::notSmaller}.sentence();
    report.symbol = alreadySmall ? QStringLiteral("checkmark.circle") : QStringLiteral("exclamationmark.triangle.fill");
    report.isError = !alreadySmall;
    return report;
}

} // namespace Features::PDF
