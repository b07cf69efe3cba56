#include "Features/Shortcuts/UI/ShortcutRecorder.h"

#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Features/Shortcuts/ShortcutCatalogue.h"
#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Features::Shortcuts {

ShortcutRecorder::ShortcutRecorder(ShortcutCatalogue& catalogue, Binding binding, Options options, QWidget* parent,
                                   ShortcutRecorderField::Hooks hooks)
    : QWidget(parent)
    , m_catalogue(catalogue)
    , m_binding(std::move(binding))
    , m_options(std::move(options))
    , m_field(new ShortcutRecorderField(std::move(hooks), this))
    , m_problem(UI::TextStyle::label({}, 11, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_problem);
    layout->addWidget(m_field);
    m_problem->setStyleSheet(QStringLiteral("color: rgb(255, 149, 0);"));
    m_problem->setVisible(false);

    m_field->onChange = [this](const Shortcut& shortcut) {
        if (m_binding.write)
            m_binding.write(shortcut);
    };
    m_field->refusal = [this](const Core::GlobalShortcut& candidate, const Shortcut& current) {
        return refusalFor(candidate, current);
    };
    if (m_options.followsChanges) {
        connect(&catalogue.registry(), &Core::ShortcutRegistry::recordsChanged, this, &ShortcutRecorder::refresh);
        connect(&catalogue.actions(), &ActionShortcutStore::bindingsChanged, this, &ShortcutRecorder::refresh);
    }
    refresh();
}

std::optional<QString> ShortcutRecorder::refusalFor(const Core::GlobalShortcut& candidate, const Shortcut& current) const
{
    const auto holder = m_catalogue.conflict(candidate, m_options.owner, current);
    if (!holder)
        return std::nullopt;
    return m_catalogue.displayName(*holder);
}

void ShortcutRecorder::refresh()
{
    QString label = QStringLiteral("Keyboard shortcut");
    if (m_options.label)
        label = *m_options.label;
    else if (const auto entry = m_options.owner ? m_catalogue.entry(*m_options.owner) : std::nullopt)
        label = entry->title;
    m_field->setLabel(label);

    const Shortcut shortcut = m_binding.read ? m_binding.read() : std::nullopt;
    const ShortcutState state =
        m_options.owner ? m_catalogue.state(*m_options.owner, shortcut) : m_catalogue.unownedState(shortcut);
    m_field->setProblem(state.isProblem() ? state.message() : std::nullopt);
    m_field->setShortcut(shortcut);

    const auto text = m_options.showsProblem ? state.shortText() : std::nullopt;
    m_problem->setText(text.value_or(QString()));
    m_problem->setVisible(text.has_value());
}

QString ShortcutRecorder::problemText() const
{
    return m_problem->isHidden() ? QString() : m_problem->text();
}

} // namespace Features::Shortcuts
