#pragma once

#include <QWidget>

class QBoxLayout;

// Two sections side by side, each half of the width, from 1024 wide; one above the other
// below that. 24 between them either way.
class InsightsTwoPane : public QWidget
{
    Q_OBJECT

public:
    InsightsTwoPane(QWidget *first, QWidget *second, QWidget *parent = nullptr);

    bool isSideBySide() const;
    static constexpr int sideBySideWidth = 1024;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *m_layout;
};
