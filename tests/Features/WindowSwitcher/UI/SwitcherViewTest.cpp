#include "Features/WindowSwitcher/UI/SwitcherView.h"

#include "Features/WindowSwitcher/UI/SwitcherTile.h"
#include "Support/ShownPicture.h"

#include <QImage>
#include <QLabel>
#include <QTextLayout>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;

namespace {

SwitcherItem viewItem(qint32 pid, const QString& name, int index, const QString& title, bool minimised = false)
{
    return {{pid, std::nullopt, name, false}, SwitcherWindow{pid, index, title, minimised, QRectF(0, 0, 800, 600)}};
}

SwitcherState viewState()
{
    return SwitcherState({viewItem(1, "Editor", 0, "notes.txt"), viewItem(1, "Editor", 1, "todo.txt", true),
                          viewItem(2, "Terminal", 0, "")},
                         QStringLiteral("1.1"), 2);
}

QImage grabbed(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image);
    return image;
}

} // namespace

TEST(SwitcherView, PicturesIconsAndNothingMatches)
{
    SwitcherView view;
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    view.show({viewState(), {{QStringLiteral("1.0"), red}}, true, 1000});
    EXPECT_EQ(view.width(), 2 * 16 + 3 * 216 - 8);
    ASSERT_EQ(view.tiles().size(), 3);
    EXPECT_EQ(view.headerText(), "Type to filter");
    EXPECT_EQ(view.footerText(), SwitcherView::footer(true));
    EXPECT_TRUE(view.tiles().at(1)->isSelected());
    EXPECT_EQ(view.tiles().at(2)->mainLine(), "Terminal") << "an untitled window shows its app's name";
    const QImage pictures = grabbed(view);
    // The first tile's picture area holds the red picture.
    const QPoint inPicture = view.tiles().at(0)->geometry().topLeft() + QPoint(104, 60);
    const QPoint mapped = view.tiles().at(0)->parentWidget()->mapTo(&view, inPicture);
    EXPECT_EQ(pictures.pixelColor(mapped), QColor(Qt::red));
    keepPicture(pictures, QStringLiteral("switcher-pictures.png"));

    view.show({viewState(), {}, false, 1000});
    EXPECT_EQ(view.width(), 2 * 16 + 3 * 124 - 8);
    keepPicture(grabbed(view), QStringLiteral("switcher-icons.png"));

    SwitcherState filtered = viewState();
    filtered.setFilter(QStringLiteral("zzz"));
    view.show({filtered, {}, false, 1000});
    EXPECT_TRUE(view.tiles().isEmpty());
    EXPECT_EQ(view.emptyText(), QStringLiteral("Nothing matches \u201Czzz\u201D"));
    EXPECT_EQ(view.footerText(), SwitcherView::footer(false));
    keepPicture(grabbed(view), QStringLiteral("switcher-no-match.png"));
}

// A tile shown again in a look already drawn comes from the painting kept,
// and looks the same as one drawn afresh; another look is drawn anew.
TEST(SwitcherView, ATileShownAgainIsDrawnFromItsKeptPainting)
{
    SwitcherTile::Paintings kept;
    const SwitcherItem item = viewItem(1, "Editor", 0, "notes.txt");
    SwitcherTile first(item, {}, false, &kept);
    const QImage drawn = grabbed(first);
    ASSERT_EQ(kept.size(), 1);
    SwitcherTile unkept(item, {}, false);
    EXPECT_EQ(grabbed(unkept), drawn);

    SwitcherTile again(item, {}, false, &kept);
    EXPECT_EQ(grabbed(again), drawn);
    EXPECT_EQ(kept.size(), 1) << "drawn from the painting kept";
    again.setSelected(true);
    const QImage selected = grabbed(again);
    EXPECT_NE(selected, drawn);
    EXPECT_EQ(kept.size(), 2);

    SwitcherTile renamed(viewItem(1, "Editor", 0, "todo.txt"), {}, false, &kept);
    EXPECT_NE(grabbed(renamed), drawn);
    EXPECT_EQ(kept.size(), 3);
}

TEST(SwitcherView, HoverSelectsAndAClickChooses)
{
    SwitcherView view;
    QStringList hovered;
    QStringList chosen;
    view.onHover = [&](const QString& id) { hovered.append(id); };
    view.onChoose = [&](const QString& id) { chosen.append(id); };
    view.show({viewState(), {}, false, 1000});
    SwitcherTile* terminal = view.tiles().at(2);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(terminal, &enter);
    QTest::mouseClick(terminal, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(hovered, QStringList{QStringLiteral("2.0")});
    EXPECT_EQ(chosen, QStringList{QStringLiteral("2.0")});
}

TEST(SwitcherView, ANewSelectionBelowTheRowsShownScrollsItIntoView)
{
    QList<SwitcherItem> items;
    for (int index = 0; index < 20; ++index)
        items.append(viewItem(1, "Editor", index, QStringLiteral("file %1").arg(index)));
    SwitcherView view;
    view.show({SwitcherState(items, QStringLiteral("1.19"), std::nullopt), {}, true, 1000});
    EXPECT_EQ(view.scrollTarget(), 0) << "the first selection shown does not scroll";
    view.show({SwitcherState(items, QStringLiteral("1.0"), std::nullopt), {}, true, 1000});
    EXPECT_EQ(view.scrollTarget(), 0);
    view.show({SwitcherState(items, QStringLiteral("1.19"), std::nullopt), {}, true, 1000});
    EXPECT_GT(view.scrollTarget(), 0);
}

// However narrow the list, the footer wraps between its hints: a key never
// ends a line without what it does.
TEST(SwitcherView, TheFooterWrapsBetweenHintsNeverInsideOne)
{
    SwitcherView view;
    for (const bool filterIsEmpty : {true, false}) {
        SwitcherState state({viewItem(2, "Terminal", 0, "")}, QStringLiteral("2.0"), 2);
        if (!filterIsEmpty)
            state.setFilter(QStringLiteral("t"));
        view.show({state, {}, false, 1000});
        const QString shown = view.footerText();
        const QLabel* footer = nullptr;
        for (const QLabel* label : view.findChildren<QLabel*>())
            if (label->text() == shown)
                footer = label;
        ASSERT_TRUE(footer);
        QTextLayout layout(shown, footer->font());
        QTextOption wrapping;
        wrapping.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(wrapping);
        layout.beginLayout();
        QStringList lines;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(footer->contentsRect().width());
            lines.append(shown.mid(line.textStart(), line.textLength()).replace(QChar(0x00A0), u' '));
        }
        layout.endLayout();
        ASSERT_GT(lines.size(), 2) << "the list is narrow enough to wrap";
        for (const QString& pair : SwitcherView::footerPairs(filterIsEmpty))
            EXPECT_TRUE(std::any_of(lines.cbegin(), lines.cend(), [&](const QString& line) { return line.contains(pair); }))
                << pair.toStdString() << " is split: " << lines.join(u'|').toStdString();
    }
}
