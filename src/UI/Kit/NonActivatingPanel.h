#pragma once

#include <QRegion>
#include <QWidget>

namespace Platform {
class OwnWindows;
}

namespace UI {

// The one floating panel that never takes focus nor activates the
// application, kept above other windows and out of the window manager's
// hands: the app switcher, and any panel that shows while the person types
// elsewhere. A first click on it acts at once. Its finish is glass: a
// translucent rounded fill where a compositing manager runs, else an opaque
// fill with the window cut to its rounded corners. GUI thread.
class NonActivatingPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal glassRadius = 26;

    explicit NonActivatingPanel(Platform::OwnWindows& windows, QWidget* parent = nullptr);
    // The same where `seeThroughShows` says whether the desktop shows
    // through windows.
    NonActivatingPanel(Platform::OwnWindows& windows, bool seeThroughShows, QWidget* parent = nullptr);

    bool isSeeThrough() const { return testAttribute(Qt::WA_TranslucentBackground); }
    // The rounding of the glass and of the cut; `glassRadius` unless set.
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const { return m_cornerRadius; }
    // The shape the window is cut to at its size now; empty while see-through.
    QRegion cornerShape() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void cutToCorners();

    qreal m_cornerRadius = glassRadius;
};

} // namespace UI
