#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QMessageBox;
class QPushButton;

namespace Features::Storage {

struct CleanupConfirmation;
class CleanupReviewSheet;
class CleanupStage;

// The thin bar along a staging page's bottom: how much is staged, how many
// items the last move could not handle, and the way to review and confirm.
// Hidden while the stage holds neither items nor failures.
class CleanupStageBar : public QWidget {
    Q_OBJECT
public:
    // Asked before the move, with the texts to show; true goes ahead.
    using Confirm = std::function<bool(const CleanupConfirmation&, QWidget* parent)>;

    explicit CleanupStageBar(CleanupStage& stage, QWidget* parent = nullptr);
    CleanupStageBar(CleanupStage& stage, Confirm confirm, QWidget* parent = nullptr);

    QLabel* summary() const { return m_summary; }
    QLabel* failures() const { return m_failures; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* reviewButton() const { return m_review; }
    // The open review sheet, if any.
    CleanupReviewSheet* sheet() const { return m_sheet; }
    void review();

    // Shows the alert below and waits for the answer; true means move.
    static bool askBeforeMoving(const CleanupConfirmation& confirmation, QWidget* parent);
    // The alert asked before the move: "Cancel", or the destructive
    // "Move to Trash", which is the button returned in `move`.
    static QMessageBox* confirmationAlert(const CleanupConfirmation& confirmation, QWidget* parent, QPushButton** move);

private:
    void refresh();

    CleanupStage& m_stage;
    Confirm m_confirm;
    QLabel* m_summary = nullptr;
    QLabel* m_failures = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_review = nullptr;
    CleanupReviewSheet* m_sheet = nullptr;
};

} // namespace Features::Storage
