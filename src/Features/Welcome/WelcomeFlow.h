#pragma once

#include "Shell/Onboarding/SetupPreset.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Welcome {

// The welcome's four steps and the moves between them: 0 purpose, 1
// sections, 2 shortcut, 3 permissions. A purpose applies its preset when
// the person continues and skips the sections step, which then has no dot
// either; going back undoes nothing. Kept while the window is closed, so a reopened welcome is where
// it was left.
class WelcomeFlow {
public:
    static constexpr int stepCount = 4;

    int step() const { return m_step; }
    const std::optional<Shell::SetupPreset>& purpose() const { return m_purpose; }
    bool answered() const { return m_answered; }

    // A purpose card, or none for "I will choose myself"; saves nothing.
    void pick(const std::optional<Shell::SetupPreset>& purpose);
    bool isPicked(const std::optional<Shell::SetupPreset>& purpose) const;

    bool canContinue() const { return m_step != 0 || m_answered; }
    // The primary button: on step 0 `apply` is given the picked preset.
    // Gives true when the welcome is to finish.
    bool primary(const std::function<void(const Shell::SetupPreset&)>& apply);
    QString primaryTitle() const;
    bool showsBack() const { return m_step > 0; }
    void back();
    // The steps the person walks, in order, one progress dot each: a picked
    // purpose leaves out the sections step it skips.
    QList<int> shownSteps() const;

private:
    int m_step = 0;
    std::optional<Shell::SetupPreset> m_purpose;
    bool m_answered = false;
};

} // namespace Features::Welcome
