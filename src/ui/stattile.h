#pragma once

#include "ui/icons.h"
#include "ui/sectioncard.h"

class ClampedLabel;
class FittedLabel;
class QLabel;

// A counter card: a label with a small icon, the value below it in large figures (shrunk
// as a whole when too wide) and an optional footer. Smaller in a window narrower than 640.
class StatTile : public SectionCard
{
    Q_OBJECT
public:
    StatTile(const QString &label, const QString &value, AppIcon icon, QWidget *parent = nullptr);

    void setValue(const QString &value);
    void setValueColor(const QColor &color);
    void setFooter(QWidget *footer);

    QString value() const;
    FittedLabel *valueLabel() const { return m_value; }
    ClampedLabel *labelWidget() const { return m_label; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applySizes();

    ClampedLabel *m_label;
    FittedLabel *m_value;
    QWidget *m_footerSlot;
    bool m_compact = false;
    bool m_sized = false;
};
