/*
 * Builds the placeholder panel: a painted icon beside a fixed, wrapping message on a rounded grey
 * background. The icon is painted once, in the constructor, for the pixel ratio the panel has
 * then.
 */
#include "app/errorpanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

const QColor MutedText(0x62, 0x6E, 0x84);
constexpr int IconSize = 16;

// An outlined circle with an exclamation mark, drawn at the screen's pixel ratio.
QPixmap errorOutlineIcon(qreal pixelRatio)
{
    // At a ratio of 2 the pixmap has 32 by 32 pixels, yet the drawing below keeps to coordinates
    // from 0 to 16.
    QPixmap pixmap(QSize(IconSize, IconSize) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(MutedText, 1.6);
    painter.setPen(pen);
    // The circle runs from 1.5 to 14.5; half the pen's width takes it to 0.7 and 15.3, inside the
    // 16 units.
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    pen.setCapStyle(Qt::RoundCap);
    // The painter holds a copy of the pen, so the new cap counts only once it is set again.
    painter.setPen(pen);
    painter.drawLine(QPointF(8, 4.8), QPointF(8, 8.8));
    painter.drawPoint(QPointF(8, 11.2));
    return pixmap;
}

} // namespace

ErrorPanel::ErrorPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("errorPanel"));
    setLayoutDirection(Qt::LeftToRight);
    // The selector by object name keeps the background and radius off the labels inside, since
    // QLabel is a QFrame too.
    setStyleSheet(QStringLiteral("#errorPanel { background: #EEF1F6; border-radius: 8px; }"));

    auto *icon = new QLabel(this);
    icon->setPixmap(errorOutlineIcon(devicePixelRatioF()));
    icon->setFixedSize(IconSize, IconSize);

    auto *text = new QLabel(message(), this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    QFont font = text->font();
    font.setPixelSize(12);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, MutedText);
    text->setPalette(palette);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);
    // Aligned to the top, the icon stays by the first line when the text wraps; the text takes the
    // spare width.
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(text, 1);
}

QString ErrorPanel::message()
{
    return QStringLiteral("This part could not be shown. Pull to refresh or reopen the page.");
}
