#include "Features/ScreenText/UI/CaptureActionsPanel.h"

#include "Features/ScreenText/CaptureImage.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace Features::ScreenText {

namespace {

// The thumbnail: dragging it carries the capture file.
class CaptureActionsThumbnail : public QLabel {
public:
    using QLabel::QLabel;
    QString path;

protected:
    void mousePressEvent(QMouseEvent* event) override { m_pressedAt = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || path.isEmpty()
            || (event->position().toPoint() - m_pressedAt).manhattanLength() < 4)
            return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(path)});
        drag->setMimeData(data);
        if (!pixmap().isNull())
            drag->setPixmap(pixmap().scaled(96, 96, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        drag->exec(Qt::CopyAction);
    }

private:
    QPoint m_pressedAt;
};

} // namespace

CaptureActionsPanel::CaptureActionsPanel(Platform::OwnWindows& windows,
                                         std::function<void(const QString&, CaptureFollowUp)> chosen,
                                         std::function<void(QMenu&)> fillMenu, bool canPin, bool canAnnotate,
                                         UI::WindowRoom room, QWidget* parent)
    : UI::NonActivatingPanel(windows, parent)
    , m_choose(std::move(chosen))
    , m_fillMenu(std::move(fillMenu))
    , m_room(std::move(room))
{
    setObjectName(QStringLiteral("captureActionsPanel"));
    setFixedSize(cardWidth, cardHeight);
    m_dismissTimer.setSingleShot(true);
    m_dismissTimer.setInterval(dismissMilliseconds);
    connect(&m_dismissTimer, &QTimer::timeout, this, &CaptureActionsPanel::dismissUnlessPointedAt);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);

    auto* top = new QGridLayout;
    auto* thumbnail = new CaptureActionsThumbnail(this);
    thumbnail->setAlignment(Qt::AlignCenter);
    thumbnail->setToolTip(QStringLiteral("Drag it where it is wanted"));
    thumbnail->setMinimumHeight(40);
    thumbnail->setMaximumHeight(130);
    m_thumbnail = thumbnail;
    auto* close = new QToolButton(this);
    close->setIcon(UI::Symbols::icon(QStringLiteral("xmark.circle.fill")));
    close->setAutoRaise(true);
    close->setAccessibleName(QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Close"));
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, [this] { choose(std::nullopt); });
    top->addWidget(thumbnail, 0, 0);
    top->addWidget(close, 0, 0, Qt::AlignTop | Qt::AlignRight);
    layout->addLayout(top, 1);

    const struct {
        CaptureFollowUp followUp;
        const char* title;
        const char* symbol;
    } rows[2][3] = {
        {{CaptureFollowUp::copy, "Copy", "doc.on.doc"},
         {CaptureFollowUp::save, "Save", "square.and.arrow.down"},
         {CaptureFollowUp::pin, "Pin", "pin"}},
        {{CaptureFollowUp::annotate, "Annotate", "pencil.tip.crop.circle"},
         {CaptureFollowUp::text, "Text", "text.viewfinder"},
         {CaptureFollowUp::code, "QR", "qrcode.viewfinder"}},
    };
    const QFont small = UI::TextStyle::font(font(), 11, QFont::Medium);
    for (const auto& row : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(6);
        for (const auto& entry : row) {
            auto* button = new QPushButton(UI::Symbols::icon(QString::fromLatin1(entry.symbol)),
                                           QString::fromLatin1(entry.title), this);
            button->setFont(small);
            button->setFocusPolicy(Qt::NoFocus);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // Pinning and annotating come with their own windows; until then
            // their buttons stay, greyed.
            button->setEnabled((entry.followUp != CaptureFollowUp::pin || canPin)
                               && (entry.followUp != CaptureFollowUp::annotate || canAnnotate));
            const CaptureFollowUp followUp = entry.followUp;
            connect(button, &QPushButton::clicked, this, [this, followUp] { choose(followUp); });
            m_buttons.append({followUp, button});
            line->addWidget(button);
        }
        layout->addLayout(line);
    }
}

QRect CaptureActionsPanel::frameIn(const QRect& room)
{
    return QRect(room.right() + 1 - cardWidth - inset, room.bottom() + 1 - cardHeight - inset, cardWidth, cardHeight);
}

bool CaptureActionsPanel::hasThumbnail() const
{
    return !m_thumbnail->pixmap().isNull();
}

QPushButton* CaptureActionsPanel::button(CaptureFollowUp followUp) const
{
    for (const auto& [each, button] : m_buttons)
        if (each == followUp)
            return button;
    return nullptr;
}

void CaptureActionsPanel::showCapture(const QString& path)
{
    m_current = path;
    static_cast<CaptureActionsThumbnail*>(m_thumbnail)->path = path;
    const std::optional<QImage> image = CaptureImage::read(path);
    if (image) {
        const qreal ratio = devicePixelRatioF();
        QPixmap picture = QPixmap::fromImage(image->scaled(QSize(cardWidth - 24, 130) * ratio, Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
        picture.setDevicePixelRatio(ratio);
        m_thumbnail->setPixmap(picture);
    } else {
        m_thumbnail->clear();
    }
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(frameIn(m_room.roomOn(*screen)));
    show();
    raise();
    m_dismissTimer.start();
}

void CaptureActionsPanel::dismiss()
{
    m_dismissTimer.stop();
    hide();
    m_current.reset();
}

void CaptureActionsPanel::dismissUnlessPointedAt()
{
    // The server says where the pointer is: its entering may still be queued
    // (it came just as the wait ended, or the thread was busy), and a click
    // that follows must find the card there.
    if (isVisible() && geometry().contains(QCursor::pos())) {
        m_dismissTimer.start();
        return;
    }
    dismiss();
}

void CaptureActionsPanel::choose(std::optional<CaptureFollowUp> followUp)
{
    const std::optional<QString> capture = m_current;
    dismiss();
    if (followUp && capture && m_choose)
        m_choose(*capture, *followUp);
}

void CaptureActionsPanel::enterEvent(QEnterEvent* event)
{
    m_dismissTimer.stop();
    UI::NonActivatingPanel::enterEvent(event);
}

void CaptureActionsPanel::leaveEvent(QEvent* event)
{
    if (m_current)
        m_dismissTimer.start();
    UI::NonActivatingPanel::leaveEvent(event);
}

void CaptureActionsPanel::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_fillMenu)
        return;
    QMenu menu(this);
    m_fillMenu(menu);
    menu.exec(event->globalPos());
}

} // namespace Features::ScreenText
