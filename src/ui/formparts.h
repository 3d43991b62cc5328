#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Pieces of the modal forms of the menu pages.

// The line over a form that reports a failed save: the error colour, hidden while empty,
// 12 of space below it when shown.
QLabel *makeFormErrorLine(QWidget *parent = nullptr);
void showFormError(QLabel *line, const QString &message);
// A muted explanatory line.
QLabel *makeFormNote(const QString &text, QWidget *parent = nullptr);
// A fixed sign drawn inside the field before what is typed ("₹ ").
void setFixedPrefix(QLineEdit *field, const QString &prefix);
// Two buttons of equal width, 12 apart.
QWidget *makeButtonPair(QWidget *first, QWidget *second);
