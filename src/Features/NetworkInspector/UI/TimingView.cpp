#include "Features/NetworkInspector/UI/TimingView.h"

#include "Features/NetworkInspector/Traffic/ExchangeCells.h"
#include "UI/Kit/PageHeading.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Features::NetworkInspector {

namespace {

QColor timingViewColour(ExchangeTiming::Phase phase)
{
    switch (phase) {
    case ExchangeTiming::Phase::resolve:
        return QColor(0x30, 0xb0, 0xc7);
    case ExchangeTiming::Phase::connect:
        return QColor(0xff, 0x95, 0x00);
    case ExchangeTiming::Phase::send:
        return QColor(0xaf, 0x52, 0xde);
    case ExchangeTiming::Phase::wait:
        return QColor(0x34, 0xc7, 0x59);
    case ExchangeTiming::Phase::receive:
        return QColor(0x00, 0x7a, 0xff);
    case ExchangeTiming::Phase::open:
        break;
    }
    return QColor(0x8e, 0x8e, 0x93);
}

// One phase's bar on the shared axis.
class TimingViewStrip : public QWidget {
public:
    TimingViewStrip(ExchangeTiming::Segment segment, double total)
        : m_segment(segment)
        , m_total(total)
    {
        setFixedHeight(6);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const auto [left, width] = TimingView::bar(m_segment, m_total, double(this->width()));
        QPainterPath path;
        path.addRoundedRect(QRectF(left, 0, width, 6), 2, 2);
        painter.fillPath(path, timingViewColour(m_segment.phase));
    }

private:
    ExchangeTiming::Segment m_segment;
    double m_total;
};

} // namespace

std::optional<QString> TimingView::message(const CapturedExchange& exchange)
{
    if (exchange.timing && exchange.timing->total > 0)
        return std::nullopt;
    if (exchange.isReplay)
        return QStringLiteral("A replay is sent directly rather than through the proxy, so only its total time is known.");
    if (!exchange.duration)
        return QStringLiteral("Still in progress.");
    return QStringLiteral("No timing was recorded for this request.");
}

QString TimingView::note(const CapturedExchange& exchange)
{
    if (exchange.outcome.kind == CapturedExchange::Outcome::Kind::tunnelled)
        return QStringLiteral("HTTPS is tunnelled: the TLS handshake, the request and the response happen inside the "
                              "tunnel, encrypted, so Tessary sees when it opened and how long it stayed open, not the "
                              "parts within it.");
    return QStringLiteral("Measured at the proxy. Each phase ends when the next began, and a phase that did not happen is "
                          "left out rather than drawn as zero.");
}

std::pair<double, double> TimingView::bar(const ExchangeTiming::Segment& segment, double total, double width)
{
    if (total <= 0)
        return {0, 2};
    const double length = segment.length / total * width;
    return {segment.start / total * width, length <= 2 ? 2.0 : length};
}

TimingView::TimingView(const CapturedExchange& exchange, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (const auto sentence = message(exchange)) {
        auto* label = UI::TextStyle::plainLabel(*sentence, 11, this);
        label->setWordWrap(true);
        label->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(label);
        column->addStretch();
        return;
    }
    column->addWidget(new UI::PageHeading(QStringLiteral("Timing"), this));
    const ExchangeTiming& timing = *exchange.timing;
    for (const ExchangeTiming::Segment& segment : timing.segments) {
        auto* row = new QVBoxLayout;
        row->setSpacing(2);
        auto* line = new QHBoxLayout;
        line->addWidget(UI::TextStyle::plainLabel(ExchangeTiming::label(segment.phase), 11, this));
        line->addStretch();
        auto* length = UI::TextStyle::plainLabel(ExchangeCells::milliseconds(segment.length), 11, this);
        length->setForegroundRole(QPalette::PlaceholderText);
        line->addWidget(length);
        row->addLayout(line);
        row->addWidget(new TimingViewStrip(segment, timing.total));
        column->addLayout(row);
    }
    auto* totalLine = new QHBoxLayout;
    auto* totalTitle = UI::TextStyle::plainLabel(QStringLiteral("Total"), 11, this);
    QFont medium = totalTitle->font();
    medium.setWeight(QFont::Medium);
    totalTitle->setFont(medium);
    auto* totalValue = UI::TextStyle::plainLabel(ExchangeCells::milliseconds(timing.total), 11, this);
    totalValue->setFont(medium);
    totalLine->addWidget(totalTitle);
    totalLine->addStretch();
    totalLine->addWidget(totalValue);
    column->addLayout(totalLine);
    auto* explained = UI::TextStyle::plainLabel(note(exchange), 10, this);
    explained->setWordWrap(true);
    explained->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(explained);
    column->addStretch();
}

} // namespace Features::NetworkInspector
