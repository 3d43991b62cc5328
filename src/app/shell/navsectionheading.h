#pragma once

#include <QWidget>

// A sidebar section's title in small capitals, with a "Coming soon" pill for sections that
// are not built yet.
class NavSectionHeading final : public QWidget
{
    Q_OBJECT
public:
    NavSectionHeading(const QString &title, bool comingSoon, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isComingSoon() const { return m_comingSoon; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    bool m_comingSoon;
};
