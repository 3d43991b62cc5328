#pragma once

#include <QLabel>

// An amount on one line, never broken inside the number. It takes its whole width up to the
// width of the largest real amount, so that a number from a broken record cannot push the
// name beside it out of the card; such a number is cut with an ellipsis.
class AmountLabel : public QLabel
{
    Q_OBJECT
public:
    // widest: the largest real amount, as text.
    AmountLabel(const QString &text, const QString &widest, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_widest;
};
