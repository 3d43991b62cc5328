#pragma once

#include "ui/formtextfield.h"

#include <QValidator>

// Keeps only digits, at most `length` of them: typed letters are refused and a pasted text
// is reduced to its digits ("12 34-56" gives "123456").
class DigitsOnlyValidator final : public QValidator
{
    Q_OBJECT
public:
    explicit DigitsOnlyValidator(int length, QObject *parent = nullptr);

    State validate(QString &input, int &position) const override;

private:
    int m_length;
};

// The one-time code field: six digits centred in large spaced type, checked by
// codeValidator. The hint shows in the usual size without spacing while the field is empty.
class CodeField final : public FormTextField
{
    Q_OBJECT
public:
    static constexpr int codeLength = 6;

    CodeField(const QString &hint, qreal letterSpacing, QWidget *parent = nullptr);

private:
    void applyFont();

    qreal m_letterSpacing;
};
