#pragma once

#include "Features/Storage/Scan/LargeFileScanner.h"
#include "Features/Storage/Space/SpaceTexts.h"
#include "UI/Kit/DiskInspector.h"

#include <QDateTime>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace Features::Storage {

class CleanupStage;
class SpacePageModel;
struct FolderItem;

// The Space page's right-hand column: with nothing selected, what the folder
// shown holds; with a child selected, what it is, and the ways to reveal it,
// open it and put it on the cleanup stage, or why it cannot go there.
class SpaceInspector : public UI::DiskInspector {
    Q_OBJECT
public:
    struct Environment {
        QString home;
        std::function<QList<LargeFileScanner::Root>()> roots;
        std::function<void(const QString& path)> reveal;
        std::function<QDateTime()> now;
    };

    SpaceInspector(SpacePageModel& model, CleanupStage& stage, Environment environment, QWidget* parent = nullptr);

    // What the column shows now, for tests and the screen reader alike.
    QString title() const;
    QString figure() const;
    const QList<SpaceTexts::Fact>& facts() const { return m_facts; }
    QPushButton* stageButton() const { return m_stageButton; }
    QPushButton* revealButton() const { return m_revealButton; }
    QPushButton* openButton() const { return m_openButton; }
    QString note() const;
    // The share bar's filled fraction of its track; none without a bar.
    std::optional<double> shownShare() const { return m_shownShare; }
    bool showsDetail() const { return m_showsDetail; }

private:
    void rebuild();
    void clear();
    void addSummary();
    void addDetail(const FolderItem& child);
    void addIcon(const QString& path, bool isDirectory);
    void addFigure(qint64 bytes);
    void addFacts(const QList<SpaceTexts::Fact>& facts, int spacing);
    void addNote(const QString& text, bool secondary);
    void toggleStaged(const FolderItem& child);

    SpacePageModel& m_model;
    CleanupStage& m_stage;
    Environment m_environment;
    QLabel* m_title = nullptr;
    QString m_figureText;
    QLabel* m_note = nullptr;
    QPushButton* m_stageButton = nullptr;
    QPushButton* m_revealButton = nullptr;
    QPushButton* m_openButton = nullptr;
    QList<SpaceTexts::Fact> m_facts;
    std::optional<double> m_shownShare;
    bool m_showsDetail = false;
};

} // namespace Features::Storage
