#pragma once

#include <QObject>
#include <QSet>

class QWidget;

namespace Platform {
class ApplicationHost;
}

namespace UI {

// Gives the application a task-bar presence while one of the windows that ask
// for it is open (the main and settings windows), and takes it away when the
// last of them has closed. GUI thread only.
class TaskBarPresence : public QObject {
    Q_OBJECT
public:
    explicit TaskBarPresence(Platform::ApplicationHost& host, QObject* parent = nullptr);

    // Just before the window is shown and activated.
    void opened(QWidget* window);
    // From the window's close; the policy changes once the close has finished.
    void closed(QWidget* window);

private:
    void update(QWidget* opening);

    Platform::ApplicationHost& m_host;
    QSet<const QWidget*> m_open;
};

} // namespace UI
