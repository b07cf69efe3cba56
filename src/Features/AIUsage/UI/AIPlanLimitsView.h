#pragma once

#include "Features/AIUsage/AITool.h"
#include "Features/AIUsage/PlanLimitsAnswer.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

namespace Features::AIUsage {

// One tool's plan-limit card: its name and plan, a row per window with a
// bar, the percent used and the reset time, and where the numbers came
// from; or why none are known. Built afresh from the service's state.
class AIPlanLimitsView : public QWidget {
public:
    AIPlanLimitsView(AITool tool, const std::optional<PlanLimitsAnswer>& answer, bool asking,
                     QWidget* parent = nullptr);

    // "37% used"; "—" for a percent that is no finite whole number.
    static QString percentText(double usedPercent);
    // Orange strictly above 80, before rounding.
    static bool isWarning(double usedPercent);
    static QString sourceLine(const PlanLimits& limits);
    // The locale's short date and time.
    static QString timeText(const QDateTime& time);
    // The sentence shown when no limits are known: the reason, or the asking state.
    static QString statusText(AITool tool, const std::optional<PlanLimitsAnswer>& answer, bool asking);

    static QColor warningColour();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Features::AIUsage
