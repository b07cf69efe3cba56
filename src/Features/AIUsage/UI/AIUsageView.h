#pragma once

#include <QScrollArea>

namespace Features::AIUsage {

class AIUsageService;

// The AI Usage page: token totals, the week by day and by kind, the sessions
// working now, both tools' plan limits and the largest models and projects.
// Reads the service and changes nothing; drawn again at every change.
class AIUsageView : public QScrollArea {
public:
    enum class State { reading, nothingFound, figures };

    explicit AIUsageView(AIUsageService& service, QWidget* parent = nullptr);

    static State state(const AIUsageService& service);
    State shownState() const { return m_state; }

    static constexpr int tableRows = 6;

private:
    void rebuild();

    AIUsageService& m_service;
    State m_state = State::reading;
};

} // namespace Features::AIUsage
