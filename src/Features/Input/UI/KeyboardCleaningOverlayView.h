#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace Core {
class Defaults;
}

namespace Features::Input {

class KeyboardCleaningService;

// One screen's cover while the keyboard is locked: a dark backdrop and, in
// its middle, the card with the counters, the unlock button and the ways out.
class KeyboardCleaningOverlayView : public QWidget {
    Q_OBJECT
public:
    KeyboardCleaningOverlayView(KeyboardCleaningService& service, Core::Defaults& defaults,
                                std::function<void()> onUnlock, QWidget* parent = nullptr);

    QString keysText() const;
    QString timeText() const;
    QString hintText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    KeyboardCleaningService& m_service;
    Core::Defaults& m_defaults;
    QLabel* m_keys = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_hint = nullptr;
};

} // namespace Features::Input
