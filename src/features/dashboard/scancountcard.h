#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

class ClampedLabel;
class QLabel;

// One menu-scan count: its title with a scanner icon in the accent colour, and the count
// below, "—" while there is none.
class ScanCountCard : public QWidget
{
    Q_OBJECT

public:
    ScanCountCard(const QString &title, const QColor &accent, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setValue(std::optional<qint64> value);

    QString title() const;
    QString valueText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ClampedLabel *m_title;
    QLabel *m_value;
};
