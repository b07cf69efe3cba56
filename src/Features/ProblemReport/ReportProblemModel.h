#pragma once

#include "Base/Result.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/ProblemReport/DiagnosticReport.h"

#include <QDate>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

namespace Features::ProblemReport {

// What the Report a Problem window shows and does: the description, the
// switch for the log part, the facts and log of the latest gathering, and
// the outcome of the last copy, save or mail. GUI thread only; the log is
// read on a queue, and only the latest gathering's read sets it.
class ReportProblemModel : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        std::function<DiagnosticReport::Facts()> facts;
        // Runs on the queue; nothing when the log could not be read.
        std::function<std::optional<QString>()> readLog;
        QString home;
        std::function<void(const QString&)> copyText;
        // The save chooser's path for a proposed name; empty when cancelled.
        std::function<QString(const QString& proposedName)> chooseSavePath;
        // The private folder the mail attachment is written to.
        std::function<QString()> attachmentFolder;
        // Hands a message with the attachment to the mail program; false
        // when there is none that takes attachments.
        std::function<bool(const QString& subject, const QString& body, const QString& attachment,
                           const QString& address)>
            composeMail;
        std::function<void(const QString& path)> reveal;
        std::function<void(const QUrl& address)> openAddress;
        std::function<QDate()> todayUtc = [] { return QDateTime::currentDateTimeUtc().date(); };
    };

    static const QString supportEmail;
    static const QString logUnreadable;

    explicit ReportProblemModel(Dependencies dependencies, QObject* parent = nullptr);
    ~ReportProblemModel() override;

    const QString& description() const { return m_description; }
    void setDescription(const QString& description);
    bool includesDiagnostics() const { return m_includesDiagnostics; }
    void setIncludesDiagnostics(bool on);
    const std::optional<DiagnosticReport::Facts>& facts() const { return m_facts; }
    const std::optional<QString>& log() const { return m_log; }
    bool isGathering() const { return m_gathering; }
    // The actions wait while a log read they would include runs.
    bool actionsEnabled() const { return !(m_gathering && m_includesDiagnostics); }
    const std::optional<QString>& notice() const { return m_notice; }

    QString report() const;
    void gather();
    void copy();
    void save();
    void email();

signals:
    void changed();

private:
    // The report as a file to attach, or why it could not be written.
    Base::Result<QString> writeFile();
    void setNotice(const QString& notice);

    Dependencies m_dependencies;
    QString m_description;
    bool m_includesDiagnostics = true;
    std::optional<DiagnosticReport::Facts> m_facts;
    std::optional<QString> m_log;
    bool m_gathering = false;
    std::optional<QString> m_notice;
    // Last, so a running read ends before what it uses goes.
    Base::QueuedWork m_reading;
};

} // namespace Features::ProblemReport
