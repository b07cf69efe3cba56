#pragma once

#include <QImage>
#include <QPoint>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QMenu;
class QToolButton;

namespace Platform {
class OwnWindows;
}

namespace Features::ScreenText {

// One pin: a capture floating above other windows on every desktop, never
// taking the focus. It moves with the pointer while dragged, keeps its
// proportions when resized, shows a close button while the pointer is on it
// and offers its actions on a right click. GUI thread.
class PinnedImageWindow : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void(const QString& path)> copy;
        std::function<void(const QString& path)> copyText;
        std::function<void(const QString& path)> annotate;
        std::function<void(const QString& path)> save;
        std::function<void(PinnedImageWindow& pin)> close;
        std::function<void()> closeAll;
    };

    PinnedImageWindow(QString path, QImage image, Actions actions, Platform::OwnWindows& windows);

    const QString& path() const { return m_path; }
    // The proportions kept while resizing: the pin's first size.
    void setAspect(const QSizeF& aspect);
    QSizeF aspect() const { return m_aspect; }
    qreal pictureOpacity() const { return m_opacity; }
    void setPictureOpacity(qreal opacity);
    bool isHovering() const { return m_hovering; }
    QToolButton* closeButton() const { return m_closeButton; }
    // The right-click menu, made anew each time.
    QMenu* makeMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setHovering(bool hovering);
    void tellWindowManager();
    void setAspectHints();

    QString m_path;
    QImage m_image;
    Actions m_actions;
    Platform::OwnWindows& m_windows;
    QSizeF m_aspect;
    qreal m_opacity = 1.0;
    bool m_hovering = false;
    std::optional<QPoint> m_lastPointer;
    QToolButton* m_closeButton = nullptr;
    bool m_hintsSet = false;
};

} // namespace Features::ScreenText
