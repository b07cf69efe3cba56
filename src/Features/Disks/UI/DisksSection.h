#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace Features::Storage {
class StorageService;
}

namespace Features::Disks {

class DiskService;
class DiskVolumeCard;

// The panel's Disks section: a card per mounted volume, then the way to the
// cleanup page with what the last storage scan found to reclaim, the way to
// the uninstaller, and the last eject's refusal. A view over the disk
// service; it starts no scan.
class DisksSection : public QWidget {
    Q_OBJECT

public:
    struct Ways {
        // The storage scan's service when something made it; none reads as
        // nothing found yet.
        std::function<Storage::StorageService*()> storage = {};
        // "Look": the cleanup page, the panel hidden first.
        std::function<void()> openStorage = {};
        // "Choose": the applications page, the panel left open.
        std::function<void()> chooseApp = {};
    };

    DisksSection(DiskService& service, Ways ways, QWidget* parent = nullptr);

    QList<DiskVolumeCard*> volumeCards() const { return m_cards; }
    // Only while there is no volume.
    QWidget* emptyCard() const { return m_empty; }
    QLabel* reclaimLine() const { return m_reclaimLine; }
    QAbstractButton* lookButton() const { return m_look; }
    QAbstractButton* chooseButton() const { return m_choose; }
    // Hidden while no eject has failed.
    QWidget* errorCard() const { return m_errorCard; }
    QLabel* errorLabel() const { return m_error; }

private:
    QWidget* makeWayCard(const QString& symbol, const QString& title, QLabel* line, QAbstractButton* button);
    void showDisks();
    void showReclaimable();
    void showError();

    DiskService& m_service;
    Ways m_ways;
    QVBoxLayout* m_volumes;
    QList<DiskVolumeCard*> m_cards;
    QWidget* m_empty = nullptr;
    QLabel* m_reclaimLine = nullptr;
    QAbstractButton* m_look = nullptr;
    QAbstractButton* m_choose = nullptr;
    QWidget* m_errorCard = nullptr;
    QLabel* m_error = nullptr;
};

} // namespace Features::Disks
