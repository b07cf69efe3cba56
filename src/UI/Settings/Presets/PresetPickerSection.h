#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace Shell {
class PresetModel;
}

namespace UI {

// "Start from a preset": the setup presets, each with a Review button that
// builds the plan now and shows it in a sheet; Apply there writes that
// snapshot, Cancel or Escape leave everything as it is.
class PresetPickerSection : public QWidget {
    Q_OBJECT
public:
    explicit PresetPickerSection(Shell::PresetModel& model, QWidget* parent = nullptr);

    // The sheet under review, if any.
    QDialog* pendingSheet() const { return m_sheet; }
    QPushButton* reviewButton(const QString& presetId) const;

private:
    void review(int index);

    Shell::PresetModel& m_model;
    QPointer<QDialog> m_sheet;
};

} // namespace UI
