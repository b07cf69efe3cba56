#include "Features/Battery/UI/PowerHistoryChart.h"

#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/PanelColours.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace Features::Battery {

namespace {

const QColor chargingGreen(52, 199, 89);

// The drawing itself: the band, then each segment's area and line.
class PowerHistoryLines : public QWidget {
public:
    explicit PowerHistoryLines(const PowerHistoryChartModel& model)
        : m_model(model)
    {
        setFixedHeight(PowerHistoryChart::chartHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const UI::PanelColours colours = UI::PanelColours::from(palette());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UI::PanelColours::withOpacity(colours.quaternary, 0.35));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        const QSizeF size(width(), height());
        for (const PowerHistoryChartModel::Line& line : m_model.lines(size)) {
            const QColor colour = line.charging ? chargingGreen : colours.accent;
            QPainterPath path(line.points.first());
            for (qsizetype at = 1; at < line.points.size(); ++at)
                path.lineTo(line.points[at]);
            QPainterPath area = path;
            area.lineTo(line.points.last().x(), size.height());
            area.lineTo(line.points.first().x(), size.height());
            area.closeSubpath();
            painter.setPen(Qt::NoPen);
            painter.setBrush(UI::PanelColours::withOpacity(colour, 0.18));
            painter.drawPath(area);
            QPen pen(colour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
            pen.setMiterLimit(10);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
        }
    }

private:
    const PowerHistoryChartModel& m_model;
};

} // namespace

PowerHistoryChart::PowerHistoryChart(const PowerHistory& history, const QDateTime& now, std::function<void()> forget,
                                     QWidget* parent)
    : QWidget(parent)
    , m_model(PowerHistoryChartModel::of(history, now))
    , m_forget(std::move(forget))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(header());
    if (m_model.showsChart()) {
        column->addWidget(new PowerHistoryLines(m_model));
    } else {
        QLabel* placeholder = UI::TextStyle::label(QStringLiteral("Not enough readings yet. The line fills in as Tessary watches."),
                                                   10, nullptr, UI::PanelColours::from(palette()).tertiary);
        placeholder->setFixedHeight(chartHeight);
        placeholder->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        placeholder->setWordWrap(true);
        column->addWidget(placeholder);
    }
}

QWidget* PowerHistoryChart::header()
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(UI::TextStyle::label(QStringLiteral("Last 6 hours"), 10, nullptr, colours.secondary,
                                           QFont::Medium));
    layout->addStretch(1);
    if (m_model.summary) {
        layout->addWidget(UI::TextStyle::label(QString::number(m_model.summary->first) + u'%', 10, nullptr,
                                               colours.tertiary));
        auto* arrow = new QLabel;
        arrow->setPixmap(UI::Symbols::tinted(QStringLiteral("arrow.right"), colours.tertiary, 7));
        layout->addWidget(arrow);
        layout->addWidget(UI::TextStyle::label(QString::number(m_model.summary->last) + u'%', 10, nullptr,
                                               colours.secondary, QFont::Medium));
    }
    return row;
}

void PowerHistoryChart::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Forget This History"), this, [this] {
        if (m_forget)
            m_forget();
    });
    menu.exec(event->globalPos());
}

} // namespace Features::Battery
