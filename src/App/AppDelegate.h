#pragma once

#include <QObject>

#include <memory>

class MenuBarController;
class TerminationSignal;

// The application's lifecycle: the launch sequence once launching has
// finished, the reopen answer, and the teardown once on the way out, whether
// the person chose Quit or the system sent SIGTERM.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    bool applicationShouldHandleReopen(bool hasVisibleWindows);

    // The one termination path: Quit, SIGTERM and any other request.
    void terminate();

    bool hasLaunched() const { return m_launched; }
    bool hasTornDown() const { return m_tornDown; }
    const TerminationSignal* terminationSignal() const { return m_terminationSignal.get(); }

private:
    void installTerminationSignalHandler();

    std::unique_ptr<MenuBarController> m_menuBar;
    std::unique_ptr<TerminationSignal> m_terminationSignal;
    bool m_launched = false;
    bool m_tornDown = false;
};
