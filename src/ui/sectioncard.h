#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;
class QVBoxLayout;

// The one box of cards: white, a border, corner radius 12 and a faint shadow below. The
// shadow takes the bottom cardShadowSpace pixels of rect, the body the rest.
inline constexpr int cardShadowSpace = 2;
void paintCardDecoration(QPainter &painter, const QRectF &rect, qreal borderWidth = 1,
                         const QColor &borderColor = QColor(0xDD, 0xE2, 0xE9), bool shadow = true);

// The white bordered card that frames every block of a page. Put content in with
// addWidget()/contentLayout(); the inner margin is 16 in a window narrower than 640, else
// 20, unless set.
class SectionCard : public QWidget
{
    Q_OBJECT
public:
    explicit SectionCard(QWidget *parent = nullptr);

    void addWidget(QWidget *widget, int stretch = 0, Qt::Alignment alignment = {});
    QVBoxLayout *contentLayout() const { return m_layout; }

    void setPadding(const QMargins &padding);
    void setPadding(int padding) { setPadding(QMargins(padding, padding, padding, padding)); }
    QMargins padding() const;
    // A 2-wide border in color at 60% instead of the 1-wide outline; an invalid colour
    // goes back to the outline.
    void setAccentColor(const QColor &color);
    // Makes the whole card a tap target.
    void setOnTap(std::function<void()> onTap);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal borderWidth() const;
    void applyMargins();

    QVBoxLayout *m_layout;
    std::optional<QMargins> m_padding;
    QColor m_accent;
    std::function<void()> m_onTap;
    bool m_hovered = false;
    bool m_pressed = false;
};
