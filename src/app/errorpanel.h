#pragma once

#include <QFrame>

// Stands in for a view that failed to build. The failure itself is not shown.
class ErrorPanel final : public QFrame
{
    Q_OBJECT
public:
    explicit ErrorPanel(QWidget *parent = nullptr);

    static QString message();
};
