#pragma once

#include "Features/Compress/Engine/CompressionJob.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QToolButton;
class QStackedWidget;

namespace UI {
class DiskBadge;
class ElidedLabel;
} // namespace UI

namespace Features::Compress {

// One job of the list: its thumbnail with the video's length, its name, a
// status line and a trailing mark following its state; a waiting job offers
// its removal while hovered.
class CompressionRow : public QWidget {
public:
    struct Actions {
        std::function<void()> remove;
        std::function<void(const QString&)> reveal;
    };

    CompressionRow(const CompressionJob& job, Actions actions, QWidget* parent = nullptr);

    void setJob(const CompressionJob& job);
    void setThumbnail(const QImage& image);
    const CompressionJob& job() const { return m_job; }

    QString statusText() const;
    QString badgeText() const;
    bool removeOffered() const;
    QProgressBar* progressBar() const { return m_progress; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void showState();
    void showPreview();

    CompressionJob m_job;
    Actions m_actions;
    QImage m_thumbnail;
    bool m_hovering = false;
    QLabel* m_preview;
    QLabel* m_duration;
    UI::ElidedLabel* m_name;
    QLabel* m_status;
    QProgressBar* m_progress;
    QWidget* m_trailing;
    QLabel* m_mark;
    UI::DiskBadge* m_badge = nullptr;
    QProgressBar* m_spinner;
    QToolButton* m_remove;
};

} // namespace Features::Compress
