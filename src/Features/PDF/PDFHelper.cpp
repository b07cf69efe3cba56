#include "Features/PDF/PDFHelper.h"

#include "Base/Process/Subprocess.h"
#include "Features/PDF/PDFJob.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>
#include <utility>

namespace Features::PDF {

namespace {

const std::array<std::pair<PDFHelper::Job, const char*>, 5> pdfJobWords{{
    {PDFHelper::Job::merge, "merge"},
    {PDFHelper::Job::split, "split"},
    {PDFHelper::Job::makeSmaller, "smaller"},
    {PDFHelper::Job::exportPNG, "png"},
    {PDFHelper::Job::exportJPEG, "jpeg"},
}};

} // namespace

QString PDFHelper::word(Job job)
{
    for (const auto& [each, text] : pdfJobWords)
        if (each == job)
            return QString::fromLatin1(text);
    return {};
}

std::optional<PDFHelper::Job> PDFHelper::jobOf(const QString& word)
{
    for (const auto& [each, text] : pdfJobWords)
        if (word == QLatin1String(text))
            return each;
    return std::nullopt;
}

QString PDFHelper::besideProgram()
{
    return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(PDFJob::executableName);
}

QString PDFHelper::line(const PDFActions::Outcome& outcome)
{
    if (const QString* path = std::get_if<QString>(&outcome))
        return QStringLiteral("made\t") + *path + u'\n';
    const PDFFailure& failure = std::get<PDFFailure>(outcome);
    return QStringLiteral("failed\t") + failure.word() + u'\t' + failure.name + u'\n';
}

std::optional<PDFActions::Outcome> PDFHelper::read(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (!text.endsWith(u'\n'))
        return std::nullopt;
    text.chop(1);
    if (text.startsWith(QLatin1String("made\t")) && text.size() > 5)
        return PDFActions::Outcome(text.mid(5));
    if (!text.startsWith(QLatin1String("failed\t")))
        return std::nullopt;
    const QString rest = text.mid(7);
    const qsizetype tab = rest.indexOf(u'\t');
    if (tab < 0)
        return std::nullopt;
    const std::optional<PDFFailure::Kind> kind = PDFFailure::kindOf(rest.left(tab));
    if (!kind)
        return std::nullopt;
    return PDFActions::Outcome(PDFFailure{*kind, rest.mid(tab + 1)});
}

PDFActions::Outcome PDFHelper::run(const QString& executable, Job job, const QStringList& paths, double limit,
                                   Base::RunStop* stop)
{
    const PDFFailure unreadable{PDFFailure::Kind::unreadable, paths.isEmpty() ? QString() : QFileInfo(paths.first()).fileName()};
    if (job == Job::merge && paths.size() < 2)
        return PDFFailure{PDFFailure::Kind::needsTwo};
    if (paths.isEmpty())
        return unreadable;
    QStringList arguments{QString::fromLatin1(argument), word(job)};
    for (const QString& path : paths)
        arguments.append(QFileInfo(path).absoluteFilePath());
    const std::optional<Base::Subprocess::Output> output =
        Base::Subprocess::run(executable, arguments, limit, Base::Subprocess::RunOptions{.environment = std::nullopt, .outputCap = 64 * 1024, .inCallersGroup = false, .stop = stop});
    if (!output || output->status != 0)
        return unreadable;
    return read(output->standardOutBytes).value_or(unreadable);
}

} // namespace Features::PDF
