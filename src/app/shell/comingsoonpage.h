#pragma once

#include <QWidget>

// The page of sections that are not built yet.
class ComingSoonPage final : public QWidget
{
    Q_OBJECT

public:
    explicit ComingSoonPage(QWidget *parent = nullptr);
};
