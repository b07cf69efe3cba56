#include "Features/Sound/UI/AudioPrioritySection.h"

#include "Platform/Audio/SoundServer.h"
#include "UI/Kit/OrderArrow.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Sound {

namespace {

constexpr int respectSeconds = 15;

} // namespace

AudioPrioritySection::AudioPrioritySection(SoundSettings& settings, Platform::SoundServer& server,
                                           std::function<void()> applyPriority, QWidget* parent)
    : QGroupBox(QStringLiteral("Device priority"), parent)
    , m_model(settings, std::move(applyPriority))
{
    auto* layout = new QVBoxLayout(this);
    m_switch = new QCheckBox(QStringLiteral("Switch to a preferred device when it connects"), this);
    m_switch->setChecked(m_model.isEnabled());
    layout->addWidget(m_switch);
    QLabel* footer = UI::TextStyle::label(
        QStringLiteral("When a device in a list connects, or the one in use goes away, the sound moves to the highest "
                       "one that is here. A device you pick yourself is left alone: this only acts when the hardware "
                       "changes, never in the %1 seconds after your own choice.")
            .arg(respectSeconds),
        11, this, UI::TextStyle::Tone::secondary);
    footer->setWordWrap(true);
    layout->addWidget(footer);

    m_lists = new QWidget(this);
    m_listsLayout = new QVBoxLayout(m_lists);
    m_listsLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_lists);

    layout->addStretch(1);

    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        m_model.setEnabled(on);
        showLists();
    });
    showLists();
    m_read.run([&server] { return server.read(); }, [this](const std::optional<Platform::SoundSnapshot>& snapshot) {
        if (!snapshot)
            return;
        m_model.setPresent(*snapshot);
        showLists();
    });
}

AudioPrioritySection::~AudioPrioritySection() = default;

QStringList AudioPrioritySection::labels()
{
    return {QStringLiteral("Device priority"), QStringLiteral("Switch to a preferred device when it connects"),
            QStringLiteral("Outputs, most preferred first"), QStringLiteral("Inputs, most preferred first"),
            QStringLiteral("Add a device")};
}

void AudioPrioritySection::showLists()
{
    while (QLayoutItem* item = m_listsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_lists->setVisible(m_model.isEnabled());
    if (!m_model.isEnabled())
        return;
    m_listsLayout->addWidget(makeList(false));
    m_listsLayout->addWidget(makeList(true));
}

QWidget* AudioPrioritySection::makeList(bool inputs)
{
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(UI::TextStyle::label(inputs ? QStringLiteral("Inputs, most preferred first")
                                                  : QStringLiteral("Outputs, most preferred first"),
                                           13, list, UI::TextStyle::Tone::primary, QFont::DemiBold));
    const QList<AudioPriorityModel::Entry> entries = m_model.list(inputs);
    if (entries.isEmpty())
        layout->addWidget(UI::TextStyle::label(QStringLiteral("None yet. Add the devices you prefer, in order."), 11, list,
                                     UI::TextStyle::Tone::secondary));
    if (!entries.isEmpty())
        layout->addWidget(makeRows(entries, inputs));

    auto* add = new QToolButton(list);
    add->setText(QStringLiteral("Add a device"));
    add->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(add);
    for (const AudioPriorityModel::Entry& device : m_model.addable(inputs)) {
        // A name from the server is no mnemonic.
        QAction* action = menu->addAction(QString(device.name).replace(u'&', QStringLiteral("&&")));
        connect(action, &QAction::triggered, this, [this, device, inputs] {
            m_model.add(device, inputs);
            showLists();
        });
    }
    add->setMenu(menu);
    add->setEnabled(!menu->isEmpty());
    layout->addWidget(add, 0, Qt::AlignLeft);
    return list;
}

QListWidget* AudioPrioritySection::makeRows(const QList<AudioPriorityModel::Entry>& entries, bool inputs)
{
    // An item view, so that Qt moves a row its handle drags.
    auto* rows = new QListWidget;
    rows->setAccessibleName(inputs ? QStringLiteral("Inputs, most preferred first") : QStringLiteral("Outputs, most preferred first"));
    rows->setDragDropMode(QAbstractItemView::InternalMove);
    rows->setSelectionMode(QAbstractItemView::SingleSelection);
    rows->setFrameShape(QFrame::NoFrame);
    rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows->viewport()->setAutoFillBackground(false);
    int height = 0;
    for (int index = 0; index < entries.size(); ++index) {
        auto* item = new QListWidgetItem(rows);
        QWidget* row = makeRow(entries[index], index + 1, int(entries.size()), inputs);
        item->setSizeHint(row->sizeHint());
        rows->setItemWidget(item, row);
        height += row->sizeHint().height();
    }
    rows->setFixedHeight(height + 2 * rows->frameWidth());
    // Once the drop has settled in the view, which is then made again.
    connect(rows->model(), &QAbstractItemModel::rowsMoved, this,
            [this, inputs](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
                QList<qsizetype> moved;
                for (int row = first; row <= last; ++row)
                    moved.append(row);
                m_model.move(moved, destination, inputs);
                QMetaObject::invokeMethod(this, &AudioPrioritySection::showLists, Qt::QueuedConnection);
            });
    return rows;
}

QWidget* AudioPrioritySection::makeRow(const AudioPriorityModel::Entry& entry, int rank, int count, bool inputs)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    const bool present = m_model.isPresent(entry, inputs);
    auto* handle = new QLabel(row);
    handle->setPixmap(UI::Symbols::tinted(QStringLiteral("line.3.horizontal"), palette().color(QPalette::PlaceholderText), 12));
    handle->setToolTip(QStringLiteral("Drag to reorder"));
    handle->setCursor(Qt::OpenHandCursor);
    layout->addWidget(handle);
    QLabel* position = UI::TextStyle::label(QString::number(rank), 12, row, UI::TextStyle::Tone::secondary);
    position->setFixedWidth(16);
    position->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(position);
    layout->addWidget(
        UI::TextStyle::label(entry.name, 13, row, present ? UI::TextStyle::Tone::primary : UI::TextStyle::Tone::secondary));
    if (!present)
        layout->addWidget(UI::TextStyle::label(QStringLiteral("Not connected"), 11, row, UI::TextStyle::Tone::secondary));
    layout->addStretch(1);

    QToolButton* up = UI::OrderArrow::make(UI::OrderArrow::Direction::up, entry.name, rank > 1);
    QToolButton* down = UI::OrderArrow::make(UI::OrderArrow::Direction::down, entry.name, rank < count);
    auto* remove = new QToolButton(row);
    remove->setAutoRaise(true);
    remove->setIcon(UI::Symbols::icon(QStringLiteral("minus.circle")));
    remove->setToolTip(QStringLiteral("Remove ") + entry.name);
    remove->setAccessibleName(QStringLiteral("Remove ") + entry.name);
    for (QToolButton* button : {up, down, remove})
        layout->addWidget(button);
    const auto edited = [this](auto edit) {
        return [this, edit] {
            edit();
            // After the click has been handled: the row goes with the lists.
            QMetaObject::invokeMethod(this, &AudioPrioritySection::showLists, Qt::QueuedConnection);
        };
    };
    connect(up, &QToolButton::clicked, this, edited([this, entry, inputs] { m_model.step(entry, -1, inputs); }));
    connect(down, &QToolButton::clicked, this, edited([this, entry, inputs] { m_model.step(entry, 1, inputs); }));
    connect(remove, &QToolButton::clicked, this, edited([this, entry, inputs] { m_model.remove(entry, inputs); }));
    return row;
}

} // namespace Features::Sound
