/*
 * Restyles Qt's calendar once in the constructor, then draws the day cells itself in paintCell.
 * The setters store the range, the mode or the day shown as today and call updateCells, so the
 * next paint picks the change up. The range is kept apart from the widget's own selectedDate:
 * clicks move the selection, and the owner passes the two ends in through setRange.
 */
#include "ui/appcalendar.h"

#include "ui/fieldparts.h"
#include "ui/theme.h"

#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

namespace {

const QColor unselectableText{0xC5, 0xCC, 0xD6};

} // namespace

AppCalendar::AppCalendar(QWidget *parent)
    : QCalendarWidget(parent)
    , m_today(QDate::currentDate())
{
    setGridVisible(false);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    // The locale is set before the first day of the week because a locale change resets that day
    // to the locale's own, Monday for the United Kingdom.
    setLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    setFirstDayOfWeek(Qt::Sunday);
    setMinimumSize(300, 300);

    // Weekend days are drawn like the others; the header row in the muted small style.
    QTextCharFormat plain;
    plain.setForeground(AppColor::text);
    setWeekdayTextFormat(Qt::Saturday, plain);
    setWeekdayTextFormat(Qt::Sunday, plain);
    QTextCharFormat header;
    header.setForeground(AppColor::mutedText);
    header.setFont(appFont(12, 500));
    setHeaderTextFormat(header);

    // The arrow buttons are found by Qt's internal object names, so a lookup can come back null
    // and the icon is then skipped.
    if (auto *previous = findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(QIcon(iconPixmap(FieldIcons::chevronLeft, 22, AppColor::text, devicePixelRatioF())));
    if (auto *next = findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(QIcon(iconPixmap(FieldIcons::chevronRight, 22, AppColor::text, devicePixelRatioF())));
    setStyleSheet(QStringLiteral(R"(
QCalendarWidget QWidget#qt_calendar_navigationbar { background: white; }
QCalendarWidget QToolButton {
    color: %1; background: transparent; border: none; border-radius: 8px;
    font-size: 15px; font-weight: 600; padding: 6px 8px; margin: 2px;
}
QCalendarWidget QToolButton:hover { background: %2; }
QCalendarWidget QToolButton::menu-indicator { image: none; width: 0; }
QCalendarWidget QSpinBox { padding: 4px 8px; border-radius: 8px; font-size: 15px; }
QCalendarWidget QTableView { background: white; border: none; outline: 0; }
)")
                      .arg(AppColor::text.name(), AppColor::lightSurface.name()));
    if (auto *view = findChild<QTableView *>())
        view->setFont(appFont(14));
}

void AppCalendar::setRange(const QDate &start, const QDate &end)
{
    m_start = start;
    m_end = end;
    updateCells();
}

void AppCalendar::setRangeMode(bool rangeMode)
{
    m_rangeMode = rangeMode;
    updateCells();
}

bool AppCalendar::isInRange(const QDate &date) const
{
    // Both ends count as inside: with 3 May to 6 May, 3 and 6 pass and 7 fails. A start later than
    // the end matches no day.
    if (!m_start.isValid())
        return false;
    if (!m_end.isValid())
        return date == m_start;
    return date >= m_start && date <= m_end;
}

void AppCalendar::setToday(const QDate &today)
{
    m_today = today;
    updateCells();
}

void AppCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(rect, AppColor::surface);

    const qreal diameter = std::min(rect.width(), rect.height()) - 6;
    // QRect::center rounds down to whole pixels, and the 0.5 puts the outline on pixel centres. A
    // 40 by 36 cell at the origin gives a diameter of 30 and a circle starting at 4.5, 2.5.
    const QRectF circle(rect.center().x() - diameter / 2 + 0.5, rect.center().y() - diameter / 2 + 0.5, diameter, diameter);
    const bool selectable = date >= minimumDate() && date <= maximumDate();
    const bool inMonth = date.month() == monthShown() && date.year() == yearShown();

    bool chosen = false;
    if (m_rangeMode) {
        chosen = date == m_start || date == m_end;
        // A range of one day, or one still without an end, gets no band. Middle days fill the full
        // cell width so that neighbouring cells join up.
        if (m_end.isValid() && m_start != m_end && isInRange(date)) {
            // The band runs from the middle of the first day to the middle of the last.
            QRectF band(rect.left(), circle.top(), rect.width(), circle.height());
            if (date == m_start)
                band.setLeft(rect.center().x());
            if (date == m_end)
                band.setRight(rect.center().x());
            painter->fillRect(band, AppColor::withOpacity(AppColor::brand, 0.12));
        }
        // In range mode the selected date is not an end by itself, so it gets a dashed ring while
        // the calendar has focus.
        if (date == selectedDate() && hasFocus() && !chosen) {
            painter->setPen(QPen(AppColor::withOpacity(AppColor::brand, 0.5), 1, Qt::DashLine));
            painter->drawEllipse(circle);
        }
    } else {
        chosen = date == selectedDate();
    }

    if (chosen) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppColor::brand);
        painter->drawEllipse(circle);
    } else if (date == m_today) {
        painter->setPen(QPen(AppColor::brand, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(circle);
    }

    // The order decides: a chosen day stays readable on the brand fill even outside the limits,
    // and today outside them is grey although its ring is still drawn.
    QColor textColor = AppColor::text;
    if (chosen)
        textColor = AppColor::onBrand;
    else if (!selectable)
        textColor = unselectableText;
    else if (!inMonth)
        textColor = AppColor::withOpacity(AppColor::mutedText, 0.6);
    else if (date == m_today)
        textColor = AppColor::brand;
    painter->setPen(textColor);
    painter->setFont(appFont(14, chosen || date == m_today ? 600 : 400));
    painter->drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    painter->restore();
}
