#pragma once

#include "Features/Storage/UI/CleanupStageBar.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Features::Storage {

class CleanupStage;

// Every staged item with a way to take it off, and the button that moves
// them all to the Trash after the person confirms. Stays open listing what
// could not be moved.
class CleanupReviewSheet : public QDialog {
    Q_OBJECT
public:
    CleanupReviewSheet(CleanupStage& stage, CleanupStageBar::Confirm confirm, QWidget* parent = nullptr);

    QLabel* failureLine() const { return m_failureLine; }
    int rowCount() const;
    // Asks, then moves; closes when nothing stayed staged.
    void confirmMove();

private:
    void refresh();
    QWidget* row(int index);

    CleanupStage& m_stage;
    CleanupStageBar::Confirm m_confirm;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_failureLine = nullptr;
    QPushButton* m_confirmButton = nullptr;
};

} // namespace Features::Storage
