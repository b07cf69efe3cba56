#pragma once

#include "Features/Automation/Rules/AutomationAction.h"
#include "Features/Automation/Running/AutomationContext.h"
#include "Features/Automation/Running/AutomationPerformer.h"

#include <QList>
#include <QMap>

// Records every step and answers at once, unless told to hold ordinary steps
// until `release()`.
class FakeAutomationPerformer : public Features::Automation::AutomationPerformer {
public:
    QList<Features::Automation::AutomationAction> performed;
    QList<Features::Automation::AutomationContext> contexts;
    QList<std::pair<QString, std::optional<QString>>> scripts;
    QList<std::pair<QString, Features::Automation::AutomationAction::Kind>> used;
    // Per script file: what it prints, or why it failed.
    QMap<QString, Base::Result<QString>> printed;
    // Why every ordinary step fails; none: they succeed.
    std::optional<QString> failure;
    bool hold = false;
    QList<Done> held;

    void perform(const Features::Automation::AutomationAction& step, const Features::Automation::AutomationContext& context,
                 Done done) override
    {
        performed.append(step);
        contexts.append(context);
        if (hold)
            held.append(std::move(done));
        else
            done(outcome());
    }
    void runForResult(const QString& script, const std::optional<QString>& argument, Printed done) override
    {
        scripts.append({script, argument});
        done(printed.value(script, QString()));
    }
    void use(const QString& result, const Features::Automation::AutomationAction& step, Done done) override
    {
        used.append({result, step.kind()});
        done({});
    }
    void release()
    {
        const QList<Done> waiting = std::exchange(held, {});
        for (const Done& done : waiting)
            done({});
    }
    Base::Result<void> outcome() const
    {
        if (failure)
            return Base::failure(*failure);
        return {};
    }
};
