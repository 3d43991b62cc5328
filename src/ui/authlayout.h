#pragma once

#include <QWidget>

class AppLogo;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The frame of the sign-in screens: on a soft vertical gradient, a centred column at most 448
// wide with the logo, the title, the subtitle, an optional header and a white card holding the
// body and, under it, the footer. The column scrolls when it does not fit. In a window
// narrower than 480 it is compact: small logo, tighter margins and card padding.
class AuthLayout : public QWidget
{
    Q_OBJECT
public:
    static constexpr int compactWidthLimit = 480;
    static constexpr int maxColumnWidth = 448;

    // Takes ownership of body, footer and header (which may be null).
    AuthLayout(const QString &title, const QString &subtitle, QWidget *body, QWidget *footer,
               QWidget *header = nullptr, QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;
    // Flows with steps change the texts as they go.
    void setTexts(const QString &title, const QString &subtitle);

    bool isCompact() const { return m_compact; }
    // The logo on show: the large one, or the small one when compact.
    const AppLogo *logo() const;
    // The column of logo, texts and card, and the card itself.
    QWidget *column() const { return m_column; }
    QWidget *card() const { return m_card; }
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyWidth();
    void placeColumn();

    QScrollArea *m_scroll;
    QVBoxLayout *m_contentLayout;
    QWidget *m_column;
    AppLogo *m_largeLogo;
    AppLogo *m_smallLogo;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    QWidget *m_card;
    QVBoxLayout *m_cardLayout;
    bool m_compact = false;
};
