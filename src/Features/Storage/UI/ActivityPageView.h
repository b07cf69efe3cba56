#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>

#include <functional>

class QMessageBox;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace Core {
class DiskActivityLog;
struct DiskActivityEvent;
}

namespace Features::Storage {

class StorageService;

// The Cleanup History page: what the application's own cleanups, removals,
// compressions and scans did, in four totals, a twelve-week chart, a
// day-by-day list and what grew or shrank between the last two snapshots.
// Recomputed from the log and the storage service whenever either changes.
class ActivityPageView : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    // Asked before the log is forgotten; true forgets.
    using ConfirmForget = std::function<bool(QWidget* parent)>;

    // Without a storage service the snapshot card has no snapshots.
    ActivityPageView(Core::DiskActivityLog& log, StorageService* storage, Clock now = {}, ConfirmForget confirm = {},
                      QWidget* parent = nullptr);

    // The toolbar's "Forget History" button; the window's toolbar owns it
    // once shown there, and may drop it before the page goes.
    QPushButton* forgetButton() const;
    QString subtitle() const;
    // What the button does: asks, then empties the log.
    void forgetHistory();

    static QMessageBox* forgetAlert(QWidget* parent, QPushButton** forget);

private:
    void rebuild();
    QWidget* content();
    QWidget* totals();
    QWidget* cardMoved();
    QWidget* cardCleanups();
    QWidget* cardApps();
    QWidget* cardScans();
    QWidget* chart();
    QWidget* history();
    QWidget* eventRow(const Core::DiskActivityEvent& event);
    QWidget* snapshots();

    Core::DiskActivityLog& m_log;
    StorageService* m_storage;
    Clock m_now;
    ConfirmForget m_confirm;
    QPointer<QPushButton> m_forget;
    QScrollArea* m_scroll;
};

} // namespace Features::Storage
