#pragma once

#include <QWidget>

// The red strip above the page while the device is offline.
class OfflineBanner final : public QWidget
{
    Q_OBJECT
public:
    explicit OfflineBanner(QWidget *parent = nullptr);

    static QString text();

protected:
    void paintEvent(QPaintEvent *event) override;
};
