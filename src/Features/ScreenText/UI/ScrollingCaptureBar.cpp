#include "Features/ScreenText/UI/ScrollingCaptureBar.h"

#include "Features/ScreenText/ScrollingCapture.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::ScreenText {

ScrollingCaptureBar::ScrollingCaptureBar(Platform::OwnWindows& windows, ScrollingCapture& capture, QWidget* parent)
    : UI::NonActivatingPanel(windows, parent)
    , m_scrolling(capture)
{
    setWindowTitle(QStringLiteral("Scrolling capture"));
    // 540 wide, wider where the desktop's controls need it.
    setMinimumWidth(barWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    auto* symbol = new QLabel(this);
    symbol->setPixmap(UI::Symbols::tinted(QStringLiteral("arrow.up.and.down.text.horizontal"),
                                          palette().color(QPalette::PlaceholderText), 16, devicePixelRatioF()));
    row->addWidget(symbol);
    m_summary = new QLabel(this);
    UI::TextStyle::setPixelSize(m_summary, 12, QFont::Medium);
    row->addWidget(m_summary);
    row->addSpacing(8);
    row->addStretch(1);
    m_automatic = new QCheckBox(QStringLiteral("Automatic"), this);
    m_automatic->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_automatic);
    m_capture = new QPushButton(QStringLiteral("Capture"), this);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_done = new QPushButton(QStringLiteral("Done"), this);
    m_done->setDefault(true);
    for (QPushButton* button : {m_capture, m_cancel, m_done}) {
        button->setFocusPolicy(Qt::NoFocus);
        row->addWidget(button);
    }
    column->addLayout(row);
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    UI::TextStyle::setPixelSize(m_status, 11);
    m_status->setForegroundRole(QPalette::PlaceholderText);
    m_status->setWordWrap(true);
    column->addWidget(m_status);

    connect(m_automatic, &QCheckBox::toggled, this, [&capture](bool on) { capture.setAutomatic(on); });
    connect(m_capture, &QPushButton::clicked, this, [&capture] { capture.captureFrame(); });
    connect(m_cancel, &QPushButton::clicked, this, [&capture] { capture.end(); });
    connect(m_done, &QPushButton::clicked, this, [&capture] { capture.finish(); });
    connect(&capture, &ScrollingCapture::changed, this, &ScrollingCaptureBar::refresh);
    // Sizes are measured in the fonts and paddings the panel's style gives,
    // which arrive with the polish; unpolished, the row was measured too
    // narrow and the summary ran under "Automatic".
    ensurePolished();
    refresh();
}

void ScrollingCaptureBar::refresh()
{
    m_summary->setText(m_scrolling.summary());
    // Never cut short: the buttons' row gives way first.
    m_summary->setMinimumWidth(m_summary->sizeHint().width());
    // The bar's own 540 would otherwise let the row be squeezed past its
    // controls' minimum.
    setMinimumWidth(std::max(barWidth, layout()->minimumSize().width()));
    const QSignalBlocker quiet(m_automatic);
    m_automatic->setChecked(m_scrolling.isAutomatic());
    m_capture->setEnabled(!m_scrolling.isAutomatic());
    m_status->setVisible(m_scrolling.status().has_value());
    m_status->setText(m_scrolling.status().value_or(QString()));
    adjustSize();
}

} // namespace Features::ScreenText
