// The Automation page over 1,000 rules, the last one's editor open: one
// keystroke in its name field to the repainted page (the rule handed to the
// engine, its row renamed, the file's save queued), 100 of them, beside a
// bare QListWidget of the same 1,000 names whose selected row takes the
// text of a name field beside it. Both sides are measured twice: painting
// what the keystroke left to paint, as the event loop does (posted events
// sent, then the window's update request), and repainting the whole window.
// Run it offscreen (QT_QPA_PLATFORM=offscreen).
#include "Core/Settings/SettingsRules.h"
#include "Features/Automation/Running/AutomationEngine.h"
#include "Features/Automation/Rules/AutomationRuleFile.h"
#include "Features/Automation/AutomationStore.h"
#include "Features/Automation/UI/AutomationPage.h"
#include "Features/Automation/UI/AutomationRuleEditor.h"
#include "Support/MemoryUserDefaults.h"
#include "Support/PairedRuns.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace Features::Automation;

void automationPageKey(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

// What the event loop does after a keystroke: posted events (layouts) first,
// then the window paints what was marked for painting. The update request
// goes to the widget, as its repaint manager posts it: sent to the widget's
// QWindow it would stand for an expose and repaint the whole window.
void automationPagePaintMarked(QWidget& window)
{
    QCoreApplication::sendPostedEvents();
    QEvent update(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &update);
}

double automationPageSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void AutomationPageKeystroke(benchmark::State& state)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a display (or the offscreen platform) for the page's widgets");
        return;
    }
    QTemporaryDir folder;
    QList<AutomationRule> rules;
    for (int index = 0; index < 1000; ++index)
        rules.append(AutomationRule{QUuid::createUuid(), QStringLiteral("Rule %1").arg(index), true,
                                    AutomationTrigger::AppLaunched{QStringLiteral("app%1").arg(index), QString()},
                                    {},
                                    {AutomationAction::SetOutputVolume{30}},
                                    {}});
    {
        AutomationStore store(folder.path());
        store.save(rules);
        store.flush();
    }
    MemoryUserDefaults settings;
    Core::SettingsRules settingsRules(settings);
    AutomationEngine engine(std::make_unique<AutomationStore>(folder.path()), settingsRules);
    AutomationPage page(engine, {});
    page.resize(900, 700);
    page.show();
    page.start();
    QListWidget* list = page.list();
    list->setCurrentRow(999);
    emit list->itemClicked(list->item(999));
    QCoreApplication::processEvents();
    QLineEdit* name = page.editor()->nameField();
    name->setFocus();
    name->end(false);

    // The anchor: a name field over a bare list of the same names, the
    // selected row taking the field's text at each keystroke.
    QWidget bare;
    auto* bareList = new QListWidget(&bare);
    // Set as the page's list is: without it every renamed row lays out all
    // 1,000 again, and the anchor would be the slow side.
    bareList->setUniformItemSizes(true);
    for (const AutomationRule& rule : rules)
        bareList->addItem(rule.name);
    bareList->setGeometry(0, 0, 270, 700);
    bareList->setCurrentRow(999);
    auto* bareName = new QLineEdit(rules.last().name, &bare);
    bareName->setGeometry(280, 10, 400, 30);
    QObject::connect(bareName, &QLineEdit::textEdited, bareList,
                     [bareList](const QString& text) { bareList->item(999)->setText(text); });
    bare.resize(900, 700);
    bare.show();
    // Both windows on screen before the first keystroke: an unexposed
    // window paints nothing.
    for (int wait = 0; wait < 200 && !(page.windowHandle()->isExposed() && bare.windowHandle()->isExposed()); ++wait)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!page.windowHandle()->isExposed() || !bare.windowHandle()->isExposed()) {
        state.SkipWithError("the windows were not exposed");
        return;
    }

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        automationPageKey(name);
        automationPagePaintMarked(page);
        state.SetIterationTime(automationPageSince(start));
    }

    const auto measure = [&](bool whole, const char* how) {
        const auto paint = [whole](QWidget& window) {
            if (whole)
                window.repaint();
            else
                automationPagePaintMarked(window);
        };
        Bench::Pairs pairs;
        std::vector<double> ours;
        for (int key = 0; key < 100; ++key) {
            double cpu = Bench::threadCpuSeconds();
            auto start = std::chrono::steady_clock::now();
            automationPageKey(name);
            paint(page);
            const double wall = automationPageSince(start);
            pairs.ours.push_back({wall, Bench::threadCpuSeconds() - cpu});
            ours.push_back(wall);
            cpu = Bench::threadCpuSeconds();
            start = std::chrono::steady_clock::now();
            automationPageKey(bareName);
            paint(bare);
            pairs.anchor.push_back({automationPageSince(start), Bench::threadCpuSeconds() - cpu});
        }
        std::sort(ours.begin(), ours.end());
        const double p95 = ours.at(size_t(ours.size() * 95 / 100));
        const std::string title = std::string("Automation page keystroke to repaint, 1000 rules, ") + how;
        Bench::reportFigure(title + " (p95)", p95, 0, 0.016, "", "<= 16 ms", Bench::cacheState(false));
        Bench::reportPairs(title, "bare QListWidget of 1000 names", pairs, {2, std::nullopt, "<= 2x the bare list"},
                           Bench::cacheState(false));
    };
    measure(false, "what it marked");
    measure(true, "whole window");

    engine.store().flush();
    QFile file(folder.filePath(QStringLiteral("automation-rules.json")));
    const bool read = file.open(QIODevice::ReadOnly);
    const Base::Result<QList<AutomationRule>> saved =
        AutomationRuleFile::decode(read ? file.readAll() : QByteArray());
    const bool last = saved.ok() && !saved.value().isEmpty() && saved.value().last().name == name->text();
    Bench::addLine(std::string("MEASURE Automation rule file after the keystrokes | ends with the last name | ") +
                   (last ? "HELD" : "MISSED"));
}

} // namespace

BENCHMARK(AutomationPageKeystroke)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
