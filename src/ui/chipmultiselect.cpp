/*
 * Builds a wrapping row of checkable chips and turns each click into a proposed new set of
 * indexes. A click toggles the chip itself and emits changed() with an edited copy, while
 * m_selected moves only in setSelected(). The chip therefore runs ahead of the stored set until
 * the owner passes the new set back.
 */
#include "ui/chipmultiselect.h"

#include "ui/flowlayout.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

namespace {

// A chip: white with an outline, or brand-filled with white text when selected.
class Chip : public QAbstractButton
{
public:
    explicit Chip(const QString &label)
    {
        setText(label);
        setCheckable(true);
        setFont(appFont(13, 500));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }

    QSize sizeHint() const override
    {
        // Text width rounded up, plus 8 of padding on each side and 2 for the outline: a label
        // 40.2 wide gives 41 + 16 + 2 = 59.
        return {qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 2 * 8 + 2, fontMetrics().height() + 2 * 6 + 2};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The 1-wide pen is centred on the path, so half a pixel of inset keeps the outline inside
        // the widget.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter.fillPath(path, isChecked() ? AppColor::brand : AppColor::surface);
        painter.setPen(QPen(isChecked() ? AppColor::brand : (hasFocus() ? AppColor::mutedText : AppColor::outline), 1));
        painter.drawPath(path);
        painter.setPen(isChecked() ? AppColor::onBrand : AppColor::text);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

ChipMultiSelect::ChipMultiSelect(const QStringList &labels, const QSet<int> &selected, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new FlowLayout(this, 8);
    for (int i = 0; i < labels.size(); ++i) {
        auto *chip = new Chip(labels.at(i));
        // clicked comes from user action and not from setChecked(), so setSelected() cannot loop
        // back into this handler.
        connect(chip, &QAbstractButton::clicked, this, [this, i](bool checked) {
            // A copy: the set the page holds is never changed here.
            QSet<int> next = m_selected;
            if (checked)
                next.insert(i);
            else
                next.remove(i);
            Q_EMIT changed(next);
        });
        layout->addWidget(chip);
        m_chips.append(chip);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Last, because it checks the chips that the loop has just added to m_chips.
    setSelected(selected);
}

void ChipMultiSelect::setSelected(const QSet<int> &selected)
{
    m_selected = selected;
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setChecked(selected.contains(i));
}
