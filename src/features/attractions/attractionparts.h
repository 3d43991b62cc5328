#pragma once

#include "ui/fieldlabel.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

// Pieces the attraction form and the edit dialog share.

// A label directly above an input.
using AttractionField = LabelledField;

QLineEdit *attractionLineInput(const QString &hint = {});
// A plain-text input lines high that scrolls beyond that.
QPlainTextEdit *attractionTextInput(int lines, const QString &hint = {});
// "Required" under input when text is blank; gives whether it is filled.
bool checkRequired(QWidget *input, const QString &text, QLabel *error);
