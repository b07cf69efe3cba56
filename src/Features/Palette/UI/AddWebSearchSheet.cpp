#include "Features/Palette/UI/AddWebSearchSheet.h"

#include "Core/Appearance/Tint.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Palette {

namespace {

constexpr int addSearchSheetWidth = 420;
constexpr int addSearchMessagePixelSize = 11;

const QString addSearchQueryHint = QStringLiteral("{query} in the URL is replaced by the words typed after the keyword.");

QLineEdit* addSearchField(const QString& text, const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(text, parent);
    field->setPlaceholderText(placeholder);
    return field;
}

} // namespace

AddWebSearchSheet::AddWebSearchSheet(OnAdd onAdd, QWidget* parent)
    : QDialog(parent)
    , m_onAdd(std::move(onAdd))
{
    setWindowTitle(QStringLiteral("Add a Web Search"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(addSearchSheetWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(14);
    layout->addWidget(UI::TextStyle::label(QStringLiteral("Add a Web Search"), 13, this, UI::TextStyle::Tone::primary,
                                           QFont::Bold));

    auto* form = new QFormLayout;
    m_name = addSearchField(m_draft.name, QStringLiteral("Kagi"), this);
    m_keyword = addSearchField(m_draft.keyword, QStringLiteral("k"), this);
    m_url = addSearchField(m_draft.urlTemplate, QStringLiteral("https://kagi.com/search?q={query}"), this);
    form->addRow(QStringLiteral("Name"), m_name);
    form->addRow(QStringLiteral("Keyword"), m_keyword);
    form->addRow(QStringLiteral("URL"), m_url);
    layout->addLayout(form);

    auto* messageRow = new QHBoxLayout;
    m_messageIcon = new QLabel(this);
    m_message = UI::TextStyle::label(QString(), addSearchMessagePixelSize, this);
    m_message->setWordWrap(true);
    messageRow->addWidget(m_messageIcon);
    messageRow->addWidget(m_message, 1);
    layout->addLayout(messageRow);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setAutoDefault(false);
    m_add = new QPushButton(QStringLiteral("Add"), this);
    m_add->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(m_add);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_add, &QPushButton::clicked, this, [this] { addAndClose(); });
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) { m_draft.name = text; showDraft(); });
    connect(m_keyword, &QLineEdit::textChanged, this, [this](const QString& text) { m_draft.keyword = text; showDraft(); });
    connect(m_url, &QLineEdit::textChanged, this, [this](const QString& text) { m_draft.urlTemplate = text; showDraft(); });
    showDraft();
}

QString AddWebSearchSheet::messageText() const
{
    return m_message->text();
}

void AddWebSearchSheet::showDraft()
{
    const auto problem = m_draft.shownProblem();
    m_message->setText(problem.value_or(addSearchQueryHint));
    QPalette palette = m_message->palette();
    const QPalette standard = QWidget::palette();
    palette.setColor(QPalette::WindowText, problem ? Core::Tints::colour(Core::Tint::orange)
                                                   : standard.color(QPalette::PlaceholderText));
    m_message->setPalette(palette);
    m_messageIcon->setVisible(problem.has_value());
    if (problem) {
        const int size = m_message->fontMetrics().height();
        m_messageIcon->setPixmap(UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle"),
                                                     Core::Tints::colour(Core::Tint::orange), size, devicePixelRatioF()));
    }
    m_add->setEnabled(m_draft.canAdd());
}

void AddWebSearchSheet::addAndClose()
{
    if (!m_draft.canAdd())
        return;
    if (m_onAdd)
        m_onAdd(m_draft.cleaned());
    accept();
}

} // namespace Features::Palette
