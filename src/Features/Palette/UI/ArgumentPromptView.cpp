#include "Features/Palette/UI/ArgumentPromptView.h"

#include "Base/Text/KeyNames.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/UI/PaletteFooter.h"
#include "UI/Kit/TextStyle.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Palette {

namespace {

const char* const noHelpText =
    "This script does not say what it takes. Whatever you type arrives as $1, $2 and so on.";

} // namespace

ArgumentPromptView::ArgumentPromptView(CommandPaletteModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* explanation = new QVBoxLayout;
    explanation->setContentsMargins(16, 16, 16, 16);
    explanation->setSpacing(10);
    m_subtitle = UI::TextStyle::label(QString(), 12, this, UI::TextStyle::Tone::secondary);
    explanation->addWidget(m_subtitle);
    m_helpBox = new QWidget(this);
    m_helpLines = new QVBoxLayout(m_helpBox);
    m_helpLines->setContentsMargins(0, 0, 0, 0);
    m_helpLines->setSpacing(5);
    explanation->addWidget(m_helpBox);
    explanation->addWidget(UI::TextStyle::label(
        QStringLiteral("Separated by spaces. Quote a value to keep its spaces: \"New York\". Nothing is passed "
                       "through a shell."),
        11, this, UI::TextStyle::Tone::secondary));
    m_problem = UI::TextStyle::label(QString(), 12, this);
    m_problem->setStyleSheet(QStringLiteral("color: #f0883e;"));
    explanation->addWidget(m_problem);
    column->addLayout(explanation);
    column->addStretch(1);
    column->addWidget(new PaletteFooter({{Base::KeyNames::key(QStringLiteral("return")), QStringLiteral("Run")},
                                         {Base::KeyNames::key(QStringLiteral("escape")), QStringLiteral("Back")}},
                                        this));
    refresh();
}

QString ArgumentPromptView::helpText() const
{
    QStringList lines;
    for (int i = 0; i < m_helpLines->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(m_helpLines->itemAt(i)->widget()))
            lines.append(label->text());
    }
    return lines.join(QLatin1Char('\n'));
}

void ArgumentPromptView::refresh()
{
    const std::optional<Shell::Action>& row = m_model.argumentTarget();
    if (!row || !row->argumentPrompt())
        return;
    m_subtitle->setText(row->subtitle().value_or(QString()));
    m_subtitle->setVisible(row->subtitle().has_value());
    while (QLayoutItem* item = m_helpLines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList& help = row->argumentPrompt()->help;
    if (help.isEmpty()) {
        m_helpLines->addWidget(
            UI::TextStyle::label(QString::fromUtf8(noHelpText), 12, m_helpBox, UI::TextStyle::Tone::secondary));
    }
    for (const QString& line : help) {
        QLabel* label = UI::TextStyle::label(line, 12, m_helpBox);
        label->setFont([&] {
            QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
            font.setPixelSize(12);
            return font;
        }());
        m_helpLines->addWidget(label);
    }
    const std::optional<QString> problem = m_model.argumentProblem();
    const bool shows = problem && !m_model.argumentText().isEmpty();
    m_problem->setText(shows ? QStringLiteral("⚠ ") + *problem : QString());
    m_problem->setVisible(shows);
}

} // namespace Features::Palette
