#include "Features/QuickActions/UI/QuickActionsCard.h"

#include "Core/Colour/PickedColor.h"
#include "Features/QuickActions/QuickActionService.h"
#include "Shell/Services/ColourPicking.h"
#include "Shell/Services/TrashEmptying.h"
#include "UI/Kit/Symbols.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/PanelSpinner.h"
#include "UI/Panel/PanelStyle.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::QuickActions {

namespace quickActionsCard {

// One tile: symbol, title and an optional requirement line on a rounded
// plate, white while on; the whole plate takes clicks.
class Tile : public QAbstractButton {
public:
    Tile(const QString& symbol, const QString& title)
        : m_symbol(symbol)
        , m_title(title)
    {
        setObjectName(QStringLiteral("quickActionTile"));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumWidth(10);
    }

    void showState(bool isOn, const std::optional<QString>& requirement)
    {
        if (isOn == m_on && requirement == m_requirement)
            return;
        const bool lines = requirement.has_value() != m_requirement.has_value();
        m_on = isOn;
        m_requirement = requirement;
        if (lines)
            updateGeometry();
        update();
    }
    void setSwatch(const std::optional<QColor>& swatch)
    {
        if (swatch != m_swatch) {
            m_swatch = swatch;
            update();
        }
    }
    bool isOn() const { return m_on; }
    const std::optional<QString>& requirement() const { return m_requirement; }
    const QString& title() const { return m_title; }
    const std::optional<QColor>& swatch() const { return m_swatch; }
    std::function<void(QMenu&)> contextMenu;

    QSize sizeHint() const override
    {
        // Room for a requirement's two lines, so the reason is read whole.
        const int lines = 15 + (m_requirement ? 2 * QFontMetrics(noteFont()).height() + 1 : 0);
        return {120, std::max(26, lines) + 12};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The active colours, disabled or not: the plate and the reason keep
        // their contrast; the opacity below dims what cannot be pressed.
        QPalette active = palette();
        active.setCurrentColorGroup(QPalette::Active);
        const UI::PanelColours colours = UI::PanelColours::from(active);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_on ? QColor(255, 255, 255, int(255 * 0.92)) : UI::PanelColours::withOpacity(colours.primary, 0.08));
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        // A tile that cannot act dims its symbol and title, never its reason.
        if (!isEnabled())
            painter.setOpacity(0.5);
        const QColor symbolColour = m_on ? QColor(Qt::black) : colours.secondary;
        const QPixmap symbol = UI::Symbols::tinted(m_symbol, symbolColour, 12, devicePixelRatioF());
        painter.drawPixmap(QRectF(10 + 2, (height() - 12) / 2.0, 12, 12), symbol, QRectF(QPointF(), QSizeF(symbol.size())));
        QFont titleFont = font();
        titleFont.setPixelSize(11);
        titleFont.setWeight(QFont::Medium);
        const int textLeft = 10 + 16 + 8;
        const int textWidth = width() - textLeft - 10 - (m_swatch ? 24 : 0);
        const int titleHeight = QFontMetrics(titleFont).height();
        const QFont note = noteFont();
        const QStringList noteLines = m_requirement ? lines(*m_requirement, note, textWidth) : QStringList();
        const int lineHeight = QFontMetrics(note).height();
        const int noteHeight = noteLines.isEmpty() ? 0 : int(noteLines.size()) * lineHeight + 1;
        int y = (height() - titleHeight - noteHeight) / 2;
        painter.setFont(titleFont);
        painter.setPen(m_on ? QColor(Qt::black) : colours.primary);
        painter.drawText(QRect(textLeft, y, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetrics(titleFont).elidedText(m_title, Qt::ElideRight, textWidth));
        if (!noteLines.isEmpty()) {
            painter.setOpacity(1);
            painter.setFont(note);
            painter.setPen(noteColour(colours));
            int lineTop = y + titleHeight + 1;
            for (const QString& line : noteLines) {
                painter.drawText(QRect(textLeft, lineTop, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
                lineTop += lineHeight;
            }
            if (!isEnabled())
                painter.setOpacity(0.5);
        }
        if (m_swatch) {
            painter.setOpacity(1);
            const QRectF circle(width() - 10 - 14, (height() - 14) / 2.0, 14, 14);
            painter.setPen(Qt::NoPen);
            painter.setBrush(*m_swatch);
            painter.drawEllipse(circle);
            painter.setPen(QPen(UI::PanelColours::withOpacity(colours.primary, 0.35), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!contextMenu)
            return;
        QMenu menu(this);
        contextMenu(menu);
        menu.exec(event->globalPos());
    }

private:
    QFont noteFont() const
    {
        QFont note = font();
        note.setPixelSize(10);
        return note;
    }
    // Dark enough on the plate for small text (4.5:1), on a light panel or
    // a dark one.
    static QColor noteColour(const UI::PanelColours& colours) { return UI::PanelColours::withOpacity(colours.primary, 0.72); }
    // The text broken at words into at most two lines; only what still does
    // not fit is cut, and the tooltip and the accessible description have it whole.
    static QStringList lines(const QString& text, const QFont& font, int width)
    {
        const QFontMetrics metrics(font);
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        QString first;
        qsizetype taken = 0;
        for (; taken < words.size(); ++taken) {
            const QString longer = first.isEmpty() ? words[taken] : first + u' ' + words[taken];
            if (!first.isEmpty() && metrics.horizontalAdvance(longer) > width)
                break;
            first = longer;
        }
        QStringList result{metrics.elidedText(first, Qt::ElideRight, width)};
        if (taken < words.size())
            result.append(metrics.elidedText(words.mid(taken).join(u' '), Qt::ElideRight, width));
        return result;
    }

    QString m_symbol;
    QString m_title;
    bool m_on = false;
    std::optional<QString> m_requirement;
    std::optional<QColor> m_swatch;
};

QString formatName(Core::PickedColor::Format format)
{
    switch (format) {
    case Core::PickedColor::Format::hex: return QStringLiteral("Hex");
    case Core::PickedColor::Format::rgb: return QStringLiteral("RGB");
    case Core::PickedColor::Format::hsl: return QStringLiteral("HSL");
    case Core::PickedColor::Format::swiftUI: return QStringLiteral("SwiftUI");
    }
    return {};
}

QColor swatchOf(const Core::PickedColor& colour)
{
    return QColor::fromRgbF(float(std::clamp(colour.red, 0.0, 1.0)), float(std::clamp(colour.green, 0.0, 1.0)),
                            float(std::clamp(colour.blue, 0.0, 1.0)), float(std::clamp(colour.alpha, 0.0, 1.0)));
}

// The alert before an action that restarts the file manager.
bool confirmFileManagerRestart(QuickAction action, bool isOn)
{
    QMessageBox alert(QMessageBox::Warning, QuickActions::title(action),
                      QuickActions::title(action) + QStringLiteral(": the file manager restarts and its windows close."),
                      QMessageBox::NoButton);
    alert.setInformativeText(QStringLiteral("The file manager comes back on its own in a moment."));
    QPushButton* go = alert.addButton(QuickActions::commandTitle(action, isOn), QMessageBox::AcceptRole);
    alert.addButton(QMessageBox::Cancel);
    alert.activateWindow();
    alert.exec();
    return alert.clickedButton() == go;
}

} // namespace quickActionsCard

using namespace quickActionsCard;

QuickActionsCard::QuickActionsCard(QuickActionService& service, Shell::ColourPicking& colours,
                                   Shell::TrashEmptying& trash, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_colours(colours)
    , m_trash(trash)
{
    setObjectName(QStringLiteral("quickActionsCard"));
    confirmRestart = [this](QuickAction action) {
        return confirmFileManagerRestart(action, m_service.states().value(action, false));
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(4, 0, 4, 0);
    header->addWidget(new UI::PanelSectionTitle(QStringLiteral("Quick actions")), 1);
    m_spinner = new UI::PanelSpinner;
    header->addWidget(m_spinner);
    column->addLayout(header);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    int index = 0;
    const auto place = [&](Tile* tile) {
        grid->addWidget(tile, index / 2, index % 2);
        ++index;
    };
    for (QuickAction action : QuickActions::shown()) {
        auto* tile = new Tile(QuickActions::symbol(action), QuickActions::title(action));
        connect(tile, &QAbstractButton::clicked, this, [this, action] { click(action); });
        m_actionTiles.insert(action, tile);
        place(tile);
    }
    m_colourTile = new Tile(QStringLiteral("eyedropper"), QStringLiteral("Pick a colour"));
    m_colourTile->setAccessibleName(QStringLiteral("Pick a colour from the screen"));
    m_colourTile->contextMenu = [this](QMenu& menu) { fillColourMenu(menu); };
    connect(m_colourTile, &QAbstractButton::clicked, this, [this] { m_colours.pick(); });
    place(m_colourTile);
    m_trashTile = new Tile(QStringLiteral("trash"), QStringLiteral("Empty Trash…"));
    m_trashTile->setToolTip(QStringLiteral("Asks first, saying how many items and how much. Cannot be undone"));
    m_trashTile->setAccessibleName(QStringLiteral("Empty the Trash"));
    m_trashTile->setAccessibleDescription(QStringLiteral("Asks first. Cannot be undone"));
    connect(m_trashTile, &QAbstractButton::clicked, this, [this] { m_trash.begin(); });
    place(m_trashTile);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);

    m_failure = new QWidget;
    m_failure->setObjectName(QStringLiteral("quickActionFailure"));
    auto* failure = new QHBoxLayout(m_failure);
    failure->setContentsMargins(4, 0, 4, 0);
    failure->setSpacing(6);
    failure->addWidget(UI::PanelStyle::symbol(QStringLiteral("exclamationmark.circle"), UI::PanelStyle::orange(), 10), 0,
                       Qt::AlignTop);
    m_failureText = UI::PanelStyle::label(QString(), 10, UI::PanelStyle::orange());
    m_failureText->setWordWrap(true);
    failure->addWidget(m_failureText, 1);
    column->addWidget(m_failure);

    connect(&service, &QuickActionService::changed, this, &QuickActionsCard::showState);
    colours.watch(this, [this] { showState(); });
    trash.watch(this, [this] { showState(); });
    showState();
}

QList<QAbstractButton*> QuickActionsCard::tiles() const
{
    QList<QAbstractButton*> all;
    for (QuickAction action : QuickActions::shown())
        all.append(m_actionTiles.value(action));
    all << m_colourTile << m_trashTile;
    return all;
}

void QuickActionsCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        m_service.refresh();
}

void QuickActionsCard::click(QuickAction action)
{
    if (m_service.restartsFileManager(action) && confirmRestart && !confirmRestart(action))
        return;
    m_service.perform(action);
}

void QuickActionsCard::fillColourMenu(QMenu& menu)
{
    QMenu* copyAs = menu.addMenu(QStringLiteral("Copy As"));
    auto* formats = new QActionGroup(copyAs);
    for (Core::PickedColor::Format format : {Core::PickedColor::Format::hex, Core::PickedColor::Format::rgb,
                                             Core::PickedColor::Format::hsl, Core::PickedColor::Format::swiftUI}) {
        QAction* item = copyAs->addAction(formatName(format));
        item->setCheckable(true);
        item->setChecked(m_colours.format() == format);
        formats->addAction(item);
        connect(item, &QAction::triggered, this, [this, format] { m_colours.setFormat(format); });
    }
    if (m_colours.recent().isEmpty())
        return;
    menu.addSeparator();
    for (const Core::PickedColor& colour : m_colours.recent()) {
        QAction* item = menu.addAction(QStringLiteral("Copy ") + colour.formatted(m_colours.format()));
        connect(item, &QAction::triggered, this, [this, colour] { m_colours.copy(colour); });
    }
}

void QuickActionsCard::showState()
{
    for (QuickAction action : QuickActions::shown()) {
        Tile* tile = m_actionTiles.value(action);
        const bool isOn = QuickActions::isSwitch(action) && m_service.states().value(action, false);
        const std::optional<QString> requirement = m_service.displayedRequirement(action);
        tile->showState(isOn, requirement);
        tile->setEnabled(!requirement);
        tile->setToolTip(requirement.value_or(QuickActions::summary(action)));
        tile->setAccessibleName(QuickActions::commandTitle(action, m_service.states().value(action, false)));
        tile->setAccessibleDescription(requirement.value_or(QuickActions::summary(action)));
    }
    const std::optional<Core::PickedColor>& onClipboard = m_colours.onClipboard();
    m_colourTile->showState(m_colours.isPicking(), std::nullopt);
    m_colourTile->setEnabled(!m_colours.isPicking());
    m_colourTile->setSwatch(onClipboard ? std::optional(swatchOf(*onClipboard)) : std::nullopt);
    const QString clipboardText =
        onClipboard ? QStringLiteral("On the clipboard: ") + onClipboard->formatted(m_colours.format()) : QString();
    m_colourTile->setToolTip((onClipboard ? clipboardText + QStringLiteral(". ") : QString())
                             + QStringLiteral("Copies the colour under the loupe as ") + formatName(m_colours.format()));
    m_colourTile->setAccessibleDescription(clipboardText);
    m_trashTile->setEnabled(!m_trash.isBusy());
    m_spinner->setVisible(m_service.isBusy());
    m_failureText->setText(m_service.lastError().value_or(QString()));
    m_failure->setVisible(m_service.lastError().has_value());
}

} // namespace Features::QuickActions
