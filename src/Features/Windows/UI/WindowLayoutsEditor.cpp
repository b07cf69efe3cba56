#include "Features/Windows/UI/WindowLayoutsEditor.h"

#include "Features/Windows/WindowService.h"
#include "Features/Windows/WindowsSettings.h"
#include "UI/Kit/TextStyle.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Windows {

namespace {

constexpr int nameFieldWidth = 220;
constexpr int summaryLines = 2;

QPushButton* smallLayoutButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    UI::TextStyle::setPixelSize(button, 11);
    return button;
}

} // namespace

WindowLayoutsEditor::WindowLayoutsEditor(WindowService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_empty = UI::TextStyle::label(QStringLiteral("No layouts saved yet."), 11, this, UI::TextStyle::Tone::secondary);
    layout->addWidget(m_empty);
    m_rows = new QVBoxLayout;
    layout->addLayout(m_rows);

    auto* captureRow = new QHBoxLayout;
    captureRow->setSpacing(8);
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(QStringLiteral("Name this arrangement"));
    m_name->setMaximumWidth(nameFieldWidth);
    captureRow->addWidget(m_name);
    m_capture = new QPushButton(QStringLiteral("Capture"), this);
    captureRow->addWidget(m_capture);
    captureRow->addStretch(1);
    layout->addLayout(captureRow);
    m_limit = UI::TextStyle::label(WindowService::layoutLimitSentence, 10, this, UI::TextStyle::Tone::secondary);
    layout->addWidget(m_limit);

    connect(m_name, &QLineEdit::textChanged, this, &WindowLayoutsEditor::showCaptureState);
    connect(m_capture, &QPushButton::clicked, this, [this] {
        const QString name = trimmedName(m_name->text());
        m_name->clear();
        // A capture that finds nothing says so through the service's error.
        m_service.captureLayout(name);
    });
    connect(&m_service, &WindowService::changed, this, &WindowLayoutsEditor::showLayouts);
    showLayouts();
}

WindowLayoutsEditor::~WindowLayoutsEditor() = default;

QString WindowLayoutsEditor::trimmedName(const QString& typed)
{
    qsizetype start = 0;
    qsizetype end = typed.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(typed.at(start)))
        ++start;
    while (end > start && blank(typed.at(end - 1)))
        --end;
    return typed.mid(start, end - start);
}

QWidget* WindowLayoutsEditor::layoutRow(qsizetype index)
{
    const WindowLayout& shown = m_service.layouts().at(index);
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(UI::TextStyle::label(shown.name, 12, row, UI::TextStyle::Tone::primary, QFont::Medium));
    QLabel* summary = UI::TextStyle::label(shown.summary(), 10, row, UI::TextStyle::Tone::secondary);
    summary->setWordWrap(true);
    // Two lines at most: it grows downwards, then is cut.
    summary->setMaximumHeight(QFontMetrics(summary->font()).lineSpacing() * summaryLines);
    texts->addWidget(summary);
    layout->addLayout(texts, 1);
    QPushButton* apply = smallLayoutButton(QStringLiteral("Apply"), row);
    QPushButton* remove = smallLayoutButton(QStringLiteral("Remove"), row);
    layout->addWidget(apply);
    layout->addWidget(remove);
    const QUuid id = shown.id;
    const auto withLayout = [this, id](auto act) {
        for (const WindowLayout& layout : m_service.layouts())
            if (layout.id == id)
                return act(layout);
    };
    connect(apply, &QPushButton::clicked, this,
            [this, withLayout] { withLayout([this](const WindowLayout& layout) { m_service.apply(layout); }); });
    connect(remove, &QPushButton::clicked, this, [this, withLayout] {
        withLayout([this](const WindowLayout& layout) { m_service.removeLayout(WindowLayout(layout)); });
    });
    return row;
}

void WindowLayoutsEditor::showLayouts()
{
    // A row's own button may be what called: rows go later.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    for (qsizetype index = 0; index < m_service.layouts().size(); ++index)
        m_rows->addWidget(layoutRow(index));
    m_empty->setVisible(m_service.layouts().isEmpty());
    showCaptureState();
}

void WindowLayoutsEditor::showCaptureState()
{
    const bool full = m_service.layouts().size() >= WindowsSettings::layoutLimit;
    m_capture->setEnabled(!full && !trimmedName(m_name->text()).isEmpty());
    m_limit->setVisible(full);
}

bool WindowLayoutsEditor::showsEmptyState() const
{
    return m_empty->isVisibleTo(this);
}

bool WindowLayoutsEditor::showsLimit() const
{
    return m_limit->isVisibleTo(this);
}

QStringList WindowLayoutsEditor::shownRows() const
{
    QStringList rows;
    for (int index = 0; index < m_rows->count(); ++index) {
        const QList<QLabel*> labels = m_rows->itemAt(index)->widget()->findChildren<QLabel*>();
        rows.append(labels.value(0)->text() + u'|' + labels.value(1)->text());
    }
    return rows;
}

QList<QPushButton*> WindowLayoutsEditor::rowButtons(const QString& text) const
{
    QList<QPushButton*> buttons;
    for (int index = 0; index < m_rows->count(); ++index)
        for (QPushButton* button : m_rows->itemAt(index)->widget()->findChildren<QPushButton*>())
            if (button->text() == text)
                buttons.append(button);
    return buttons;
}

} // namespace Features::Windows
