#include "Features/Welcome/WelcomeFlow.h"

namespace Features::Welcome {

void WelcomeFlow::pick(const std::optional<Shell::SetupPreset>& purpose)
{
    m_purpose = purpose;
    m_answered = true;
}

bool WelcomeFlow::isPicked(const std::optional<Shell::SetupPreset>& purpose) const
{
    return m_answered && m_purpose == purpose;
}

bool WelcomeFlow::primary(const std::function<void(const Shell::SetupPreset&)>& apply)
{
    if (!canContinue())
        return false;
    if (m_step == 0) {
        if (m_purpose) {
            apply(*m_purpose);
            m_step = 2;
        } else {
            m_step = 1;
        }
        return false;
    }
    if (m_step >= stepCount - 1)
        return true;
    ++m_step;
    return false;
}

QString WelcomeFlow::primaryTitle() const
{
    return m_step >= stepCount - 1 ? QStringLiteral("Start Using Tessary") : QStringLiteral("Continue");
}

QList<int> WelcomeFlow::shownSteps() const
{
    if (m_answered && m_purpose)
        return {0, 2, 3};
    return {0, 1, 2, 3};
}

void WelcomeFlow::back()
{
    if (m_step == 2 && m_purpose)
        m_step = 0;
    else if (m_step > 0)
        --m_step;
}

} // namespace Features::Welcome
