#include "UI/Overlays/RenameFieldView.h"

#include "Core/Appearance/Tint.h"
#include "UI/Kit/TextStyle.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace UI {

namespace {

constexpr int renameCornerRadius = 12;
constexpr int renameIconSize = 20;
constexpr int columnInsetX = 16;
constexpr int columnInsetY = 14;

QLabel* headerLabel(const QString& name, QWidget* parent)
{
    QLabel* label = TextStyle::label(QString(), 12, parent, TextStyle::Tone::primary, QFont::DemiBold);
    const int available = RenameFieldView::width - 2 * columnInsetX - renameIconSize - 8;
    label->setText(label->fontMetrics().elidedText(QStringLiteral("Rename “") + name + QStringLiteral("”"),
                                                   Qt::ElideMiddle, available));
    return label;
}

QLabel* iconLabel(const QString& path, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(renameIconSize, renameIconSize);
    const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
    label->setPixmap(icon.pixmap(renameIconSize, renameIconSize));
    return label;
}

} // namespace

RenameFieldView::RenameFieldView(Platform::OwnWindows& windows, const QString& path, int selectedLength,
                                 std::function<void(const QString& typed)> commit, std::function<void()> cancel,
                                 QWidget* parent)
    : KeyablePanel(windows, nullptr, parent)
    , m_selectedLength(selectedLength)
    , m_commit(std::move(commit))
    , m_cancel(std::move(cancel))
{
    setCornerRadius(renameCornerRadius);
    const QString name = QFileInfo(path).fileName();
    setOnCancel(m_cancel);
    setFixedSize(width, height);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(columnInsetX, columnInsetY, columnInsetX, columnInsetY);
    column->setSpacing(8);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(iconLabel(path, this));
    header->addWidget(headerLabel(name, this), 1);
    column->addLayout(header);

    m_field = new QLineEdit(name, this);
    m_field->setObjectName(QStringLiteral("name"));
    TextStyle::setPixelSize(m_field, 13);
    m_field->setFixedWidth(width - 2 * columnInsetX - 32);
    m_field->installEventFilter(this);
    column->addWidget(m_field, 0, Qt::AlignLeft);

    m_message = TextStyle::label(QStringLiteral("Return renames, Escape cancels. Nothing is ever overwritten."), 11,
                                 this, TextStyle::Tone::secondary);
    m_message->setObjectName(QStringLiteral("message"));
    column->addWidget(m_message);
}

void RenameFieldView::selectName()
{
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setSelection(0, m_selectedLength);
}

void RenameFieldView::showRefusal(const QString& text)
{
    m_message->setText(text);
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, Core::Tints::colour(Core::Tint::orange));
    m_message->setPalette(palette);
}

bool RenameFieldView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_commit(m_field->text());
            return true;
        }
    }
    return KeyablePanel::eventFilter(watched, event);
}

// A click in another window takes the focus away: that cancels.
void RenameFieldView::changeEvent(QEvent* event)
{
    KeyablePanel::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        m_wasActive = true;
    else if (m_wasActive && hasLostFocus())
        m_cancel();
}

void RenameFieldView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), renameCornerRadius, renameCornerRadius);
    painter.fillPath(background, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawPath(background);
}

// Dragging the background moves the panel.
void RenameFieldView::mousePressEvent(QMouseEvent* event)
{
    m_dragOffset = event->globalPosition().toPoint() - window()->pos();
}

void RenameFieldView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        window()->move(event->globalPosition().toPoint() - m_dragOffset);
}

} // namespace UI
