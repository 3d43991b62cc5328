#pragma once

#include <QWidget>

#include <optional>

class QVariantAnimation;

// A thin horizontal progress bar in the brand colour: filled to a fraction, or, while the
// fraction is unknown, a segment that runs along the track for as long as it is shown.
class LinearProgress final : public QWidget
{
    Q_OBJECT
public:
    explicit LinearProgress(QWidget *parent = nullptr);

    // From 0 to 1; none for an endless bar.
    void setProgress(std::optional<double> progress);
    std::optional<double> progress() const { return m_progress; }
    bool isIndeterminate() const { return !m_progress; }

    QSize sizeHint() const override { return {100, barHeight}; }

    static constexpr int barHeight = 4;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateAnimation();

    std::optional<double> m_progress;
    QVariantAnimation *m_sweep;
    qreal m_sweepPosition = 0;
};
