#pragma once

#include <QWidget>

class FlowLayout;
class QBoxLayout;
class QLabel;

// A page's title, optional subtitle and action buttons. From 640 wide the actions sit to
// the right of the title, each side taking half; narrower, they wrap under it.
class PageHeader : public QWidget
{
    Q_OBJECT
public:
    explicit PageHeader(const QString &title, const QString &subtitle = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void addAction(QWidget *action);

    bool isStacked() const { return m_stacked; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *subtitleLabel() const { return m_subtitle; }
    QWidget *actionsArea() const { return m_actions; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyWidth(int width);

    QLabel *m_title;
    QLabel *m_subtitle;
    QWidget *m_titleBlock;
    QWidget *m_actions;
    FlowLayout *m_actionsLayout;
    QBoxLayout *m_layout;
    bool m_stacked = true; // until the first applyWidth()
};
