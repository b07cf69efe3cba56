#include "Features/Displays/UI/DisplaysSection.h"

#include "Features/Displays/DisplayBrightnessService.h"
#include "Features/Displays/DisplayPowerService.h"
#include "Features/Displays/DisplaysSectionModel.h"
#include "Features/Displays/UI/DisplaySpeakerRow.h"
#include "Features/Displays/UI/KeyboardBacklightCard.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Sliders/PanelLevelSlider.h"
#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Displays {

namespace displaysSection {

QString displaySymbol(bool isBuiltIn)
{
    return isBuiltIn ? QStringLiteral("laptopcomputer") : QStringLiteral("display");
}

// The display's symbol on a faint accent tile.
class DisplayTile : public QWidget {
public:
    explicit DisplayTile(bool isBuiltIn)
        : m_symbol(displaySymbol(isBuiltIn))
    {
        setFixedSize(30, 30);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = UI::PanelColours::from(palette()).accent;
        painter.setPen(Qt::NoPen);
        painter.setBrush(UI::PanelColours::withOpacity(accent, 0.15));
        painter.drawRoundedRect(QRectF(rect()), 8, 8);
        const QPixmap symbol = UI::Symbols::tinted(m_symbol, accent, 14, devicePixelRatioF());
        painter.drawPixmap(QRectF(8, 8, 14, 14), symbol, QRectF(QPointF(), QSizeF(symbol.size())));
    }

private:
    QString m_symbol;
};

class DisplayRow : public QWidget {
public:
    DisplayRow(const Display& display, DisplayBrightnessService& brightness, std::function<void(const Display&)> turnOff)
        : m_display(display)
    {
        setObjectName(QStringLiteral("displayRow"));
        setAccessibleName(display.name);
        const UI::PanelColours colours = UI::PanelColours::from(palette());
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        row->addWidget(new DisplayTile(display.isBuiltIn));
        auto* text = new QWidget;
        text->setFixedWidth(124);
        auto* lines = new QVBoxLayout(text);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(1);
        auto* name = new UI::ElidedLabel(display.name);
        QFont font = name->font();
        font.setPixelSize(12);
        font.setWeight(QFont::Medium);
        name->setFont(font);
        lines->addWidget(name);
        auto* levelLine = new QHBoxLayout;
        levelLine->setSpacing(4);
        m_level = UI::PanelStyle::label(QString(), 10, colours.secondary);
        m_level->setObjectName(QStringLiteral("displayLevel"));
        levelLine->addWidget(m_level);
        m_mark = UI::PanelStyle::label(QString(), 10, colours.tertiary);
        m_mark->setObjectName(QStringLiteral("displayMark"));
        levelLine->addWidget(m_mark);
        levelLine->addStretch(1);
        lines->addLayout(levelLine);
        row->addWidget(text);
        m_slider = new UI::PanelLevelSlider(display.name + QStringLiteral(" brightness"));
        m_slider->setObjectName(QStringLiteral("brightnessSlider"));
        connect(m_slider, &UI::PanelLevelSlider::levelEdited, this,
                [this, &brightness](double level) { brightness.setBrightness(level, m_display.id); });
        row->addWidget(m_slider, 1);
        m_power = new QToolButton;
        m_power->setObjectName(QStringLiteral("powerButton"));
        m_power->setAutoRaise(true);
        m_power->setCursor(Qt::PointingHandCursor);
        m_power->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        m_power->setIcon(QIcon(UI::Symbols::tinted(QStringLiteral("power"), colours.secondary, 11, devicePixelRatioF())));
        m_power->setIconSize(QSize(11, 11));
        m_power->setToolTip(QStringLiteral("Turn this display off. Its windows move to the other display."));
        m_power->setAccessibleName(QStringLiteral("Turn ") + display.name + QStringLiteral(" off"));
        connect(m_power, &QToolButton::clicked, this, [this, turnOff = std::move(turnOff)] { turnOff(m_display); });
        row->addWidget(m_power);
    }

    void showDisplay(const Display& display, bool showsPower)
    {
        m_display = display;
        m_level->setText(DisplaysSectionModel::levelText(display));
        const QString mark = DisplaysSectionModel::controlMark(display.control);
        m_mark->setText(mark);
        m_mark->setVisible(!mark.isEmpty());
        m_slider->setEnabled(DisplaysSectionModel::sliderEnabled(display));
        m_slider->setLevel(display.brightness.value_or(0));
        m_power->setVisible(showsPower);
    }

    UI::PanelLevelSlider* slider() const { return m_slider; }

private:
    Display m_display;
    QLabel* m_level;
    QLabel* m_mark;
    UI::PanelLevelSlider* m_slider;
    QToolButton* m_power;
};

// What decides the rows' make-up: which displays in which order, and which
// have speakers; a change of level alone keeps the rows.
QString shapeOf(const QList<Display>& displays)
{
    QString shape;
    for (const Display& display : displays)
        shape += QString::number(display.id) + u':' + display.name + u':' + QString::number(display.isBuiltIn)
                 + u':' + QString::number(display.speakerVolume.has_value()) + u'\n';
    return shape;
}

QWidget* dividerBlock()
{
    auto* block = new QWidget;
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 9, 0, 9);
    layout->addWidget(UI::PanelStyle::divider(Qt::Horizontal));
    return block;
}

} // namespace displaysSection

using namespace displaysSection;

DisplaysSection::DisplaysSection(DisplayBrightnessService& brightness, DisplayPowerService& power,
                                 KeyboardBacklightService& keyboardLight, QWidget* parent)
    : QWidget(parent)
    , m_brightness(brightness)
    , m_power(power)
    , m_canSwitchOff(power.isAvailable())
{
    setObjectName(QStringLiteral("displaysSection"));
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* displays = new QWidget;
    m_displaysLayout = new QVBoxLayout(displays);
    m_displaysLayout->setContentsMargins(0, 0, 0, 0);
    m_displaysLayout->setSpacing(0);
    m_noDisplays = UI::PanelStyle::label(QStringLiteral("No displays found"), 12, colours.secondary);
    m_noDisplays->setObjectName(QStringLiteral("noDisplays"));
    m_displaysLayout->addWidget(m_noDisplays);
    auto* displaysCard = new UI::PanelCard(displays);
    displaysCard->setObjectName(QStringLiteral("displaysCard"));
    layout->addWidget(displaysCard);

    auto* offContent = new QWidget;
    m_powerLayout = new QVBoxLayout(offContent);
    m_powerLayout->setContentsMargins(0, 0, 0, 0);
    m_powerLayout->setSpacing(8);
    m_powerCard = new UI::PanelCard(offContent);
    m_powerCard->setObjectName(QStringLiteral("powerCard"));
    layout->addWidget(m_powerCard);

    layout->addWidget(new KeyboardBacklightCard(keyboardLight));

    QLabel* software = UI::PanelStyle::label(
        QStringLiteral("A monitor that will not answer DDC/CI is dimmed in software instead, which darkens the image "
                       "rather than the backlight. Turning on DDC/CI in the monitor's own menu gives real brightness "
                       "control."),
        10, colours.tertiary);
    software->setWordWrap(true);
    m_softwareCard = new UI::PanelCard(software);
    m_softwareCard->setObjectName(QStringLiteral("softwareCard"));
    layout->addWidget(m_softwareCard);
    layout->addStretch(1);

    connect(&brightness, &DisplayBrightnessService::displaysChanged, this, &DisplaysSection::showDisplays);
    connect(&power, &DisplayPowerService::offChanged, this, &DisplaysSection::showPower);
    showDisplays();
    showPower();
}

DisplaysSection::~DisplaysSection() = default;

void DisplaysSection::showDisplays()
{
    const QList<Display>& displays = m_brightness.displays();
    const QString shape = shapeOf(displays);
    if (shape != m_shape) {
        m_shape = shape;
        // Later: a row's own button may be what brought this change.
        for (QWidget* block : std::as_const(m_blocks)) {
            block->hide();
            block->deleteLater();
        }
        m_blocks.clear();
        m_rows.clear();
        m_speakers.clear();
        for (const Display& display : displays) {
            if (!m_blocks.isEmpty()) {
                QWidget* divider = dividerBlock();
                divider->setObjectName(QStringLiteral("displayDivider"));
                m_displaysLayout->addWidget(divider);
                divider->show();
                m_blocks.append(divider);
            }
            auto* block = new QWidget;
            auto* column = new QVBoxLayout(block);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(8);
            auto* row = new DisplayRow(display, m_brightness, [this](const Display& shown) {
                const Base::Result<void> off = m_power.turnOff(DisplayPowerService::Screen{shown.id, shown.name, shown.isBuiltIn});
                m_powerRefusal = off ? std::nullopt : std::optional(off.error());
                showPower();
                m_brightness.refresh();
            });
            column->addWidget(row);
            m_rows.append(row);
            DisplaySpeakerRow* speakers = nullptr;
            if (display.speakerVolume) {
                speakers = new DisplaySpeakerRow(display, [this, id = display.id](double level) {
                    m_brightness.setSpeakerVolume(level, id);
                });
                column->addWidget(speakers);
            }
            m_speakers.append(speakers);
            m_displaysLayout->addWidget(block);
            block->show();
            m_blocks.append(block);
        }
    }
    m_noDisplays->setVisible(displays.isEmpty());
    const bool showsPower = DisplaysSectionModel::showsPowerButton(m_canSwitchOff, int(displays.size()));
    for (qsizetype i = 0; i < displays.size() && i < m_rows.size(); ++i) {
        m_rows[i]->showDisplay(displays[i], showsPower);
        if (m_speakers[i])
            m_speakers[i]->showLevel(displays[i]);
    }
    m_softwareCard->setVisible(DisplaysSectionModel::showsSoftwareCard(displays));
}

void DisplaysSection::showPower()
{
    while (QLayoutItem* item = m_powerLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    const QList<Platform::OutputPlacement>& off = m_power.off();
    for (const Platform::OutputPlacement& screen : off) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("offRow"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        line->addWidget(UI::PanelStyle::symbol(displaySymbol(screen.isBuiltIn), colours.secondary, 12));
        line->addWidget(UI::PanelStyle::label(screen.name + QStringLiteral(" is off"), 12, colours.primary, QFont::Medium));
        line->addStretch(1);
        auto* turnOn = new UI::PanelButton(QStringLiteral("Turn On"));
        turnOn->setObjectName(QStringLiteral("turnOn"));
        turnOn->setAccessibleName(QStringLiteral("Turn ") + screen.name + QStringLiteral(" on"));
        connect(turnOn, &QAbstractButton::clicked, this, [this, id = screen.output] {
            m_power.turnOn(id);
            m_brightness.refresh();
        });
        line->addWidget(turnOn);
        m_powerLayout->addWidget(row);
        row->show();
    }
    if (m_powerRefusal) {
        QWidget* refusal = UI::PanelStyle::symbolLine(QStringLiteral("exclamationmark.triangle"), *m_powerRefusal, 10,
                                                      UI::PanelStyle::orange());
        refusal->setObjectName(QStringLiteral("powerRefusal"));
        m_powerLayout->addWidget(refusal);
        refusal->show();
    }
    if (!off.isEmpty()) {
        QLabel* note = UI::PanelStyle::label(
            QStringLiteral("Comes back on when the computer wakes, when the other display is unplugged, and when "
                           "Tessary quits."),
            10, colours.tertiary);
        note->setObjectName(QStringLiteral("powerNote"));
        note->setWordWrap(true);
        m_powerLayout->addWidget(note);
        note->show();
    }
    m_powerCard->setVisible(!off.isEmpty() || m_powerRefusal.has_value());
}

} // namespace Features::Displays
