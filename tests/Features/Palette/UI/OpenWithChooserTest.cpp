#include "Features/Palette/UI/OpenWithChooser.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using Features::Palette::OpenWithChooser;

TEST(OpenWithChooser, OpensTheFileWithTheChosenApplicationOnly)
{
    QStringList chosen;
    OpenWithChooser chooser(QStringLiteral("/home/bob/<i>plan.txt"),
                            {{"org.example.Editor", "Editor"}, {"org.example.Viewer", "Viewer"}},
                            [&](const QString& id) { chosen.append(id); });
    const auto labels = chooser.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.first()->text(), QStringLiteral("Choose an app to open <i>plan.txt"));
    EXPECT_EQ(labels.first()->textFormat(), Qt::PlainText);
    ASSERT_EQ(chooser.list()->count(), 2);
    EXPECT_EQ(chooser.list()->item(0)->text(), QStringLiteral("Editor"));
    EXPECT_EQ(chooser.list()->currentRow(), 0) << "the default application is chosen unless the person picks another";

    chooser.list()->setCurrentRow(1);
    chooser.openButton()->click();
    EXPECT_EQ(chosen, QStringList{"org.example.Viewer"});

    OpenWithChooser nothing(QStringLiteral("/home/bob/odd.xyz"), {}, [&](const QString& id) { chosen.append(id); });
    EXPECT_FALSE(nothing.openButton()->isEnabled());
}
