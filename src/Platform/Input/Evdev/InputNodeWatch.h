#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace Platform::Linux {

// Tells when an input device is plugged in: an inotify watch on the folder
// of the event nodes (/dev/input), woken only when a node appears, so
// nothing runs between plug-ins and no device library is needed.
class InputNodeWatch : public QObject {
    Q_OBJECT
public:
    explicit InputNodeWatch(QString folder = QStringLiteral("/dev/input"), QObject* parent = nullptr);
    ~InputNodeWatch() override;

    // False when the folder cannot be watched; nothing is then reported.
    bool start();
    void stop();
    bool isWatching() const { return m_inotify >= 0; }

signals:
    // One per new event node ("event" followed by its number).
    void nodeAdded(const QString& path);

private:
    void readEvents();

    QString m_folder;
    int m_inotify = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace Platform::Linux
