#pragma once

#include <QWidget>

namespace Features::Compress {

// The file list's card: the storage pages' card fill, and a dashed outline
// in the accent colour while a drag of files is over the page.
class CompressCard : public QWidget {
public:
    explicit CompressCard(QWidget* parent = nullptr) : QWidget(parent) {}

    void setOutlined(bool outlined);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_outlined = false;
};

} // namespace Features::Compress
