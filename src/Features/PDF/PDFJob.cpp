#include "Features/PDF/PDFJob.h"

#include "Features/PDF/PDFActions.h"
#include "Features/PDF/PDFHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <optional>

#include <dlfcn.h>
#include <sys/resource.h>

namespace Features::PDF {

namespace {

using PDFPagesEntry = void (*)(const QString& path, int format, const std::function<bool(int)>& opened,
                               const std::function<bool(int, const QByteArray&)>& page,
                               std::optional<PDFFailure>* outcome);

bool pdfJobUnderAddressSanitizer()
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

// poppler's renderer from the module beside the helper; a missing module
// renders nothing, so the job fails as an unreadable file would.
PDFActions::Renderer pagesRenderer(const QString& folder)
{
    void* module = ::dlopen(QFile::encodeName(QDir(folder).filePath(QString::fromLatin1(PDFJob::pagesModuleName))).constData(),
                            RTLD_NOW | RTLD_LOCAL);
    const auto entry = module ? reinterpret_cast<PDFPagesEntry>(::dlsym(module, PDFJob::pagesEntry)) : nullptr;
    return [entry](const QString& path, PDFActions::ImageFormat format, const std::function<bool(int)>& opened,
                   const std::function<bool(int, const QByteArray&)>& page) -> std::optional<PDFFailure> {
        if (!entry)
            return PDFFailure{PDFFailure::Kind::unreadable, QFileInfo(path).fileName()};
        std::optional<PDFFailure> outcome;
        entry(path, int(format), opened, page, &outcome);
        return outcome;
    };
}

PDFActions::Outcome runPDFJob(PDFHelper::Job job, const QStringList& paths, const QString& folder)
{
    switch (job) {
    case PDFHelper::Job::merge:
        return PDFActions::merge(paths);
    case PDFHelper::Job::split:
        return PDFActions::split(paths.first());
    case PDFHelper::Job::makeSmaller:
        return PDFActions::makeSmaller(paths.first());
    case PDFHelper::Job::exportPNG:
        return PDFActions::exportImages(paths.first(), PDFActions::ImageFormat::png, pagesRenderer(folder));
    case PDFHelper::Job::exportJPEG:
        break;
    }
    return PDFActions::exportImages(paths.first(), PDFActions::ImageFormat::jpeg, pagesRenderer(folder));
}

} // namespace

int PDFJob::main(const QStringList& arguments, const QString& folder)
{
    // The sanitizer's shadow memory alone is larger than the limit.
    if (!pdfJobUnderAddressSanitizer()) {
        const rlimit limit{rlim_t(PDFHelper::addressSpaceLimit), rlim_t(PDFHelper::addressSpaceLimit)};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    if (arguments.size() < 3 || arguments.first() != QLatin1String(PDFHelper::argument))
        return 2;
    const std::optional<PDFHelper::Job> job = PDFHelper::jobOf(arguments.at(1));
    if (!job)
        return 2;
    const QByteArray text = PDFHelper::line(runPDFJob(*job, arguments.mid(2), folder)).toUtf8();
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout);
    std::fflush(stdout);
    return 0;
}

} // namespace Features::PDF
