#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;

// The warning under a refused code: how many attempts are left before the code stops
// working, amber while more than two remain and red from two down, or that it no longer
// works at all.
class CodeAttemptsNotice : public QWidget
{
    Q_OBJECT
public:
    explicit CodeAttemptsNotice(QWidget *parent = nullptr);

    void setAttempts(std::optional<int> attemptsRemaining, bool locked);

    QString title() const;
    QString detail() const;
    QColor tone() const { return m_tone; }

    static QString titleFor(bool locked);
    static QString detailFor(std::optional<int> attemptsRemaining, bool locked);
    static QColor toneFor(std::optional<int> attemptsRemaining, bool locked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_icon;
    QLabel *m_title;
    QLabel *m_detail;
    QColor m_tone;
};
