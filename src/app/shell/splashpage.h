#pragma once

#include <QWidget>

// The page while the session is being decided at start-up: the logo, a spinner and
// "Connecting to server…". The router leaves it once the session is known.
class SplashPage final : public QWidget
{
    Q_OBJECT
public:
    explicit SplashPage(QWidget *parent = nullptr);

    static QString message();
};
