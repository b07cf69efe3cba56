#pragma once

#include "Features/AIUsage/AITool.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <set>

namespace Features::AIUsage {

class AIUsageService;

// The panel's AI Usage section: today's, five hours' and seven days' tokens,
// the sessions working now and each tool's plan limits. While it is on
// screen it watches the service, plan limits included.
class AIUsageSection : public QWidget {
public:
    enum class Face { reading, nothingFound, figures };

    explicit AIUsageSection(AIUsageService& service, QWidget* parent = nullptr);

    Face face() const { return m_face; }

    static Face faceOf(const AIUsageService& service);
    // "1 session working now", "3 sessions working now".
    static QString workingNowText(qsizetype sessions);
    // The tools with records, Claude Code first.
    static QList<AITool> planTools(const std::set<AITool>& found);
    static QString nothingFoundText();

private:
    void rebuild();
    QWidget* tokensCard();
    QWidget* limitsCard();

    AIUsageService& m_service;
    Face m_face = Face::reading;
};

} // namespace Features::AIUsage
