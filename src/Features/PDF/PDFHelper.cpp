#include "Features/PDF/PDFHelper.h"

#include "Base/Process/Subprocess.h"

#include <QFileInfo>

#include <array>
#include <cstdio>
#include <utility>

#include <sys/resource.h>

namespace Features::PDF {

namespace {

const std::array<std::pair<PDFHelper::Job, const char*>, 5> pdfJobWords{{
    {PDFHelper::Job::merge, "merge"},
    {PDFHelper::Job::split, "split"},
    {PDFHelper::Job::makeSmaller, "smaller"},
    {PDFHelper::Job::exportPNG, "png"},
    {PDFHelper::Job::exportJPEG, "jpeg"},
}};

bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

PDFActions::Outcome runPDFJob(PDFHelper::Job job, const QStringList& paths)
{
    switch (job) {
    case PDFHelper::Job::merge:
        return PDFActions::merge(paths);
    case PDFHelper::Job::split:
        return PDFActions::split(paths.first());
    case PDFHelper::Job::makeSmaller:
        return PDFActions::makeSmaller(paths.first());
    case PDFHelper::Job::exportPNG:
        return PDFActions::exportImages(paths.first(), PDFActions::ImageFormat::png);
    case PDFHelper::Job::exportJPEG:
        break;
    }
    return PDFActions::exportImages(paths.first(), PDFActions::ImageFormat::jpeg);
}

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

int PDFHelper::main(const QStringList& arguments)
{
    // The sanitizer's shadow memory alone is larger than the limit.
    if (!underAddressSanitizer()) {
        const rlimit limit{rlim_t(addressSpaceLimit), rlim_t(addressSpaceLimit)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    const std::optional<Job> job = arguments.isEmpty() ? std::nullopt : jobOf(arguments.first());
    const QStringList paths = arguments.mid(1);
    if (!job || paths.isEmpty())
        return 2;
    const QByteArray text = line(runPDFJob(*job, paths)).toUtf8();
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    std::fflush(stdout);
    return 0;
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

PDFActions::Outcome PDFHelper::run(const QString& executable, Job job, const QStringList& paths, double limit)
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
        Base::Subprocess::run(executable, arguments, limit, std::nullopt, 64 * 1024);
    if (!output || output->status != 0)
        return unreadable;
    return read(output->standardOutBytes).value_or(unreadable);
}

} // namespace Features::PDF
