#pragma once

#include "ui/sectioncard.h"

class AppButton;
class FlowLayout;

// The filter row of a list: a card holding a tune icon and the controls in a wrapping row.
class FilterBar : public SectionCard
{
    Q_OBJECT
public:
    explicit FilterBar(QWidget *parent = nullptr);

    void addControl(QWidget *control);

private:
    FlowLayout *m_row;
};

// The "Clear" button of a filter row; pages show it while any filter differs from its default.
AppButton *makeClearFiltersButton(std::function<void()> onPressed);
