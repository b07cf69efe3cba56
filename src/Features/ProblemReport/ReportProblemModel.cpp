#include "Features/ProblemReport/ReportProblemModel.h"

#include "Base/Files/AtomicFile.h"

#include <QUrlQuery>

namespace Features::ProblemReport {

const QString ReportProblemModel::supportEmail = QStringLiteral("support@tessary.com");
const QString ReportProblemModel::logUnreadable = QStringLiteral("(Tessary's log could not be read)");

ReportProblemModel::ReportProblemModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_reading(QStringLiteral("com.tessary.app.report"))
{
}

ReportProblemModel::~ReportProblemModel() = default;

void ReportProblemModel::setDescription(const QString& description)
{
    if (description == m_description)
        return;
    m_description = description;
    emit changed();
}

void ReportProblemModel::setIncludesDiagnostics(bool on)
{
    if (on == m_includesDiagnostics)
        return;
    m_includesDiagnostics = on;
    emit changed();
}

void ReportProblemModel::setNotice(const QString& notice)
{
    m_notice = notice;
    emit changed();
}

QString ReportProblemModel::report() const
{
    if (!m_facts)
        return {};
    const std::optional<QString> log = m_includesDiagnostics ? std::optional(m_log.value_or(QString())) : std::nullopt;
    return DiagnosticReport::compose(m_description, *m_facts, log, m_dependencies.home);
}

// A newer gathering drops the older one's result, so the busy state ends
// only with the latest read.
void ReportProblemModel::gather()
{
    m_facts = m_dependencies.facts();
    m_gathering = true;
    emit changed();
    m_reading.runLatest([read = m_dependencies.readLog] { return read(); },
                        [this](std::optional<QString> log) {
                            m_log = log ? std::move(log) : std::optional(logUnreadable);
                            m_gathering = false;
                            emit changed();
                        });
}

void ReportProblemModel::copy()
{
    m_dependencies.copyText(report());
    setNotice(QStringLiteral("Copied."));
}

void ReportProblemModel::save()
{
    const QString path = m_dependencies.chooseSavePath(QStringLiteral("Tessary report.txt"));
    if (path.isEmpty())
        return;
    const Base::Result<void> written = Base::AtomicFile::write(path, report().toUtf8(), 0600);
    setNotice(written ? QStringLiteral("Saved.") : QStringLiteral("Could not save: ") + written.error());
}

Base::Result<QString> ReportProblemModel::writeFile()
{
    const QString folder = m_dependencies.attachmentFolder();
    const QString path = folder + QStringLiteral("/Tessary report ")
                         + m_dependencies.todayUtc().toString(Qt::ISODate) + QStringLiteral(".txt");
    const Base::Result<void> written = folder.isEmpty() ? Base::Result<void>(Base::failure(QStringLiteral("No private folder could be made.")))
                                                        : Base::AtomicFile::write(path, report().toUtf8(), 0600);
    if (!written)
        return Base::failure(QStringLiteral("The report could not be written: ") + written.error());
    return path;
}

void ReportProblemModel::email()
{
    const Base::Result<QString> file = writeFile();
    if (!file) {
        setNotice(file.error());
        return;
    }
    const QString subject = QStringLiteral("Tessary problem report");
    const QString body = m_description.isEmpty() ? QStringLiteral("The report is attached.") : m_description;
    if (m_dependencies.composeMail && m_dependencies.composeMail(subject, body, *file, supportEmail)) {
        setNotice(QStringLiteral("Mail opened with the report attached. Nothing has been sent yet."));
        return;
    }
    m_dependencies.reveal(*file);
    QUrl address;
    address.setScheme(QStringLiteral("mailto"));
    address.setPath(supportEmail);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), subject);
    query.addQueryItem(QStringLiteral("body"),
                       QStringLiteral("Please attach the report file shown in the file manager."));
    address.setQuery(query);
    if (address.isValid())
        m_dependencies.openAddress(address);
    setNotice(QStringLiteral("The report is shown in the file manager. Attach it to the message that opened."));
}

} // namespace Features::ProblemReport
