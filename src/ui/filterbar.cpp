/*
 * Builds a padded card around one wrapping row that opens with a painted icon, and appends each
 * later control to the end of that same row.
 */
#include "ui/filterbar.h"

#include "ui/appbutton.h"
#include "ui/flowlayout.h"
#include "ui/icons.h"
#include "ui/theme.h"

#include <QPainter>

namespace {

class TuneIcon : public QWidget
{
public:
    // The 16 px icon is painted from x = 4, so 4 px of the 20 px width stay empty on its left.
    TuneIcon() { setFixedSize(20, 16); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintIcon(painter, QRectF(4, 0, 16, 16), Icons::tune, 16, AppColor::mutedText);
    }
};

} // namespace

FilterBar::FilterBar(QWidget *parent)
    : SectionCard(parent)
    , m_row(new FlowLayout(nullptr, 8))
{
    setPadding(12);
    m_row->addWidget(new TuneIcon);
    // The row was created without a parent; adding it here ties it to the card.
    contentLayout()->addLayout(m_row);
}

void FilterBar::addControl(QWidget *control)
{
    m_row->addWidget(control);
}

AppButton *makeClearFiltersButton(std::function<void()> onPressed)
{
    auto *button = new AppButton(QStringLiteral("Clear"), AppButtonVariant::tertiaryGray, AppButtonSize::h40);
    button->setLeadingIcon(Icons::close);
    button->setAction(std::move(onPressed));
    return button;
}
