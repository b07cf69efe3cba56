#pragma once

#include "Features/KeepAwake/KeepAwakeCardModel.h"

#include <QTime>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QTimeEdit;

namespace UI {
class PanelButton;
class PanelWarningLine;
}

namespace Features::KeepAwake {

class KeepAwakeService;

// The Battery section's card that keeps the computer awake: whether it is
// on and for how long, six lengths, until switched off, and until a chosen
// time; the service's last failure under the header. Its own state is
// whether the time chooser is open and the time chosen in it.
class KeepAwakeCard : public QWidget {
    Q_OBJECT
public:
    explicit KeepAwakeCard(KeepAwakeService& service, KeepAwakeCardModel model = KeepAwakeCardModel(),
                           QWidget* parent = nullptr);

    bool choosesTime() const { return m_choosesTime; }
    QTime time() const { return m_time; }
    void setTime(QTime time);
    QLabel* subtitle() const { return m_subtitle; }
    QLabel* untilNote() const { return m_untilNote; }
    QAbstractButton* startButton() const;
    QCheckBox* switchBox() const { return m_switch; }

private:
    void showState();
    void toggleChooser();
    void start();

    KeepAwakeService& m_service;
    KeepAwakeCardModel m_model;
    bool m_choosesTime = false;
    QTime m_time;
    QLabel* m_subtitle;
    QCheckBox* m_switch;
    UI::PanelWarningLine* m_error;
    QWidget* m_controls;
    QWidget* m_chooser;
    QTimeEdit* m_timeEdit;
    QLabel* m_untilNote;
    UI::PanelButton* m_start;
};

} // namespace Features::KeepAwake
