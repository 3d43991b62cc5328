#pragma once

#include <QWidget>

class QVBoxLayout;

// Shows one of its views at a time and takes the size of that one only (a stacked layout
// would take the largest of them all). The focus inside a view that goes stays on the stack.
class ViewStack : public QWidget
{
    Q_OBJECT

public:
    explicit ViewStack(QWidget *parent = nullptr);

    void addView(QWidget *view);
    void setCurrent(QWidget *view);
    QWidget *current() const { return m_current; }

private:
    QVBoxLayout *m_layout;
    QWidget *m_current = nullptr;
};
