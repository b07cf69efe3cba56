#include "Features/Snippets/UI/SnippetEditor.h"

#include "Core/Appearance/Tint.h"
#include "Features/Snippets/SnippetService.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Features::Snippets {

namespace {

constexpr int snippetStatusSymbolSize = 14;

QFont snippetMonospacedFont(int pixelSize)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixelSize);
    return font;
}

QLabel* snippetCaption(const QString& text, QWidget* parent)
{
    return UI::TextStyle::label(text, 11, parent, UI::TextStyle::Tone::secondary);
}

} // namespace

SnippetEditor::SnippetEditor(const Snippet& snippet, SnippetService& service, QWidget* parent)
    : QWidget(parent), m_model(snippet, service)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(14, 14, 14, 14);
    stack->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->addWidget(snippetCaption(QStringLiteral("Trigger"), this));
    header->addStretch(1);
    m_enabled = new QCheckBox(QStringLiteral("Enabled"), this);
    m_enabled->setChecked(snippet.isEnabled);
    UI::TextStyle::setPixelSize(m_enabled, 11);
    header->addWidget(m_enabled);
    stack->addLayout(header);

    m_trigger = new QLineEdit(snippet.trigger, this);
    m_trigger->setPlaceholderText(QStringLiteral(";me"));
    m_trigger->setFont(snippetMonospacedFont(13));
    stack->addWidget(m_trigger);

    stack->addWidget(snippetCaption(QStringLiteral("Expands to"), this));
    m_expansion = new QPlainTextEdit(this);
    m_expansion->setPlainText(snippet.expansion);
    UI::TextStyle::setPixelSize(m_expansion, 13);
    m_expansion->setMinimumHeight(120);
    // Lines wrap, so there is never anything to scroll to sideways.
    m_expansion->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    stack->addWidget(m_expansion, 1);

    QLabel* help = UI::TextStyle::label(SnippetEditorModel::placeholderHelp(), 10, this, UI::TextStyle::Tone::secondary);
    help->setFont(snippetMonospacedFont(10));
    help->setWordWrap(true);
    help->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    stack->addWidget(help);

    auto* status = new QHBoxLayout;
    status->setSpacing(6);
    m_statusIcon = new QLabel(this);
    m_statusText = new QLabel(this);
    m_statusText->setTextFormat(Qt::PlainText);
    UI::TextStyle::setPixelSize(m_statusText, 11);
    status->addWidget(m_statusIcon, 0, Qt::AlignTop);
    status->addWidget(m_statusText, 1);
    stack->addLayout(status);

    // The first value is the stored one; only later edits are written back.
    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
        m_model.setEnabled(on);
        showStatus();
    });
    connect(m_trigger, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model.setTrigger(text);
        showStatus();
    });
    connect(m_expansion, &QPlainTextEdit::textChanged, this, [this] {
        m_model.setExpansion(m_expansion->toPlainText());
        showStatus();
    });
    // Another snippet's change can make or end a clash with this one.
    connect(&service, &SnippetService::snippetsChanged, this, &SnippetEditor::showStatus);
    showStatus();
}

void SnippetEditor::showStatus()
{
    const SnippetEditorModel::Status status = m_model.status();
    const QColor orange = Core::Tints::colour(Core::Tint::orange);
    const QColor colour = status.isProblem ? orange : UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary);
    const QString symbol = status.isProblem ? QStringLiteral("exclamationmark.triangle") : QStringLiteral("checkmark.circle");
    m_statusIcon->setPixmap(UI::Symbols::tinted(symbol, colour, snippetStatusSymbolSize, devicePixelRatioF()));
    m_statusText->setText(status.text);
    m_statusText->setWordWrap(status.isProblem);
    QPalette palette = m_statusText->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_statusText->setPalette(palette);
}

} // namespace Features::Snippets
