#include "Features/Palette/UI/ScriptOutputView.h"

#include "Base/Text/KeyNames.h"
#include "Base/Text/ByteFormatting.h"
#include "Features/Palette/Engine/PaletteHints.h"
#include "Shell/Services/ScriptRun.h"
#include "Features/Palette/UI/PaletteFooter.h"
#include "Features/Palette/UI/ScriptOutputText.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Features::Palette {

namespace {

QFont scriptOutputFont(int pixelSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

ScriptOutputView::ScriptOutputView(Shell::ScriptRun& run, QWidget* parent)
    : QWidget(parent)
    , m_run(run)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 10, 16, 10);
    header->setSpacing(8);
    m_symbol = new QLabel(this);
    m_title = UI::TextStyle::label(QString(), 13, this, UI::TextStyle::Tone::primary, QFont::Medium);
    m_arguments = UI::TextStyle::label(QString(), 12, this, UI::TextStyle::Tone::secondary);
    m_arguments->setFont(scriptOutputFont(12));
    m_status = UI::TextStyle::label(QString(), 11, this, UI::TextStyle::Tone::secondary);
    header->addWidget(m_symbol);
    header->addWidget(m_title);
    header->addWidget(m_arguments, 1);
    header->addWidget(m_status);
    column->addLayout(header);
    m_trimmed = UI::TextStyle::label(
        QStringLiteral("Earlier output was dropped to keep the last ") + Base::ByteFormatting::size(32768)
            + QLatin1Char('.'),
        10, this, UI::TextStyle::Tone::secondary);
    m_trimmed->setContentsMargins(16, 8, 16, 0);
    column->addWidget(m_trimmed);
    m_output = new ScriptOutputText(this);
    m_output->setReadOnly(true);
    m_output->setFrameShape(QFrame::NoFrame);
    m_output->setFont(scriptOutputFont(11));
    m_output->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_output->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_output->document()->setDocumentMargin(16);
    m_output->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    column->addWidget(m_output, 1);
    m_footer = new PaletteFooter({}, this);
    column->addWidget(m_footer);
    m_nextFrame.setSingleShot(true);
    m_nextFrame.setInterval(frameMilliseconds);
    connect(&m_nextFrame, &QTimer::timeout, this, &ScriptOutputView::showOutput);
    connect(&run, &Shell::ScriptRun::changed, this, &ScriptOutputView::refresh);
    refresh();
}

QPlainTextEdit* ScriptOutputView::output() const
{
    return m_output;
}

void ScriptOutputView::refresh()
{
    const Shell::ScriptRun::State state = m_run.state();
    const bool running = state == Shell::ScriptRun::State::running;
    m_title->setText(m_run.title());
    m_arguments->setText(PaletteHints::arguments(m_run.arguments()));
    m_arguments->setVisible(state != Shell::ScriptRun::State::failed && !m_run.arguments().isEmpty());
    switch (state) {
    case Shell::ScriptRun::State::idle:
    case Shell::ScriptRun::State::running:
        m_symbol->setPixmap(QPixmap());
        m_status->setText(running ? QStringLiteral("Running") : QString());
        break;
    case Shell::ScriptRun::State::finished: {
        const bool succeeded = m_run.exitStatus() == 0;
        m_symbol->setPixmap(UI::Symbols::tinted(succeeded ? QStringLiteral("checkmark.circle.fill")
                                                          : QStringLiteral("xmark.octagon.fill"),
                                                succeeded ? QColor(0x34, 0xc7, 0x59) : QColor(0xff, 0x3b, 0x30), 14,
                                                devicePixelRatioF()));
        const QString duration = PaletteHints::duration(m_run.seconds());
        m_status->setText(succeeded ? QStringLiteral("Finished in ") + duration
                                    : QStringLiteral("Exited with status %1 after ").arg(m_run.exitStatus()) + duration);
        break;
    }
    case Shell::ScriptRun::State::failed:
        m_symbol->setPixmap(UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle.fill"),
                                                QColor(0xff, 0x95, 0x00), 14, devicePixelRatioF()));
        m_status->setText(m_run.failure());
        break;
    }
    m_trimmed->setVisible(m_run.outputWasTrimmed());
    const QString output = m_run.output();
    if (!output.isEmpty() && output.size() > m_output->shownText().size() && output.startsWith(m_output->shownText())) {
        if (!m_nextFrame.isActive())
            m_nextFrame.start();
    } else {
        m_nextFrame.stop();
        showOutput();
    }
    QList<PaletteHint> hints;
    if (running)
        hints.append({Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral(".")), QStringLiteral("Stop")});
    hints.append({Base::KeyNames::key(QStringLiteral("escape")), QStringLiteral("Close")});
    hints.append({QStringLiteral("type"), QStringLiteral("Back to search")});
    m_footer->setHints(hints);
}

void ScriptOutputView::showOutput()
{
    QString output = m_run.output();
    if (output.isEmpty())
        output = m_run.state() == Shell::ScriptRun::State::running ? QStringLiteral("Waiting for output…")
                                                            : QStringLiteral("It printed nothing.");
    if (output == m_output->shownText())
        return;
    m_output->showText(output);
}

} // namespace Features::Palette
