#include "Features/Palette/UI/WebSearchSettingsSection.h"

#include "Features/Palette/UI/AddWebSearchSheet.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Palette {

namespace {

constexpr int webSearchNotePixelSize = 11;
constexpr int webSearchTemplatePixelSize = 10;

const QString webSearchNote = QStringLiteral(
    "Type a keyword and words in the Command Palette: g, ddg, yt, wiki, maps, gh, so, npm, mdn and bing come built in, "
    "and your own keyword replaces a built-in one. The address opens in your browser on Return.");

QWidget* customWebSearchRow(const Core::WebSearch& search, const std::function<void()>& remove, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    text->addWidget(UI::TextStyle::label(search.keyword + QStringLiteral("  ") + search.name, 13, row));
    QLabel* address = UI::TextStyle::label(search.urlTemplate, webSearchTemplatePixelSize, row, UI::TextStyle::Tone::secondary);
    address->setWordWrap(false);
    text->addWidget(address);
    layout->addLayout(text, 1);
    auto* button = new QToolButton(row);
    button->setAutoRaise(true);
    button->setIcon(UI::Symbols::icon(QStringLiteral("minus.circle")));
    button->setToolTip(QStringLiteral("Remove this search"));
    button->setAccessibleName(QStringLiteral("Remove ") + search.name);
    QObject::connect(button, &QToolButton::clicked, row, remove);
    layout->addWidget(button);
    return row;
}

} // namespace

WebSearchSettingsSection::WebSearchSettingsSection(Core::Defaults& defaults, QWidget* parent)
    : QGroupBox(QStringLiteral("Web searches"), parent)
    , m_settings(defaults)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_picker = new QComboBox(this);
    form->addRow(QStringLiteral("When nothing matches, search"), m_picker);
    layout->addLayout(form);

    m_rows = new QVBoxLayout;
    layout->addLayout(m_rows);

    auto* addRow = new QHBoxLayout;
    addRow->addStretch();
    auto* add = new QPushButton(QStringLiteral("Add Search…"), this);
    addRow->addWidget(add);
    layout->addLayout(addRow);

    QLabel* note = UI::TextStyle::label(webSearchNote, webSearchNotePixelSize, this, UI::TextStyle::Tone::secondary);
    note->setWordWrap(true);
    layout->addWidget(note);

    connect(add, &QPushButton::clicked, this, [this] { openAddSheet(); });
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        m_settings.setDefaultID(m_picker->itemData(index).toString());
    });
    showChoices();
    showRows();
}

QList<QAbstractButton*> WebSearchSettingsSection::removeButtons() const
{
    QList<QAbstractButton*> buttons;
    for (int i = 0; i < m_rows->count(); ++i) {
        if (QWidget* row = m_rows->itemAt(i)->widget())
            buttons.append(row->findChild<QAbstractButton*>());
    }
    return buttons;
}

AddWebSearchSheet* WebSearchSettingsSection::openAddSheet()
{
    if (m_sheet)
        return m_sheet;
    m_sheet = new AddWebSearchSheet(
        [this](const Core::WebSearch& search) {
            m_settings.add(search);
            showChoices();
            showRows();
        },
        this);
    m_sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_sheet->open();
    return m_sheet;
}

void WebSearchSettingsSection::showEvent(QShowEvent* event)
{
    showChoices();
    QGroupBox::showEvent(event);
}

// The effective list is read afresh; a default id that names no search
// leaves the picker without a choice.
void WebSearchSettingsSection::showChoices()
{
    const QSignalBlocker quiet(m_picker);
    m_picker->clear();
    for (const Core::WebSearch& search : m_settings.choices())
        m_picker->addItem(search.name, search.id);
    m_picker->setCurrentIndex(m_picker->findData(m_settings.defaultID()));
}

void WebSearchSettingsSection::showRows()
{
    // Later, since the row whose button asked for this may be the sender.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    for (const Core::WebSearch& search : m_settings.custom()) {
        const QString id = search.id;
        m_rows->addWidget(customWebSearchRow(search, [this, id] {
            m_settings.remove(id);
            showChoices();
            showRows();
        }, this));
    }
}

AddWebSearchSheet* WebSearchSettingsSection::addSheet() const
{
    return m_sheet;
}

} // namespace Features::Palette
