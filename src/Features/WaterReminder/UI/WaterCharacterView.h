#pragma once

#include "Features/WaterReminder/WaterCharacterPose.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

class QMenu;

namespace Features::WaterReminder {

// The figure's view: paints the current pose (rendered once per pose at the
// screen's pixel ratio), a press is a click even though the application is
// not active, a right click asks for the menu. For assistive technologies
// it is a button "Time for water" with the actions "Drank" and "Dismiss".
class WaterCharacterView : public QWidget {
    Q_OBJECT
public:
    explicit WaterCharacterView(QWidget* parent = nullptr);

    void setPose(const WaterCharacterPose& pose);
    const WaterCharacterPose& pose() const { return m_pose; }
    // The frame last rendered; its alpha is what shows.
    const QImage& frame() const { return m_frame; }

    std::function<void()> onClick;
    std::function<void()> onDismiss;
    std::function<QMenu*()> menuProvider;

    static QString accessibleLabel() { return QStringLiteral("Time for water"); }
    static QString accessibleHelp() { return QStringLiteral("A reminder to drink water. Press to say you drank."); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void renderFrame();

    WaterCharacterPose m_pose;
    QImage m_frame;
    // Where the last frame drew in it.
    QRect m_frameDrawn;
};

} // namespace Features::WaterReminder
