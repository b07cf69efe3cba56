#include "Features/RadialMenu/UI/RadialMenuSettingsSection.h"

#include "Features/RadialMenu/RadialGeometry.h"
#include "Features/RadialMenu/RadialMenuStore.h"
#include "Features/RadialMenu/UI/RadialActionChooser.h"
#include "Features/RadialMenu/UI/RadialMenuView.h"
#include "UI/Kit/FilePicker.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::RadialMenu {

namespace {

const QString radialSectionFooter = QStringLiteral(
    "Hold the shortcut, move towards a wedge and let go to run it, or press the shortcut once and click. Letting go in "
    "the centre, Escape, or a click anywhere else closes it. Any palette row can be a wedge, and so can a file or "
    "folder.");
const QString radialSectionCustomised = QStringLiteral("Arranged by you.");
const QString radialSectionFollowing =
    QStringLiteral("Showing your first favourites. Change a wedge to arrange the ring yourself.");
constexpr int radialSectionIconSide = 18;
const QColor radialSectionOrange(255, 149, 0);

int radialSectionClampedCount(int count)
{
    return std::clamp(count, RadialMenuStore::fewestWedges, RadialMenuStore::mostWedges);
}

} // namespace

struct RadialMenuSettingsSection::Row {
    int index = 0;
    QWidget* widget = nullptr;
    QLabel* position = nullptr;
    QLabel* icon = nullptr;
    QLineEdit* label = nullptr;
    QLabel* title = nullptr;
    QLabel* empty = nullptr;
    QToolButton* options = nullptr;
    QMenu* menu = nullptr;
    QAction* choose = nullptr;
    QAction* clear = nullptr;
};

RadialMenuSettingsSection::RadialMenuSettingsSection(RadialMenuStore& store, Dependencies dependencies, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_dependencies(std::move(dependencies))
    , m_preview(std::make_unique<RadialMenuModel>(m_dependencies.lookIcon))
{
    auto* group = new QGroupBox(QStringLiteral("Radial menu"), this);
    auto* content = new QVBoxLayout(group);
    auto* form = new QFormLayout;
    content->addLayout(form);

    if (m_dependencies.recorder) {
        RadialMenuStore* shared = &m_store;
        form->addRow(QStringLiteral("Open the radial menu"),
                     m_dependencies.recorder(
                         group, QStringLiteral("radialMenuShortcut"), QString(), [shared] { return shared->shortcut(); },
                         [shared](const std::optional<Core::GlobalShortcut>& shortcut) { shared->setShortcut(shortcut); }));
    }
    m_takenRow = new QWidget(group);
    auto* takenLayout = new QHBoxLayout(m_takenRow);
    takenLayout->setContentsMargins(0, 0, 0, 0);
    auto* takenIcon = new QLabel(m_takenRow);
    takenIcon->setPixmap(UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle"), radialSectionOrange, 14,
                                             devicePixelRatioF()));
    auto* takenText = new QLabel(QStringLiteral("Another app already uses that combination."), m_takenRow);
    takenText->setTextFormat(Qt::PlainText);
    QPalette orange = takenText->palette();
    orange.setColor(QPalette::WindowText, radialSectionOrange);
    takenText->setPalette(orange);
    takenLayout->addWidget(takenIcon);
    takenLayout->addWidget(takenText, 1);
    form->addRow(m_takenRow);

    m_count = new QComboBox(group);
    for (int count = RadialMenuStore::fewestWedges; count <= RadialMenuStore::mostWedges; ++count)
        m_count->addItem(QString::number(count), count);
    form->addRow(QStringLiteral("Wedges"), m_count);
    connect(m_count, &QComboBox::activated, this, [this](int item) { m_store.setWedgeCount(m_count->itemData(item).toInt()); });

    const int previewSide = int(std::lround((RadialMenuModel::outerRadius + RadialMenuModel::margin) * 2 * previewScale));
    m_previewView = new RadialMenuView(*m_preview, group);
    m_previewView->setFixedSize(previewSide, previewSide);
    m_previewView->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* previewRow = new QHBoxLayout;
    previewRow->addStretch();
    previewRow->addWidget(m_previewView);
    previewRow->addStretch();
    content->addLayout(previewRow);

    m_rowsHolder = new QWidget(group);
    m_rowsLayout = new QVBoxLayout(m_rowsHolder);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    content->addWidget(m_rowsHolder);

    auto* statusRow = new QHBoxLayout;
    m_status = UI::TextStyle::label(QString(), 11, group, UI::TextStyle::Tone::secondary);
    m_status->setWordWrap(true);
    statusRow->addWidget(m_status, 1);
    m_follow = new QPushButton(QStringLiteral("Follow Favourites"), group);
    m_suggest = new QPushButton(QStringLiteral("Use Suggested Shortcuts"), group);
    statusRow->addWidget(m_follow);
    statusRow->addWidget(m_suggest);
    content->addLayout(statusRow);
    connect(m_follow, &QPushButton::clicked, this, [this] { m_store.followFavourites(); });
    connect(m_suggest, &QPushButton::clicked, this, [this] { applySuggested(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(UI::TextStyle::settingsNote(radialSectionFooter, this));
    layout->addStretch();

    connect(&m_store, &RadialMenuStore::slotsChanged, this, [this] {
        refresh();
        reloadPreview();
    });
    connect(&m_store, &RadialMenuStore::wedgeCountChanged, this, [this] {
        refresh();
        reloadPreview();
    });
    connect(&m_store, &RadialMenuStore::shortcutIsTakenChanged, this, &RadialMenuSettingsSection::refresh);
    refresh();
    reloadPreview();
}

RadialMenuSettingsSection::~RadialMenuSettingsSection()
{
    qDeleteAll(m_rows);
}

QString RadialMenuSettingsSection::positionText(int index, int count)
{
    const RadialGeometry geometry{radialSectionClampedCount(count), RadialMenuModel::innerRadius,
                                  RadialMenuModel::outerRadius};
    return QString::number(index + 1) + QStringLiteral(". ") + geometry.directionName(index);
}

void RadialMenuSettingsSection::refresh()
{
    m_takenRow->setVisible(m_store.shortcutIsTaken());
    const int countItem = m_count->findData(m_store.wedgeCount());
    if (countItem >= 0 && m_count->currentIndex() != countItem)
        m_count->setCurrentIndex(countItem);
    rebuildRows();
    const bool customised = m_store.isCustomised();
    m_status->setText(customised ? radialSectionCustomised : radialSectionFollowing);
    m_follow->setVisible(customised);
    m_suggest->setVisible(m_store.isEmpty() && bool(m_dependencies.catalogue));
}

void RadialMenuSettingsSection::reloadPreview()
{
    const int count = m_store.wedgeCount();
    m_preview->load(m_store.effectiveSlots().mid(0, count), count);
    m_preview->setMode(RadialMenuState::Mode::clicking);
}

void RadialMenuSettingsSection::rebuildRows()
{
    const int count = radialSectionClampedCount(m_store.wedgeCount());
    while (m_rows.size() > count) {
        Row* row = m_rows.takeLast();
        delete row->widget;
        delete row;
    }
    while (m_rows.size() < count) {
        auto* row = new Row;
        row->index = int(m_rows.size());
        row->widget = new QWidget(m_rowsHolder);
        auto* line = new QHBoxLayout(row->widget);
        line->setContentsMargins(0, 2, 0, 2);
        line->setSpacing(10);
        row->position = UI::TextStyle::label(QString(), 13, row->widget, UI::TextStyle::Tone::secondary);
        row->position->setFixedWidth(104);
        line->addWidget(row->position);
        row->icon = new QLabel(row->widget);
        row->icon->setFixedSize(radialSectionIconSide, radialSectionIconSide);
        line->addWidget(row->icon);
        row->label = new QLineEdit(row->widget);
        row->label->setPlaceholderText(QStringLiteral("Label"));
        row->label->setFixedWidth(110);
        line->addWidget(row->label);
        row->title = UI::TextStyle::label(QString(), 11, row->widget, UI::TextStyle::Tone::secondary);
        row->title->setMinimumWidth(20);
        row->title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(row->title, 1);
        row->empty = UI::TextStyle::label(QStringLiteral("Empty"), 13, row->widget, UI::TextStyle::Tone::secondary);
        row->empty->setEnabled(false);
        line->addWidget(row->empty, 1);
        row->options = new QToolButton(row->widget);
        row->options->setIcon(UI::Symbols::icon(QStringLiteral("ellipsis.circle")));
        row->options->setAutoRaise(true);
        row->options->setPopupMode(QToolButton::InstantPopup);
        row->options->setAccessibleName(QStringLiteral("Wedge %1 options").arg(row->index + 1));
        line->addWidget(row->options);

        const int index = row->index;
        row->menu = new QMenu(row->options);
        row->choose = row->menu->addAction(QStringLiteral("Choose an Action\u2026"), this, [this, index] { chooseAction(index); });
        row->menu->addAction(QStringLiteral("Pin a File or Folder\u2026"), this, [this, index] { pinFile(index); });
        row->menu->addSeparator();
        row->menu->addAction(QStringLiteral("Move Anticlockwise"), this, [this, index] {
            const int n = m_store.wedgeCount();
            m_store.swap(index, (index + n - 1) % n);
        });
        row->menu->addAction(QStringLiteral("Move Clockwise"), this, [this, index] {
            m_store.swap(index, (index + 1) % m_store.wedgeCount());
        });
        row->menu->addSeparator();
        row->clear = row->menu->addAction(QStringLiteral("Clear"), this, [this, index] { m_store.set(std::nullopt, index); });
        row->options->setMenu(row->menu);
        // Every edit renames; the store's echo leaves the field as typed.
        connect(row->label, &QLineEdit::textEdited, this, [this, index](const QString& text) { m_store.rename(index, text); });
        m_rowsLayout->addWidget(row->widget);
        m_rows.append(row);
    }
    for (Row* row : m_rows)
        refreshRow(*row);
}

void RadialMenuSettingsSection::refreshRow(Row& row)
{
    const std::optional<RadialWedge> wedge = m_store.effectiveSlots().value(row.index);
    row.position->setText(positionText(row.index, m_store.wedgeCount()));
    row.icon->setVisible(wedge.has_value());
    row.label->setVisible(wedge.has_value());
    row.title->setVisible(wedge.has_value());
    row.empty->setVisible(!wedge);
    row.choose->setEnabled(bool(m_dependencies.catalogue));
    row.clear->setEnabled(wedge.has_value());
    if (!wedge)
        return;
    if (row.label->text() != wedge->label)
        row.label->setText(wedge->label);
    row.title->setText(row.title->fontMetrics().elidedText(wedge->title, Qt::ElideMiddle, std::max(row.title->width(), 160)));
    row.title->setToolTip(wedge->title);
    row.icon->setPixmap(icon(*wedge).pixmap(QSize(radialSectionIconSide, radialSectionIconSide), devicePixelRatioF()));
}

QIcon RadialMenuSettingsSection::icon(const RadialWedge& wedge) const
{
    if (wedge.iconPath && m_dependencies.lookIcon && QFileInfo::exists(*wedge.iconPath))
        if (const std::optional<QIcon> found = m_dependencies.lookIcon(*wedge.iconPath))
            return *found;
    return UI::Symbols::icon(wedge.symbol);
}

void RadialMenuSettingsSection::chooseAction(int index)
{
    if (!m_dependencies.catalogue)
        return;
    const QList<Shell::Action> catalogue = m_dependencies.catalogue();
    std::optional<Shell::Action> chosen;
    if (m_dependencies.choose) {
        chosen = m_dependencies.choose(this, catalogue);
    } else {
        RadialActionChooser chooser(catalogue, m_dependencies.lookIcon, this);
        chooser.setWindowModality(Qt::WindowModal);
        if (chooser.exec() == QDialog::Accepted)
            chosen = chooser.chosen();
    }
    if (chosen)
        m_store.set(RadialWedge::forAction(*chosen), index);
}

void RadialMenuSettingsSection::pinFile(int index)
{
    UI::FilePickerRequest request;
    request.message = QStringLiteral("Choose a file or folder to pin to the radial menu");
    request.acceptLabel = QStringLiteral("Pin");
    request.foldersToo = true;
    const QStringList chosen = m_dependencies.filePicker.openFiles(this, request);
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return;
    const QString path = chosen.first();
    m_store.set(RadialWedge::forPinned(path, QFileInfo(path).isDir()), index);
}

void RadialMenuSettingsSection::applySuggested()
{
    if (!m_dependencies.catalogue)
        return;
    m_store.applySuggested(RadialMenuStore::suggestedWedges(m_dependencies.catalogue()));
}

QStringList RadialMenuSettingsSection::rowTexts() const
{
    QStringList texts;
    for (const Row* row : m_rows)
        texts << row->position->text() + QStringLiteral(" ")
                     + (row->empty->isVisibleTo(row->widget) ? row->empty->text() : row->label->text());
    return texts;
}

QList<QAction*> RadialMenuSettingsSection::rowMenu(int index) const
{
    if (index < 0 || index >= m_rows.size())
        return {};
    return m_rows.at(index)->menu->actions();
}

bool RadialMenuSettingsSection::showsTakenWarning() const
{
    return m_takenRow->isVisibleTo(this);
}

QString RadialMenuSettingsSection::statusText() const
{
    return m_status->text();
}

bool RadialMenuSettingsSection::showsFollowFavourites() const
{
    return m_follow->isVisibleTo(this);
}

bool RadialMenuSettingsSection::showsSuggested() const
{
    return m_suggest->isVisibleTo(this);
}

} // namespace Features::RadialMenu
