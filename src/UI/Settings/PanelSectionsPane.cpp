#include "UI/Settings/PanelSectionsPane.h"

#include "Shell/Onboarding/PresetModel.h"
#include "Shell/Panel/PanelSettingsModel.h"
#include "UI/Kit/OrderArrow.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Settings/Presets/PresetPickerSection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace UI {

namespace {

using Tone = TextStyle::Tone;

QLabel* sectionsPaneHeader(const QString& text)
{
    return TextStyle::label(text, 13, nullptr, Tone::primary, QFont::Bold);
}

QLabel* sectionsPaneNote(const QString& text)
{
    return TextStyle::wrappingLabel(text, 11, nullptr, Tone::secondary);
}

} // namespace

PanelSectionsPane::PanelSectionsPane(Shell::PanelSettingsModel& model, QWidget* parent)
    : PanelSectionsPane(model, nullptr, parent)
{
}

PanelSectionsPane::PanelSectionsPane(Shell::PanelSettingsModel& model, std::unique_ptr<Shell::PresetModel> presets,
                                     QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_presets(std::move(presets))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    scroll->setWidget(content);

    if (m_presets) {
        layout->addWidget(new PresetPickerSection(*m_presets));
        layout->addSpacing(12);
    }

    layout->addWidget(sectionsPaneHeader(QStringLiteral("Panel sections")));
    auto* rowsHolder = new QWidget;
    m_rows = new QVBoxLayout(rowsHolder);
    m_rows->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(rowsHolder);
    m_footer = sectionsPaneNote({});
    layout->addWidget(m_footer);

    layout->addSpacing(12);
    layout->addWidget(sectionsPaneHeader(QStringLiteral("Opening the panel")));
    m_reopen = new QComboBox;
    for (Shell::PanelReopen reopen : {Shell::PanelReopen::home, Shell::PanelReopen::briefly, Shell::PanelReopen::always})
        m_reopen->addItem(Shell::PanelSettingsModel::reopenLabel(reopen), int(reopen));
    auto* reopenForm = new QFormLayout;
    reopenForm->addRow(QStringLiteral("Panel opens on"), m_reopen);
    layout->addLayout(reopenForm);
    layout->addWidget(sectionsPaneNote(QStringLiteral(
        "For a minute, the panel comes back to the section you were in, which suits adjusting one thing a few "
        "times. After that it opens on the home page. Going back to home before closing always opens on home.")));
    connect(m_reopen, &QComboBox::activated, this,
            [this](int index) { m_model.setReopen(Shell::PanelReopen(m_reopen->itemData(index).toInt())); });

    layout->addSpacing(12);
    layout->addWidget(sectionsPaneHeader(QStringLiteral("Home page sliders")));
    m_displaySlider = new QCheckBox(QStringLiteral("Display slider"));
    m_soundSlider = new QCheckBox(QStringLiteral("Sound slider"));
    layout->addWidget(m_displaySlider);
    layout->addWidget(m_soundSlider);
    layout->addWidget(sectionsPaneNote(QStringLiteral(
        "Each slider is hidden on its own, so the Volume Mixer can go and the main volume stay. Right-click a "
        "slider on the panel to hide it there.")));
    layout->addStretch(1);
    connect(m_displaySlider, &QCheckBox::toggled, this,
            [this](bool on) { m_model.setSlider(Shell::PanelSlider::display, on); });
    connect(m_soundSlider, &QCheckBox::toggled, this,
            [this](bool on) { m_model.setSlider(Shell::PanelSlider::sound, on); });

    connect(&m_model, &Shell::PanelSettingsModel::changed, this, &PanelSectionsPane::rebuild);
    rebuild();
}

PanelSectionsPane::~PanelSectionsPane() = default;

QWidget* PanelSectionsPane::row(Core::PanelSection section) const
{
    for (int index = 0; index < m_rows->count(); ++index) {
        QWidget* widget = m_rows->itemAt(index)->widget();
        if (widget && widget->property("section").toInt() == int(section))
            return widget;
    }
    return nullptr;
}

void PanelSectionsPane::rebuild()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // Later: the row may be the one whose control is being handled now.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    for (int index = 0; index < m_model.sections().size(); ++index)
        m_rows->addWidget(makeRow(index));
    m_footer->setText(Shell::PanelSettingsModel::sectionsFooter(m_model.enabledSectionCount(),
                                                                int(m_model.sections().size())));
    const QSignalBlocker quietReopen(m_reopen);
    m_reopen->setCurrentIndex(m_reopen->findData(int(m_model.reopen())));
    const QSignalBlocker quietDisplay(m_displaySlider);
    m_displaySlider->setChecked(m_model.showsSlider(Shell::PanelSlider::display));
    const QSignalBlocker quietSound(m_soundSlider);
    m_soundSlider->setChecked(m_model.showsSlider(Shell::PanelSlider::sound));
}

QWidget* PanelSectionsPane::makeRow(int index)
{
    const Core::PanelSectionPreference entry = m_model.sections().at(index);
    const Core::PanelSection section = entry.section;
    const bool available = m_model.isAvailable(section);
    const Shell::PanelSectionDescriptions described = m_model.descriptions();
    const QString title = described.title(section);

    auto* row = new QWidget;
    row->setProperty("section", int(section));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    auto* symbol = new QLabel;
    symbol->setFixedWidth(18);
    symbol->setAlignment(Qt::AlignCenter);
    symbol->setPixmap(Symbols::tinted(described.symbol(section),
                                      palette().color(QPalette::PlaceholderText), 12, devicePixelRatioF()));
    layout->addWidget(symbol);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(TextStyle::label(title, 13, nullptr, Tone::primary));
    if (available) {
        texts->addWidget(TextStyle::wrappingLabel(described.summary(section), 10, nullptr, Tone::secondary));
        texts->addWidget(TextStyle::wrappingLabel(m_model.keptRunningLine(section), 10, nullptr, Tone::secondary));
    } else {
        QLabel* caption = TextStyle::wrappingLabel(Shell::PanelSettingsModel::unavailableCaption(section), 10, nullptr,
                                                   Tone::primary);
        QPalette orange = caption->palette();
        orange.setColor(QPalette::WindowText, QColor(0xff, 0x95, 0x00));
        caption->setPalette(orange);
        texts->addWidget(caption);
    }
    layout->addLayout(texts, 1);

    const int last = int(m_model.sections().size()) - 1;
    const auto arrow = [&](OrderArrow::Direction direction, int by, bool enabled) {
        QToolButton* button = OrderArrow::make(direction, title, enabled);
        connect(button, &QToolButton::clicked, this, [this, section, by] { m_model.moveSection(section, by); });
        layout->addWidget(button);
    };
    arrow(OrderArrow::Direction::up, -1, index > 0);
    arrow(OrderArrow::Direction::down, 1, index < last);

    auto* toggle = new QCheckBox;
    toggle->setAccessibleName(title);
    toggle->setChecked(entry.isEnabled);
    toggle->setEnabled(available);
    connect(toggle, &QCheckBox::toggled, this, [this, section](bool on) { m_model.setSection(section, on); });
    layout->addWidget(toggle);
    return row;
}

} // namespace UI
