#pragma once

#include <QWidget>

class Router;

// The page of a location that no route matches: "Page not found" and "Go home", which goes to
// "/splash" so that the redirect picks the home route.
class NotFoundPage final : public QWidget
{
    Q_OBJECT

public:
    explicit NotFoundPage(Router &router, QWidget *parent = nullptr);
};
