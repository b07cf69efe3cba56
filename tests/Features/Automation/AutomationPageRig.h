#pragma once

#include "Core/Settings/SettingsRules.h"
#include "Features/Automation/Running/FakeAutomationPerformer.h"
#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/Rules/AutomationEvent.h"
#include "Features/Automation/AutomationStore.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>

// An engine over a temporary folder, settings in memory and a fake
// performer, for the page's models and widgets.
struct AutomationPageRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    FakeAutomationPerformer performer;
    std::unique_ptr<Features::Automation::AutomationEngine> engine;

    explicit AutomationPageRig(const QList<Features::Automation::AutomationRule>& stored = {})
    {
        using namespace Features::Automation;
        if (!stored.isEmpty()) {
            AutomationStore store(folder.path());
            store.save(stored);
            store.flush();
        }
        engine = std::make_unique<AutomationEngine>(std::make_unique<AutomationStore>(folder.path()), rules);
        engine->setPerformer(&performer);
    }

    // Lets started runs take their steps.
    static void settle()
    {
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    }

    // Twenty-one rules on one app's launch: the last breaks the run limit.
    void pause()
    {
        using namespace Features::Automation;
        for (int index = 0; index < 21; ++index)
            engine->add(rule(AutomationTrigger::AppLaunched{QStringLiteral("firefox"), QString()},
                             {AutomationAction::AllowSleep{}}));
        engine->handle(AutomationEvent::AppLaunched{QStringLiteral("firefox"), QStringLiteral("Firefox")});
        settle();
    }

    static Features::Automation::AutomationRule rule(Features::Automation::AutomationTrigger trigger,
                                                     QList<Features::Automation::AutomationAction> actions,
                                                     QString name = QStringLiteral("Rule"), bool enabled = true)
    {
        return Features::Automation::AutomationRule{QUuid::createUuid(), std::move(name), enabled, std::move(trigger),
                                                    {}, std::move(actions), {}};
    }
};
