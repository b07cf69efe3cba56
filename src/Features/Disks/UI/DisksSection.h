#pragma once

#include <QWidget>

class QVBoxLayout;
class QLabel;

namespace Features::Disks {

class DiskService;

// The panel's Disks section: each volume with its free space, a bar of how
// full it is, the drive's health concern and an eject button where it can be
// ejected, and the last eject's refusal.
class DisksSection : public QWidget {
    Q_OBJECT

public:
    explicit DisksSection(DiskService& service, QWidget* parent = nullptr);

    QLabel* errorLabel() const { return m_error; }

private:
    void rebuild();

    DiskService& m_service;
    QVBoxLayout* m_rows;
    QLabel* m_error;
};

} // namespace Features::Disks
