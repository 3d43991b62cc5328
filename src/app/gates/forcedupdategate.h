#pragma once

#include <QWidget>

// Wraps the whole app; blocks it while the running version is too old for the server. Until
// the updater exists it always shows its child.
class ForcedUpdateGate final : public QWidget
{
    Q_OBJECT

public:
    explicit ForcedUpdateGate(QWidget *child, QWidget *parent = nullptr);
};
