#pragma once

#include "Base/Files/StoreFile.h"
#include "Base/Result.h"
#include "Core/Storage/DiskActivityEvent.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QTimeZone>

#include <memory>

namespace Base {
class SerialQueue;
}

namespace Core {

// The record of what the application did to the person's disk, newest first,
// at most 1000 events, kept in "disk-activity.json". Lives on the GUI thread;
// files are written in order on the queue "com.tessary.disk-activity". Only a
// missing file is an empty log: one that cannot be read or does not decode
// is moved aside under a new name, never overwritten.
class DiskActivityLog : public QObject {
    Q_OBJECT
public:
    static constexpr int eventLimit = 1000;

    struct Week {
        QDateTime start;
        QMap<DiskActivityEvent::Kind, qint64> byKind;
        bool operator==(const Week&) const = default;
    };

    // Loads the file at once, on the calling thread.
    explicit DiskActivityLog(QString filePath, QObject* parent = nullptr);
    ~DiskActivityLog() override;

    // "disk-activity.json" in the application's support folder.
    static QString defaultFilePath();

    const QList<DiskActivityEvent>& events() const { return m_events; }
    const QString& filePath() const { return m_file.path(); }

    // A cleanup, uninstall or compression of no items is not recorded; a scan always is.
    void record(const DiskActivityEvent& event);
    void forget();
    qint64 totalGivenBack() const;

    // Space given back per kind in each of the `weeks` weeks up to the one
    // holding `endingAt`, oldest first. A week runs from its first day's
    // midnight in `zone` to the next week's.
    static QList<Week> weekly(const QList<DiskActivityEvent>& events, int weeks, const QDateTime& endingAt,
                              Qt::DayOfWeek firstDayOfWeek, const QTimeZone& zone);

    static Base::Result<QList<DiskActivityEvent>> decode(const QByteArray& bytes);
    static QByteArray encode(const QList<DiskActivityEvent>& events);

    // Waits until every save asked for so far has been written (tests, quit).
    void waitForSaves();

signals:
    void eventsChanged();

private:
    void load();
    void save();

    // A thousand events fit many times over.
    static constexpr qsizetype largestFile = 16 * 1024 * 1024;

    Base::StoreFile m_file;
    QList<DiskActivityEvent> m_events;
    std::unique_ptr<Base::SerialQueue> m_queue;
};

} // namespace Core
