#include "UI/Settings/Presets/PresetPickerSection.h"

#include "Shell/Onboarding/PresetModel.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Settings/Presets/PresetSummaryView.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace UI {

PresetPickerSection::PresetPickerSection(Shell::PresetModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TextStyle::label(QStringLiteral("Start from a preset"), 13, nullptr, TextStyle::Tone::primary,
                                       QFont::Bold));
    const QList<Shell::SetupPreset>& presets = Shell::SetupPreset::all();
    for (int index = 0; index < presets.size(); ++index) {
        const Shell::SetupPreset& preset = presets.at(index);
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 2, 0, 2);
        rowLayout->setSpacing(8);
        auto* symbol = new QLabel;
        symbol->setFixedWidth(18);
        symbol->setAlignment(Qt::AlignCenter);
        symbol->setPixmap(Symbols::tinted(preset.symbol, TextStyle::colour(this, TextStyle::Tone::secondary), 12,
                                          devicePixelRatioF()));
        rowLayout->addWidget(symbol);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(1);
        texts->addWidget(TextStyle::label(preset.title, 13, nullptr));
        QLabel* purpose = TextStyle::label(preset.purpose, 10, nullptr, TextStyle::Tone::secondary);
        // A long purpose takes a second line rather than widening the pane.
        purpose->setWordWrap(true);
        texts->addWidget(purpose);
        rowLayout->addLayout(texts, 1);
        auto* button = new QPushButton(QStringLiteral("Review"));
        button->setObjectName(preset.id);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, index] { review(index); });
        rowLayout->addWidget(button);
        layout->addWidget(row);
    }
}

QPushButton* PresetPickerSection::reviewButton(const QString& presetId) const
{
    return findChild<QPushButton*>(presetId);
}

void PresetPickerSection::review(int index)
{
    if (m_sheet)
        return;
    const Shell::PresetPlan plan = m_model.plan(Shell::SetupPreset::all().at(index));
    auto* sheet = new QDialog(window());
    // However it closes (Escape, its close button), nothing is applied and
    // the plan is dropped.
    connect(sheet, &QDialog::finished, this, [this, sheet] {
        if (m_sheet == sheet)
            m_sheet = nullptr;
        sheet->deleteLater();
    });
    sheet->setWindowTitle(plan.preset.title);
    sheet->setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PresetSummaryView(
        plan, m_model.descriptions(), QStringLiteral("Apply"),
        [this, sheet, plan] {
            m_model.apply(plan);
            sheet->accept();
        },
        [sheet] { sheet->reject(); }));
    sheet->setFixedWidth(420);
    sheet->adjustSize();
    m_sheet = sheet;
    sheet->open();
}

} // namespace UI
