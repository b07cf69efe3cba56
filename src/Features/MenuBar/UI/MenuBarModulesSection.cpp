#include "Features/MenuBar/UI/MenuBarModulesSection.h"

#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/Bluetooth/BluetoothBatteryService.h"
#include "Features/MenuBar/MenuBarModuleCatalogue.h"
#include "Features/MenuBar/MenuBarModulesChoice.h"
#include "Features/MenuBar/MenuBarModulesModel.h"
#include "UI/Kit/OrderArrow.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::MenuBar {

namespace {

using Core::MenuBarModule;

constexpr int moduleRole = Qt::UserRole + 1;

template <typename Enum>
QComboBox* stylePicker(const QList<std::pair<QString, Enum>>& entries, Enum current, std::function<void(Enum)> choose)
{
    auto* picker = new QComboBox;
    picker->setAccessibleName(QStringLiteral("Show as"));
    for (const auto& [text, value] : entries) {
        picker->addItem(text, int(value));
        if (value == current)
            picker->setCurrentIndex(picker->count() - 1);
    }
    QObject::connect(picker, &QComboBox::activated, picker,
                     [picker, choose](int index) { choose(Enum(picker->itemData(index).toInt())); });
    return picker;
}

} // namespace

MenuBarModulesSection::MenuBarModulesSection(MenuBarModulesModel& model,
                                             const Bluetooth::BluetoothBatteryService& accessories, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_accessories(accessories)
    , m_rows(new QListWidget)
    , m_graphs(new QCheckBox(QStringLiteral("Draw a small history graph too")))
    , m_footer(UI::TextStyle::label({}, 11, nullptr, UI::TextStyle::Tone::secondary))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(UI::TextStyle::label(QStringLiteral("Show beside the icon"), 13, nullptr,
                                           UI::TextStyle::Tone::primary));
    m_rows->setDragDropMode(QAbstractItemView::InternalMove);
    m_rows->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_rows, 1);
    layout->addWidget(m_graphs);
    m_footer->setWordWrap(true);
    layout->addWidget(m_footer);
    connect(m_graphs, &QCheckBox::toggled, this, [this](bool on) { m_model.setShowsGraphs(on); });
    // After the drop has settled in the list, so the list is not rebuilt under it.
    connect(m_rows->model(), &QAbstractItemModel::rowsMoved, this,
            [this] { QTimer::singleShot(0, this, &MenuBarModulesSection::rowsDropped); });
    connect(&m_model, &MenuBarModulesModel::changed, this, &MenuBarModulesSection::rebuild);
    connect(&m_accessories, &Bluetooth::BluetoothBatteryService::devicesChanged, this, &MenuBarModulesSection::rebuild);
    rebuild();
}

QWidget* MenuBarModulesSection::row(MenuBarModule module) const
{
    for (int index = 0; index < m_rows->count(); ++index) {
        if (m_rows->item(index)->data(moduleRole).toInt() == int(module))
            return m_rows->itemWidget(m_rows->item(index));
    }
    return nullptr;
}

void MenuBarModulesSection::rebuild()
{
    m_rows->clear();
    const QList<MenuBarModule>& order = m_model.order();
    for (int index = 0; index < order.size(); ++index) {
        auto* item = new QListWidgetItem(m_rows);
        item->setData(moduleRole, int(order[index]));
        QWidget* widget = makeRow(order[index], index);
        item->setSizeHint(widget->sizeHint());
        m_rows->setItemWidget(item, widget);
    }
    const QSignalBlocker quiet(m_graphs);
    m_graphs->setChecked(m_model.showsGraphs());
    m_graphs->setEnabled(MenuBarModulesChoice::graphsPossible(m_model.modules()));
    m_footer->setText(MenuBarModulesChoice::footer(int(m_model.modules().size()), m_model.estimatedWidth()));
}

QWidget* MenuBarModulesSection::makeRow(MenuBarModule module, int index)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(8);
    auto* handle = new QLabel;
    handle->setPixmap(UI::Symbols::tinted(QStringLiteral("line.3.horizontal"), palette().color(QPalette::PlaceholderText), 11));
    layout->addWidget(handle);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    const QString title = MenuBarModuleCatalogue::title(module);
    texts->addWidget(UI::TextStyle::label(title, 13, nullptr, UI::TextStyle::Tone::primary));
    QLabel* cost = UI::TextStyle::label(MenuBarModulesChoice::costLine(module, m_model.options()), 10, nullptr);
    // Drawn by role: a colour copied at creation shows as black in the list's rows.
    cost->setForegroundRole(QPalette::PlaceholderText);
    cost->setWordWrap(true);
    texts->addWidget(cost);
    layout->addLayout(texts, 1);
    const bool chosen = m_model.modules().contains(module);
    if (chosen) {
        if (QWidget* control = styleControl(module))
            layout->addWidget(control);
    }
    const int last = int(m_model.order().size()) - 1;
    const auto arrow = [&](UI::OrderArrow::Direction direction, int by, bool enabled) {
        QToolButton* button = UI::OrderArrow::make(direction, title, enabled);
        connect(button, &QToolButton::clicked, this, [this, module, by] { m_model.moveModule(module, by); });
        layout->addWidget(button);
    };
    arrow(UI::OrderArrow::Direction::up, -1, index > 0);
    arrow(UI::OrderArrow::Direction::down, 1, index < last);
    auto* toggle = new QCheckBox;
    toggle->setAccessibleName(title);
    toggle->setChecked(chosen);
    connect(toggle, &QCheckBox::toggled, this, [this, module](bool on) {
        QTimer::singleShot(0, this, [this, module, on] { m_model.toggleModule(module, on); });
    });
    layout->addWidget(toggle);
    return row;
}

QWidget* MenuBarModulesSection::styleControl(MenuBarModule module)
{
    Core::MenuBarOptions options = m_model.options();
    const auto chooseWith = [this, options](auto apply) {
        return [this, options, apply](auto value) {
            Core::MenuBarOptions changed = options;
            apply(changed, value);
            m_model.setOptions(changed);
        };
    };
    switch (module) {
    case MenuBarModule::memory:
        return stylePicker<Core::MenuBarMemoryStyle>(
            {{QStringLiteral("Percent used"), Core::MenuBarMemoryStyle::percent},
             {QStringLiteral("Amount used"), Core::MenuBarMemoryStyle::used},
             {QStringLiteral("Pressure"), Core::MenuBarMemoryStyle::pressure}},
            options.memory, chooseWith([](Core::MenuBarOptions& o, Core::MenuBarMemoryStyle v) { o.memory = v; }));
    case MenuBarModule::network:
        return stylePicker<Core::MenuBarNetworkStyle>(
            {{QStringLiteral("Download and upload"), Core::MenuBarNetworkStyle::both},
             {QStringLiteral("Download only"), Core::MenuBarNetworkStyle::down},
             {QStringLiteral("Upload only"), Core::MenuBarNetworkStyle::up}},
            options.network, chooseWith([](Core::MenuBarOptions& o, Core::MenuBarNetworkStyle v) { o.network = v; }));
    case MenuBarModule::diskUsage:
        return stylePicker<Core::MenuBarDiskStyle>(
            {{QStringLiteral("Percent used"), Core::MenuBarDiskStyle::usedPercent},
             {QStringLiteral("Free space"), Core::MenuBarDiskStyle::free}},
            options.disk, chooseWith([](Core::MenuBarOptions& o, Core::MenuBarDiskStyle v) { o.disk = v; }));
    case MenuBarModule::peripheralBattery: {
        auto* picker = new QComboBox;
        picker->setAccessibleName(QStringLiteral("Which accessory"));
        picker->addItem(QStringLiteral("Whichever is lowest"));
        for (const auto& [id, name] : MenuBarModulesChoice::accessoryChoices(m_accessories.devices(), options.peripheralID)) {
            picker->addItem(name, id);
            if (options.peripheralID == id)
                picker->setCurrentIndex(picker->count() - 1);
        }
        connect(picker, &QComboBox::activated, this, [this, picker, options](int index) {
            Core::MenuBarOptions changed = options;
            const QVariant id = picker->itemData(index);
            changed.peripheralID = id.isValid() ? std::optional(id.toString()) : std::nullopt;
            m_model.setOptions(changed);
        });
        return picker;
    }
    default: return nullptr;
    }
}

void MenuBarModulesSection::rowsDropped()
{
    // The list shows the order the person dropped; the model takes it row by row.
    QList<MenuBarModule> dropped;
    for (int index = 0; index < m_rows->count(); ++index)
        dropped.append(MenuBarModule(m_rows->item(index)->data(moduleRole).toInt()));
    for (int index = 0; index < dropped.size(); ++index) {
        const qsizetype at = m_model.order().indexOf(dropped[index]);
        if (at != index)
            m_model.moveModules({int(at)}, index);
    }
    rebuild();
}

} // namespace Features::MenuBar
