#pragma once

#include <QWidget>

class QLineEdit;

// The label of a text field, drawn in it: at rest where the text goes (14 px, muted), and once
// the field has the focus or any text, floated onto the field's top border (12 px, weight 500,
// brand colour), so that it stays readable while the user types. It lives beside the field in
// the field's parent, which keeps `overhang` of room above the field for it.
class FloatingLabel : public QWidget
{
    Q_OBJECT
public:
    FloatingLabel(const QString &text, QLineEdit *field);

    QString text() const { return m_text; }
    bool isFloating() const { return m_floating; }
    QSize sizeHint() const override;

    static constexpr int overhang = 8;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Painted, not styled: the application's style sheet would put back an earlier font and
    // colour whenever the field is placed anew.
    QFont shownFont() const;
    void place();

    QString m_text;
    QLineEdit *m_field;
    bool m_floating = false;
};
