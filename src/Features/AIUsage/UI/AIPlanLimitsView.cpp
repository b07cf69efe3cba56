#include "Features/AIUsage/UI/AIPlanLimitsView.h"

#include "Features/AIUsage/UI/AIUsageBar.h"
#include "UI/Kit/CapsuleBadge.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace Features::AIUsage {

namespace {

QWidget* planLimitsRow(const PlanWindow& window, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    line->addWidget(UI::TextStyle::label(window.title, 12, row));
    line->addStretch(1);
    QLabel* percent = UI::TextStyle::label(AIPlanLimitsView::percentText(window.usedPercent), 12, row,
                                           UI::TextStyle::Tone::primary, QFont::Medium);
    percent->setObjectName(QStringLiteral("percent"));
    const bool warning = AIPlanLimitsView::isWarning(window.usedPercent);
    if (warning) {
        QPalette palette = percent->palette();
        palette.setColor(QPalette::WindowText, AIPlanLimitsView::warningColour());
        percent->setPalette(palette);
    }
    line->addWidget(percent);
    column->addLayout(line);
    const double used = std::isfinite(window.usedPercent) ? std::clamp(window.usedPercent, 0.0, 100.0) : 0.0;
    auto* bar = new AIUsageBar(AIUsageBar::Direction::horizontal, used / 100.0,
                               warning ? AIPlanLimitsView::warningColour() : row->palette().color(QPalette::Highlight),
                               row);
    bar->setObjectName(QStringLiteral("bar"));
    column->addWidget(bar);
    if (window.resetsAt) {
        QLabel* resets = UI::TextStyle::label(QStringLiteral("Resets ") + AIPlanLimitsView::timeText(*window.resetsAt),
                                              10, row, UI::TextStyle::Tone::secondary);
        resets->setObjectName(QStringLiteral("resets"));
        column->addWidget(resets);
    }
    return row;
}

} // namespace

AIPlanLimitsView::AIPlanLimitsView(AITool tool, const std::optional<PlanLimitsAnswer>& answer, bool asking,
                                   QWidget* parent)
    : QWidget(parent)
{
    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(10, 10, 10, 10);
    card->setSpacing(5);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(UI::TextStyle::label(aiToolName(tool), 12, this, UI::TextStyle::Tone::primary, QFont::DemiBold));
    if (answer && answer->limits && answer->limits->plan) {
        auto* badge = new UI::CapsuleBadge(*answer->limits->plan, palette().color(QPalette::PlaceholderText),
                                           {10, QFont::Medium, 5, 1, 0.08}, std::nullopt, this);
        badge->setObjectName(QStringLiteral("plan"));
        header->addWidget(badge);
    }
    header->addStretch(1);
    card->addLayout(header);

    if (!answer || !answer->limits) {
        QLabel* status = UI::TextStyle::label(statusText(tool, answer, asking), 11, this, UI::TextStyle::Tone::secondary);
        status->setObjectName(QStringLiteral("status"));
        status->setWordWrap(true);
        card->addWidget(status);
        return;
    }
    auto* rows = new QVBoxLayout;
    rows->setSpacing(10);
    for (const PlanWindow& window : answer->limits->windows)
        rows->addWidget(planLimitsRow(window, this));
    QLabel* source = UI::TextStyle::label(sourceLine(*answer->limits), 10, this, UI::TextStyle::Tone::secondary);
    source->setObjectName(QStringLiteral("source"));
    source->setWordWrap(true);
    rows->addWidget(source);
    card->addLayout(rows);
}

QColor AIPlanLimitsView::warningColour()
{
    return QColor(0xff, 0x95, 0x00);
}

QString AIPlanLimitsView::percentText(double usedPercent)
{
    const double rounded = std::round(usedPercent); // halves away from zero
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.2e18)
        return QStringLiteral("—");
    return QString::number(int64_t(rounded)) + QStringLiteral("% used");
}

bool AIPlanLimitsView::isWarning(double usedPercent)
{
    return usedPercent > 80;
}

QString AIPlanLimitsView::timeText(const QDateTime& time)
{
    const QLocale locale = QLocale::system();
    const QDateTime local = time.toLocalTime();
    return locale.toString(local.date(), QLocale::ShortFormat) + QStringLiteral(", ")
           + locale.toString(local.time(), QLocale::ShortFormat);
}

QString AIPlanLimitsView::sourceLine(const PlanLimits& limits)
{
    const QString time = timeText(limits.observedAt);
    switch (limits.source) {
    case PlanLimits::Source::cli:
        return QStringLiteral("From ") + aiToolName(limits.tool) + QStringLiteral(" itself, as of ") + time;
    case PlanLimits::Source::records:
        return QStringLiteral("From ") + aiToolName(limits.tool) + QStringLiteral("'s session records, as of ") + time;
    case PlanLimits::Source::claudeApp:
        return QStringLiteral("Claude Code did not answer; from the Claude app's own record, as of ") + time;
    }
    return {};
}

QString AIPlanLimitsView::statusText(AITool tool, const std::optional<PlanLimitsAnswer>& answer, bool asking)
{
    if (answer)
        return answer->reason;
    return asking ? QStringLiteral("Asking ") + aiToolName(tool) + QStringLiteral("…")
                  : QStringLiteral("Not asked yet.");
}

void AIPlanLimitsView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor plate = palette().color(QPalette::WindowText);
    plate.setAlphaF(0.05f);
    painter.setBrush(plate);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

} // namespace Features::AIUsage
