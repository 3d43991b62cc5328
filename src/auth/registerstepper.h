#pragma once

#include <QWidget>

// The three steps of registration as a centred row of numbered circles joined by bars: the
// current step filled in the brand colour, done steps faint with a check mark, later steps
// grey.
class RegisterStepper : public QWidget
{
    Q_OBJECT
public:
    static constexpr int stepCount = 3;
    static constexpr int circleSize = 32;

    explicit RegisterStepper(int current = 0, QWidget *parent = nullptr);

    int current() const { return m_current; }
    void setCurrent(int current);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_current;
};
