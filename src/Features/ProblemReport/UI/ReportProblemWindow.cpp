#include "Features/ProblemReport/UI/ReportProblemWindow.h"

#include "Features/ProblemReport/ReportProblemModel.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Features::ProblemReport {

ReportProblemWindow::ReportProblemWindow(ReportProblemModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_description(new QPlainTextEdit(this))
    , m_diagnostics(new QCheckBox(QStringLiteral("Include diagnostics"), this))
    , m_preview(new QPlainTextEdit(this))
    , m_busy(new QProgressBar(m_preview))
    , m_notice(UI::TextStyle::label(QString(), 12, this, UI::TextStyle::Tone::secondary))
    , m_copy(new QPushButton(QStringLiteral("Copy"), this))
    , m_save(new QPushButton(QStringLiteral("Save as File…"), this))
    , m_email(new QPushButton(QStringLiteral("Email…"), this))
{
    setWindowTitle(QStringLiteral("Report a Problem"));
    setMinimumSize(520, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 18);
    layout->setSpacing(12);
    auto* heading = UI::TextStyle::label(QStringLiteral("What happened?"), 15, this);
    UI::TextStyle::setPixelSize(heading, 15, QFont::DemiBold);
    layout->addWidget(heading);
    m_description->setMinimumHeight(80);
    m_description->setMaximumHeight(120);
    m_description->setPlainText(model.description());
    layout->addWidget(m_description);
    layout->addWidget(m_diagnostics);
    auto* promise = UI::TextStyle::label(
        QStringLiteral("This is exactly what will be sent. Text Tessary keeps private, such as what you copied, server "
                       "names and file contents, is not in it, and your home folder is shown as ~. Nothing is sent "
                       "until you send it."),
        12, this, UI::TextStyle::Tone::secondary);
    promise->setWordWrap(true);
    layout->addWidget(promise);
    m_preview->setReadOnly(true);
    m_preview->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    m_preview->setFont(mono);
    m_preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(m_preview, 1);
    m_busy->setRange(0, 0);
    m_busy->setFixedSize(48, 8);
    m_busy->setTextVisible(false);

    auto* row = new QHBoxLayout;
    m_notice->setWordWrap(true);
    row->addWidget(m_notice, 1);
    row->addWidget(m_copy);
    row->addWidget(m_save);
    row->addWidget(m_email);
    m_email->setDefault(true);
    layout->addLayout(row);

    connect(m_description, &QPlainTextEdit::textChanged, this,
            [this] { m_model.setDescription(m_description->toPlainText()); });
    connect(m_diagnostics, &QCheckBox::toggled, this, [this](bool on) { m_model.setIncludesDiagnostics(on); });
    connect(m_copy, &QPushButton::clicked, this, [this] { m_model.copy(); });
    connect(m_save, &QPushButton::clicked, this, [this] { m_model.save(); });
    connect(m_email, &QPushButton::clicked, this, [this] { m_model.email(); });
    connect(&m_model, &ReportProblemModel::changed, this, &ReportProblemWindow::showModel);
    showModel();
}

void ReportProblemWindow::showModel()
{
    m_diagnostics->setChecked(m_model.includesDiagnostics());
    const QString report = m_model.report();
    if (m_preview->toPlainText() != report) {
        const int scrolled = m_preview->verticalScrollBar()->value();
        m_preview->setPlainText(report);
        m_preview->verticalScrollBar()->setValue(scrolled);
    }
    const bool busy = !m_model.actionsEnabled();
    m_busy->setVisible(busy);
    m_busy->move(m_preview->width() - m_busy->width() - 8 - m_preview->verticalScrollBar()->width(), 8);
    m_notice->setText(m_model.notice().value_or(QString()));
    for (QPushButton* button : {m_copy, m_save, m_email})
        button->setEnabled(!busy);
}

} // namespace Features::ProblemReport
