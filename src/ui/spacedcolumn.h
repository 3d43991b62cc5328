#pragma once

#include <QWidget>

class QVBoxLayout;

// A column of views 16 apart. As a page section it adds nothing while it is empty, so the
// section after it gets no extra gap.
class SpacedColumn : public QWidget
{
    Q_OBJECT
public:
    explicit SpacedColumn(QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    // Whether any child is shown.
    bool hasEntries() const;

private:
    QVBoxLayout *m_layout;
};
