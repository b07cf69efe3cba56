#include "Features/Network/UI/SpeedTestView.h"

#include "Features/Network/SpeedTest.h"
#include "Features/Network/SpeedTestPresentation.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSizePolicy>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Features::Network {

namespace {

using Tone = UI::TextStyle::Tone;

QLabel* speedTestSymbol(const QString& symbol, int size, QWidget* parent)
{
    auto* icon = new QLabel(parent);
    icon->setPixmap(UI::Symbols::tinted(symbol, UI::TextStyle::colour(parent, Tone::secondary), size, parent->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

QFrame* speedTestDivider(QWidget* parent, Qt::Orientation orientation)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    if (orientation == Qt::Vertical)
        line->setFixedHeight(46);
    return line;
}

} // namespace

SpeedTestView::SpeedTestView(SpeedTest& speedTest, QWidget* parent) : QWidget(parent), m_speedTest(speedTest)
{
    setMinimumSize(420, 460);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(22, 22, 22, 22);
    page->setSpacing(18);

    auto* readout = new QVBoxLayout;
    readout->setSpacing(4);
    readout->setContentsMargins(0, 8, 0, 8);
    m_phase = UI::TextStyle::label(QString(), 12, this, Tone::secondary);
    m_phase->setAlignment(Qt::AlignCenter);
    auto* numberRow = new QHBoxLayout;
    numberRow->setSpacing(6);
    m_number = UI::TextStyle::label(QStringLiteral("—"), 52, this, Tone::primary, QFont::Light);
    QFont digits = m_number->font();
    digits.setStyleHint(QFont::Monospace);
    m_number->setFont(digits);
    numberRow->addStretch();
    numberRow->addWidget(m_number, 0, Qt::AlignBaseline);
    numberRow->addWidget(UI::TextStyle::label(QStringLiteral("Mbps"), 15, this, Tone::secondary), 0, Qt::AlignBaseline);
    numberRow->addStretch();
    m_caption = UI::TextStyle::label(QStringLiteral("current, not the result"), 11, this, Tone::secondary);
    m_caption->setAlignment(Qt::AlignCenter);
    // Hidden but keeping its place, so the page does not jump.
    QSizePolicy keepsPlace = m_caption->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    m_caption->setSizePolicy(keepsPlace);
    readout->addWidget(m_phase);
    readout->addLayout(numberRow);
    readout->addWidget(m_caption);
    page->addLayout(readout);
    page->addWidget(speedTestDivider(this, Qt::Horizontal));

    m_results = new QStackedWidget(this);
    auto* empty = new QWidget(m_results);
    empty->setMinimumHeight(120);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->setSpacing(6);
    emptyColumn->addStretch();
    emptyColumn->addWidget(speedTestSymbol(QStringLiteral("speedometer"), 26, empty));
    auto* noResult = UI::TextStyle::label(QStringLiteral("No result yet"), 13, empty, Tone::secondary);
    noResult->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(noResult);
    emptyColumn->addStretch();
    auto* figures = new QWidget(m_results);
    auto* rows = new QVBoxLayout(figures);
    rows->setSpacing(12);
    auto addRow = [&](QWidget* left, QWidget* right) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(left, 1);
        row->addWidget(speedTestDivider(figures, Qt::Vertical));
        row->addWidget(right, 1);
        rows->addLayout(row);
    };
    addRow(metricTile(QStringLiteral("Download"), QStringLiteral("arrow.down"), m_download, QStringLiteral("Mbps")),
           metricTile(QStringLiteral("Upload"), QStringLiteral("arrow.up"), m_upload, QStringLiteral("Mbps")));
    addRow(metricTile(QStringLiteral("Latency"), QStringLiteral("timer"), m_latency, QStringLiteral("ms")),
           metricTile(QStringLiteral("Jitter"), QStringLiteral("waveform.path"), m_jitter, QStringLiteral("ms")));
    m_results->addWidget(empty);
    m_results->addWidget(figures);
    page->addWidget(m_results);
    page->addStretch();

    m_button = new QPushButton(this);
    m_button->setMinimumHeight(32);
    connect(m_button, &QPushButton::clicked, this, &SpeedTestView::pressButton);
    auto* controls = new QHBoxLayout;
    controls->addStretch();
    controls->addWidget(m_button);
    controls->addStretch();
    page->addLayout(controls);

    auto* footnote = new QVBoxLayout;
    footnote->setSpacing(2);
    m_measuredAgainst = UI::TextStyle::label(QString(), 10, this, Tone::secondary);
    m_measuredAgainst->setAlignment(Qt::AlignCenter);
    m_traffic = UI::TextStyle::label(QString(), 10, this, Tone::secondary);
    m_traffic->setAlignment(Qt::AlignCenter);
    m_traffic->setWordWrap(true);
    footnote->addWidget(m_measuredAgainst);
    footnote->addWidget(m_traffic);
    page->addLayout(footnote);

    connect(&m_speedTest, &SpeedTest::changed, this, &SpeedTestView::redraw);
    redraw();
}

QWidget* SpeedTestView::metricTile(const QString& title, const QString& symbol, QLabel*& value, const QString& unit)
{
    auto* figure = new QWidget(this);
    auto* column = new QVBoxLayout(figure);
    column->setSpacing(3);
    auto* titleRow = new QHBoxLayout;
    titleRow->addStretch();
    titleRow->addWidget(speedTestSymbol(symbol, 11, figure));
    titleRow->addWidget(UI::TextStyle::label(title, 11, figure, Tone::secondary));
    titleRow->addStretch();
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(3);
    value = UI::TextStyle::label(QString(), 24, figure, Tone::primary, QFont::Medium);
    valueRow->addStretch();
    valueRow->addWidget(value, 0, Qt::AlignBaseline);
    valueRow->addWidget(UI::TextStyle::label(unit, 11, figure, Tone::secondary), 0, Qt::AlignBaseline);
    valueRow->addStretch();
    column->addLayout(titleRow);
    column->addLayout(valueRow);
    return figure;
}

void SpeedTestView::redraw()
{
    const SpeedTestPresentation shown = SpeedTestPresentation::of(m_speedTest);
    m_phase->setText(shown.label);
    m_number->setText(shown.number);
    m_caption->setVisible(shown.captionVisible);
    m_results->setCurrentIndex(shown.hasResult ? 1 : 0);
    m_download->setText(shown.download);
    m_upload->setText(shown.upload);
    m_latency->setText(shown.latency);
    m_jitter->setText(shown.jitter);
    m_button->setText(shown.buttonTitle);
    // Return starts a test only while none runs; Stop has no key.
    m_button->setDefault(!m_speedTest.isRunning());
    m_button->setAutoDefault(!m_speedTest.isRunning());
    m_measuredAgainst->setText(shown.measuredAgainst);
    m_traffic->setText(shown.traffic);
}

void SpeedTestView::pressButton()
{
    if (m_speedTest.isRunning())
        m_speedTest.cancel();
    else
        m_speedTest.start();
}

} // namespace Features::Network
