#include "Features/Shelf/UI/ShelfSettingsSection.h"

#include "Features/Shelf/ShelfSettings.h"
#include "UI/Settings/SettingsGroup.h"

#include <QPushButton>

namespace Features::Shelf {

UI::SettingsGroup* ShelfSettingsSection::make(const UI::KeyedRecorder& recorder, std::function<void()> showShelf)
{
    auto* group = new UI::SettingsGroup(QStringLiteral("Shelf"));
    if (recorder)
        group->addRow(QStringLiteral("Show the Shelf"),
                      recorder(group, ShelfSettings::shortcut, QStringLiteral("shelfShortcut"), {}));
    QPushButton* show = group->addButton(QStringLiteral("Show the Shelf"));
    QObject::connect(show, &QPushButton::clicked, group, [showShelf = std::move(showShelf)] {
        if (showShelf)
            showShelf();
    });
    group->setFooter(QStringLiteral("A place to put files, text, links and images down in the middle of a drag and "
                                    "drag them out again later."));
    return group;
}

QStringList ShelfSettingsSection::labels()
{
    return {QStringLiteral("Show the Shelf"), QStringLiteral("Shelf")};
}

} // namespace Features::Shelf
