#pragma once

#include "core/insights/insightsrange.h"

#include <QList>
#include <QObject>

#include <functional>

class AppButton;
class QWidget;

// The period chips: "Today", "7 days", "30 days" and the custom span ("Custom", or its days
// once picked). They show a range; a tap is reported and the owner sets the range.
class RangeChips : public QObject
{
    Q_OBJECT

public:
    explicit RangeChips(QObject *parent = nullptr);

    // The buttons, in order, for the page header.
    QList<AppButton *> buttons() const;
    void show(const InsightsRange &range, const QDateTime &now);

    void setOnPreset(std::function<void(const QString &preset)> onPreset);
    void setOnCustom(std::function<void()> onCustom);

    AppButton *presetButton(const QString &preset) const;
    AppButton *customButton() const { return m_custom; }

    // "Custom", or "3 Mar – 9 Mar" (the end being now when the span has none).
    static QString customLabel(const InsightsRange &range, const QDateTime &now);

private:
    QList<AppButton *> m_presets;
    AppButton *m_custom;
};
