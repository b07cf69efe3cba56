#include "Features/Compress/UI/CompressionRow.h"

#include "Features/Compress/Page/CompressionRowTexts.h"
#include "UI/Kit/DiskBadge.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Compress {

namespace {

constexpr int previewWidth = 48;
constexpr int previewHeight = 36;

QColor rowOrange()
{
    return QColor(255, 149, 0);
}

} // namespace

CompressionRow::CompressionRow(const CompressionJob& job, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_job(job)
    , m_actions(std::move(actions))
    , m_preview(new QLabel(this))
    , m_duration(new QLabel(m_preview))
    , m_name(new UI::ElidedLabel(QFileInfo(job.path).fileName(), this))
    , m_status(UI::TextStyle::label(QString(), 11, this, UI::TextStyle::Tone::secondary))
    , m_progress(new QProgressBar(this))
    , m_trailing(new QWidget(this))
    , m_mark(new QLabel(m_trailing))
    , m_spinner(new QProgressBar(m_trailing))
    , m_remove(new QToolButton(m_trailing))
{
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(10);
    m_preview->setFixedSize(previewWidth, previewHeight);
    m_preview->setAlignment(Qt::AlignCenter);
    row->addWidget(m_preview);
    UI::TextStyle::setPixelSize(m_duration, 9, QFont::DemiBold);
    m_duration->setStyleSheet(QStringLiteral("color: white; background: rgba(0,0,0,153); border-radius: 3px; padding: 0 3px;"));
    m_duration->hide();
    auto* text = new QVBoxLayout;
    text->setSpacing(3);
    UI::TextStyle::setPixelSize(m_name, 13);
    text->addWidget(m_name);
    m_status->setWordWrap(true);
    text->addWidget(m_status);
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(200);
    m_progress->setFixedHeight(6);
    text->addWidget(m_progress);
    row->addLayout(text, 1);
    row->addSpacing(8);
    auto* trailing = new QHBoxLayout(m_trailing);
    trailing->setContentsMargins(0, 0, 0, 0);
    trailing->setSpacing(6);
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(16, 6);
    trailing->addWidget(m_spinner);
    trailing->addWidget(m_mark);
    m_remove->setAutoRaise(true);
    m_remove->setIcon(UI::Symbols::icon(QStringLiteral("xmark.circle.fill")));
    m_remove->setToolTip(QStringLiteral("Remove from list"));
    m_remove->setAccessibleName(QStringLiteral("Remove from list"));
    connect(m_remove, &QToolButton::clicked, this, [this] {
        if (m_actions.remove)
            m_actions.remove();
    });
    trailing->addWidget(m_remove);
    row->addWidget(m_trailing);
    showPreview();
    showState();
}

void CompressionRow::setJob(const CompressionJob& job)
{
    if (job == m_job)
        return;
    const bool durationChanged = job.duration != m_job.duration;
    m_job = job;
    if (durationChanged)
        showPreview();
    showState();
}

void CompressionRow::setThumbnail(const QImage& image)
{
    m_thumbnail = image;
    showPreview();
}

void CompressionRow::showPreview()
{
    if (m_thumbnail.isNull()) {
        const QString symbol = m_job.kind == MediaKind::video ? QStringLiteral("film") : QStringLiteral("photo");
        m_preview->setPixmap(UI::Symbols::tinted(symbol, UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary),
                                                 20, devicePixelRatioF()));
    } else {
        const qreal ratio = devicePixelRatioF();
        QPixmap filled(QSize(previewWidth, previewHeight) * ratio);
        filled.setDevicePixelRatio(ratio);
        filled.fill(Qt::transparent);
        QPainter painter(&filled);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0, 0, previewWidth, previewHeight), 5, 5);
        painter.setClipPath(clip);
        const QSize scaled = m_thumbnail.size().scaled(previewWidth, previewHeight, Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRect(QPoint((previewWidth - scaled.width()) / 2, (previewHeight - scaled.height()) / 2), scaled),
                          m_thumbnail);
        m_preview->setPixmap(filled);
    }
    if (m_job.duration) {
        m_duration->setText(CompressionRowTexts::duration(*m_job.duration));
        m_duration->adjustSize();
        m_duration->move(previewWidth - m_duration->width() - 2, previewHeight - m_duration->height() - 2);
        m_duration->show();
    } else {
        m_duration->hide();
    }
}

void CompressionRow::showState()
{
    using State = CompressionJob::State;
    const State state = m_job.state;
    const bool videoWorking = state == State::working && m_job.kind == MediaKind::video;
    m_progress->setVisible(videoWorking);
    m_progress->setValue(static_cast<int>(std::clamp(m_job.progress, 0.0, 1.0) * 1000));
    m_status->setVisible(!videoWorking);
    QPalette statusPalette = palette();
    statusPalette.setColor(QPalette::WindowText, state == State::failed
                                                     ? rowOrange()
                                                     : UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary));
    m_status->setPalette(statusPalette);
    switch (state) {
    case State::working: m_status->setText(QStringLiteral("Compressing…")); break;
    case State::done: m_status->setText(CompressionRowTexts::doneLine(m_job)); break;
    case State::failed: m_status->setText(m_job.message); break;
    case State::waiting: m_status->setText(CompressionRowTexts::originalSize(m_job)); break;
    case State::keptAsIs: m_status->setText(CompressionRowTexts::keptLine(m_job)); break;
    }
    m_spinner->setVisible(state == State::working);
    delete m_badge;
    m_badge = nullptr;
    if (state == State::done) {
        if (const std::optional<int> percent = CompressionRowTexts::savedPercent(m_job))
            m_badge = new UI::DiskBadge(QString::number(*percent) + QStringLiteral("% smaller"), QColor(0, 122, 255),
                                        m_trailing);
    } else if (state == State::keptAsIs) {
        m_badge = new UI::DiskBadge(QStringLiteral("Kept as is"),
                                    UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary), m_trailing);
    }
    if (m_badge)
        static_cast<QHBoxLayout*>(m_trailing->layout())->insertWidget(0, m_badge);
    const int mark = 16;
    if (state == State::done)
        m_mark->setPixmap(UI::Symbols::tinted(QStringLiteral("checkmark.circle.fill"), QColor(52, 199, 89), mark,
                                              devicePixelRatioF()));
    else if (state == State::failed)
        m_mark->setPixmap(UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle.fill"), rowOrange(), mark,
                                              devicePixelRatioF()));
    m_mark->setVisible(state == State::done || state == State::failed);
    m_remove->setVisible(removeOffered());
}

QString CompressionRow::statusText() const
{
    return m_status->isVisible() || m_job.state != CompressionJob::State::working ? m_status->text() : QString();
}

QString CompressionRow::badgeText() const
{
    return m_badge ? m_badge->text() : QString();
}

bool CompressionRow::removeOffered() const
{
    return m_hovering && m_job.state == CompressionJob::State::waiting;
}

void CompressionRow::enterEvent(QEnterEvent* event)
{
    m_hovering = true;
    showState();
    update();
    QWidget::enterEvent(event);
}

void CompressionRow::leaveEvent(QEvent* event)
{
    m_hovering = false;
    showState();
    update();
    QWidget::leaveEvent(event);
}

void CompressionRow::paintEvent(QPaintEvent*)
{
    if (!m_hovering)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette().color(QPalette::WindowText);
    fill.setAlphaF(0.04);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
}

void CompressionRow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    if (m_job.state == CompressionJob::State::done) {
        menu.addAction(QStringLiteral("Show Copy in the file manager"), this, [this] {
            m_actions.reveal(m_job.output);
        });
    }
    menu.addAction(QStringLiteral("Show Original in the file manager"), this, [this] {
        m_actions.reveal(m_job.path);
    });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Remove from List"), this, [this] {
        if (m_actions.remove)
            m_actions.remove();
    });
    menu.exec(event->globalPos());
}

} // namespace Features::Compress
