#pragma once

#include <QWidget>

// Lays the lock screen over its child while the app is locked and a user is signed in. Until
// the app lock exists it always shows its child.
class AppLockGate final : public QWidget
{
    Q_OBJECT

public:
    explicit AppLockGate(QWidget *child, QWidget *parent = nullptr);
};
