#include "Features/AIUsage/UI/AIUsageSection.h"

#include "Features/AIUsage/AIUsageService.h"
#include "Features/AIUsage/UI/AIPlanLimitsView.h"
#include "UI/Panel/OnScreenWatcher.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/PanelSpinner.h"
#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::AIUsage {

namespace {

QWidget* aiUsageSectionFigure(const QString& label, int64_t count, QWidget* parent)
{
    const UI::PanelColours colours = UI::PanelColours::from(parent->palette());
    auto* figure = new QWidget(parent);
    auto* stack = new QVBoxLayout(figure);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(1);
    QLabel* value = UI::PanelStyle::label(UsageSummary::compact(count), 17, colours.primary, QFont::DemiBold);
    value->setObjectName(QStringLiteral("figure"));
    stack->addWidget(value);
    stack->addWidget(UI::PanelStyle::label(label, 10, colours.secondary));
    stack->addStretch(1);
    return figure;
}

} // namespace

AIUsageSection::AIUsageSection(AIUsageService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    new UI::OnScreenWatcher(this, [&service] { service.start(true); }, [&service] { service.stop(true); });
    connect(&service, &AIUsageService::changed, this, &AIUsageSection::rebuild);
    rebuild();
}

AIUsageSection::Face AIUsageSection::faceOf(const AIUsageService& service)
{
    if (!service.lastScan())
        return Face::reading;
    if (service.found().empty())
        return Face::nothingFound;
    return Face::figures;
}

QString AIUsageSection::workingNowText(qsizetype sessions)
{
    return sessions == 1 ? QStringLiteral("1 session working now") : QStringLiteral("%1 sessions working now").arg(sessions);
}

QList<AITool> AIUsageSection::planTools(const std::set<AITool>& found)
{
    QList<AITool> tools;
    for (const AITool tool : allAITools) {
        if (found.count(tool))
            tools.append(tool);
    }
    return tools;
}

QString AIUsageSection::nothingFoundText()
{
    return QStringLiteral("Neither Claude Code nor Codex has written any session records on this computer.");
}

void AIUsageSection::rebuild()
{
    auto* stack = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = stack->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    m_face = faceOf(m_service);
    switch (m_face) {
    case Face::reading: {
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        row->addWidget(new UI::PanelSpinner(content));
        row->addWidget(UI::PanelStyle::label(QStringLiteral("Reading session records…"), 11, colours.secondary));
        row->addStretch(1);
        auto* card = new UI::PanelCard(content, this);
        card->setObjectName(QStringLiteral("reading"));
        stack->addWidget(card);
        break;
    }
    case Face::nothingFound: {
        QLabel* text = UI::PanelStyle::label(nothingFoundText(), 11, colours.secondary);
        text->setWordWrap(true);
        auto* card = new UI::PanelCard(text, this);
        card->setObjectName(QStringLiteral("nothingFound"));
        stack->addWidget(card);
        break;
    }
    case Face::figures:
        stack->addWidget(tokensCard());
        stack->addWidget(limitsCard());
        break;
    }
    // Shown now, not on the next turn of the event loop, so no frame lacks them.
    for (int index = 0; index < stack->count(); ++index) {
        if (QWidget* widget = stack->itemAt(index)->widget())
            widget->setVisible(true);
    }
}

QWidget* AIUsageSection::tokensCard()
{
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new UI::PanelSectionTitle(QStringLiteral("Tokens"), content));
    auto* figures = new QHBoxLayout;
    figures->setSpacing(8);
    const UsageSummary& summary = m_service.summary();
    figures->addWidget(aiUsageSectionFigure(QStringLiteral("Today"), summary.today, content), 1);
    figures->addWidget(aiUsageSectionFigure(QStringLiteral("5 hours"), summary.lastFiveHours, content), 1);
    figures->addWidget(aiUsageSectionFigure(QStringLiteral("7 days"), summary.lastSevenDays, content), 1);
    stack->addLayout(figures);
    if (const qsizetype active = m_service.active().size(); active > 0) {
        QWidget* line = UI::PanelStyle::symbolLine(QStringLiteral("circle.fill"), workingNowText(active), 11, UI::PanelStyle::green());
        line->setObjectName(QStringLiteral("workingNow"));
        stack->addWidget(line);
    }
    auto* card = new UI::PanelCard(content, this);
    card->setObjectName(QStringLiteral("tokens"));
    return card;
}

QWidget* AIUsageSection::limitsCard()
{
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new UI::PanelSectionTitle(QStringLiteral("Plan limits"), content), 1);
    if (m_service.isFetchingPlans()) {
        auto* spinner = new UI::PanelSpinner(content);
        spinner->setObjectName(QStringLiteral("fetching"));
        heading->addWidget(spinner);
    }
    stack->addLayout(heading);
    for (const AITool tool : planTools(m_service.found())) {
        auto* view = new AIPlanLimitsView(tool, m_service.planAnswer(tool), m_service.isFetchingPlans(), content);
        view->setObjectName(QStringLiteral("plan-") + aiToolName(tool));
        stack->addWidget(view);
    }
    auto* card = new UI::PanelCard(content, this);
    card->setObjectName(QStringLiteral("limits"));
    return card;
}

} // namespace Features::AIUsage
