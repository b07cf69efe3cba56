#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace Features::ProblemReport {

class ReportProblemModel;

// The Report a Problem window's content: what happened, the switch for the
// log, the report exactly as it would be sent, and the three ways out.
class ReportProblemWindow : public QWidget {
    Q_OBJECT
public:
    explicit ReportProblemWindow(ReportProblemModel& model, QWidget* parent = nullptr);

    QPlainTextEdit* descriptionField() const { return m_description; }
    QCheckBox* diagnosticsToggle() const { return m_diagnostics; }
    QPlainTextEdit* preview() const { return m_preview; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* emailButton() const { return m_email; }
    QLabel* noticeLabel() const { return m_notice; }

private:
    void showModel();

    ReportProblemModel& m_model;
    QPlainTextEdit* m_description;
    QCheckBox* m_diagnostics;
    QPlainTextEdit* m_preview;
    QProgressBar* m_busy;
    QLabel* m_notice;
    QPushButton* m_copy;
    QPushButton* m_save;
    QPushButton* m_email;
};

} // namespace Features::ProblemReport
