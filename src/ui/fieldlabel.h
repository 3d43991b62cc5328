#pragma once

#include <QLabel>

// The label above a form field: 14 px, weight 500, main text colour, 8 of space below.
class FieldLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FieldLabel(const QString &text, QWidget *parent = nullptr);
};

// An input with a FieldLabel of text directly above it.
class LabelledField : public QWidget
{
    Q_OBJECT
public:
    LabelledField(const QString &text, QWidget *input, QWidget *parent = nullptr);
};
