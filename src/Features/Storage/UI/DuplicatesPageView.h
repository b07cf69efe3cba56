#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Platform {
class VolumeInfo;
}

namespace Features::Storage {

class CleanupStage;
class DuplicateStager;
class StorageService;
struct DuplicateFile;
struct DuplicateGroup;

// The Duplicates page: the groups of identical files the duplicate scan
// found, the copy each keeps, and the way to put the other copies on the
// cleanup stage through the stager, which compares each again first. Scans
// only when asked; its only state is how many groups it shows.
class DuplicatesPageView : public QWidget {
    Q_OBJECT
public:
    using Reveal = std::function<void(const QString& path)>;

    // `volumes` gives the disks the scan may look in besides the home folder.
    DuplicatesPageView(StorageService& service, CleanupStage& stage, DuplicateStager& stager, const Platform::VolumeInfo& volumes,
                        Reveal reveal, QWidget* parent = nullptr);

    // The toolbar's scan button: "Scan", then "Scan Again"; off while scanning.
    QPushButton* scanButton() const { return m_scan; }
    int shown() const { return m_shown; }
    QPushButton* moreButton() const { return m_more; }
    QLabel* summaryLine() const { return m_summaryLine; }
    QLabel* stagerLine() const { return m_stagerLine; }
    QWidget* emptyState() const { return m_empty; }
    // The group cards in view, in order.
    QList<QWidget*> cards() const { return m_cards; }

    void scan();
    void showMore();

private:
    void rebuild();
    void rebuildEmpty();
    QWidget* makeSummary();
    QWidget* makeCard(const DuplicateGroup& group);
    QWidget* makeRow(const DuplicateFile& file, const DuplicateGroup& group, bool isKept);
    QComboBox* makeRootPicker(QWidget* parent, int width);
    void stageRest(const DuplicateGroup& group, const DuplicateFile& kept);
    QString rootName() const;

    StorageService& m_service;
    CleanupStage& m_stage;
    DuplicateStager& m_stager;
    const Platform::VolumeInfo& m_volumes;
    Reveal m_reveal;
    QString m_home;
    int m_shown;
    QPushButton* m_scan = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_listColumn = nullptr;
    QLabel* m_summaryLine = nullptr;
    QLabel* m_stagerLine = nullptr;
    QPushButton* m_more = nullptr;
    QList<QWidget*> m_cards;
    bool m_rebuildQueued = false;
};

} // namespace Features::Storage
