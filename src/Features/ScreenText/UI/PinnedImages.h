#pragma once

#include "Features/ScreenText/UI/PinnedImageWindow.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace Platform {
class OwnWindows;
}

namespace Features::ScreenText {

// The open pins, oldest first, at most 20: a twenty-first closes the oldest.
// Pins are not kept: they end with the application. GUI thread.
class PinnedImages : public QObject {
    Q_OBJECT

public:
    PinnedImages(Platform::OwnWindows& windows, PinnedImageWindow::Actions actions, QObject* parent = nullptr);
    ~PinnedImages() override;

    // Nothing opens for a file that does not read as an image.
    PinnedImageWindow* pin(const QString& path);
    void close(PinnedImageWindow& pin);
    void closeAll();

    const QList<PinnedImageWindow*>& pins() const { return m_pins; }
    QSet<QString> pinnedPaths() const;


private:
    Platform::OwnWindows& m_windows;
    PinnedImageWindow::Actions m_actions;
    QList<PinnedImageWindow*> m_pins;
};

} // namespace Features::ScreenText
