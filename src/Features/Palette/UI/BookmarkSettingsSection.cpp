#include "Features/Palette/UI/BookmarkSettingsSection.h"

#include "Core/Appearance/Tint.h"
#include "Features/Palette/Sources/BookmarkSettingsModel.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Palette {

namespace {

QWidget* bookmarkRow(const BookmarkSettingsModel::Row& row, BookmarkSettingsModel& model, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(QStringLiteral("row.") + Core::nameOf(row.browser));
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* labels = new QVBoxLayout;
    labels->setSpacing(1);
    labels->addWidget(UI::TextStyle::label(row.name, 13, widget));
    QLabel* status = UI::TextStyle::label(row.status, 11, widget, UI::TextStyle::Tone::secondary);
    status->setObjectName(QStringLiteral("status"));
    if (row.isRefused) {
        QPalette palette = status->palette();
        palette.setColor(QPalette::WindowText, Core::Tints::colour(Core::Tint::orange));
        status->setPalette(palette);
    }
    labels->addWidget(status);
    layout->addLayout(labels, 1);
    auto* toggle = new QCheckBox(widget);
    toggle->setObjectName(QStringLiteral("switch"));
    toggle->setAccessibleName(row.name);
    toggle->setChecked(row.isOn);
    toggle->setEnabled(!row.isRefused);
    const Core::BookmarkBrowser browser = row.browser;
    QObject::connect(toggle, &QCheckBox::toggled, &model,
                     [&model, browser](bool on) { model.setSearched(browser, on); }, Qt::QueuedConnection);
    layout->addWidget(toggle, 0, Qt::AlignVCenter);
    return widget;
}

} // namespace

BookmarkSettingsSection::BookmarkSettingsSection(BookmarkIndex& index, Core::Defaults& defaults, QWidget* parent)
    : BookmarkSettingsSection(new BookmarkSettingsModel(index, defaults), parent)
{
}

BookmarkSettingsSection::BookmarkSettingsSection(BookmarkSettingsModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    m_model->setParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(UI::TextStyle::label(QStringLiteral("Browser bookmarks"), 13, this, UI::TextStyle::Tone::primary,
                                           QFont::DemiBold));
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(4);
    layout->addLayout(m_rows);
    m_refusal = UI::TextStyle::label(QString(), 11, this, UI::TextStyle::Tone::secondary);
    m_refusal->setObjectName(QStringLiteral("refusal"));
    m_refusal->setWordWrap(true);
    layout->addWidget(m_refusal);
    QLabel* note = UI::TextStyle::label(
        QStringLiteral("Bookmarks are found in the Command Palette by title or by site, and open in the browser "
                       "they were saved in. They are read from the browsers' own files on this computer when the "
                       "palette or this pane opens, and never leave it."),
        11, this, UI::TextStyle::Tone::secondary);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    layout->addWidget(note);
    connect(m_model, &BookmarkSettingsModel::changed, this, &BookmarkSettingsSection::rebuildRows);
    rebuildRows();
}

void BookmarkSettingsSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_model->refresh();
}

void BookmarkSettingsSection::rebuildRows()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const BookmarkSettingsModel::Row& row : m_model->rows())
        m_rows->addWidget(bookmarkRow(row, *m_model, this));
    const QString refusal = m_model->refusalNote();
    m_refusal->setText(refusal);
    m_refusal->setVisible(!refusal.isEmpty());
}

} // namespace Features::Palette
