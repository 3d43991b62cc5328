#pragma once

#include <QWidget>

class QVBoxLayout;

// A plain box with a 1-wide outline and corner radius 12, holding a column of content at
// the given inset.
class OutlinedBox : public QWidget
{
    Q_OBJECT
public:
    explicit OutlinedBox(int inset, QWidget *parent = nullptr);

    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column;
};
