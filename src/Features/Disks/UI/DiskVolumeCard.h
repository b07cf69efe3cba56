#pragma once

#include "Features/Disks/Disk.h"

#include "UI/Panel/PanelCard.h"

#include <functional>

class QAbstractButton;
class QLabel;
class QWidget;

namespace UI {
class UsageBar;
}

namespace Features::Disks {

class DiskHealthBadge;

// One volume in the Disks section: its kind and format, the drive's
// temperature and health, a bar of how full it is with used and total, the
// read and write rates, and Eject where the volume can be ejected. Shown
// again in place as readings arrive.
class DiskVolumeCard : public UI::PanelCard {
public:
    DiskVolumeCard(const Disk& disk, std::function<void(const Disk&)> eject, QWidget* parent = nullptr);

    void display(const Disk& disk);
    const Disk& disk() const { return m_disk; }

    QLabel* kindLabel() const { return m_kind; }
    QLabel* temperatureLabel() const { return m_temperature; }
    DiskHealthBadge* badge() const { return m_badge; }
    QLabel* storageLabel() const { return m_storage; }
    QLabel* readLabel() const { return m_read; }
    UI::UsageBar* bar() const { return m_bar; }
    // None while the volume cannot be ejected.
    QAbstractButton* ejectButton() const;

private:
    QWidget* makeHeader();
    QWidget* makeThroughput();
    QWidget* rateColumn(const QString& symbol, const QColor& colour, QLabel*& rate, const QString& caption);

    Disk m_disk;
    std::function<void(const Disk&)> m_eject;
    QLabel* m_symbol = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_kind = nullptr;
    QLabel* m_temperature = nullptr;
    DiskHealthBadge* m_badge = nullptr;
    UI::UsageBar* m_bar = nullptr;
    QLabel* m_storage = nullptr;
    QLabel* m_read = nullptr;
    QLabel* m_write = nullptr;
    QWidget* m_ejectRow = nullptr;
    QAbstractButton* m_ejectButton = nullptr;
    std::optional<bool> m_shownInternal;
};

} // namespace Features::Disks
