#pragma once

#include <QList>
#include <QString>

class QWidget;

// Geometry faults a person would see on screen, found in a shown widget tree. A widget leaves
// the checks only with a reason: the dynamic property "atlasOptOut" holding why, set where the
// widget is made.
enum class LayoutRule {
    tooSmall,          // an interactive widget smaller than its minimum size hint, or empty
    outsideParent,     // partly outside its parent, with no scroll area between them
    textCut,           // a label's text does not fit in it
    overlap,           // two visible sibling widgets overlap
    buttonOutsideDialog, // a dialog's button lies outside the dialog (or the window)
    optOutWithoutReason, // "atlasOptOut" set but empty
};

struct LayoutFault
{
    LayoutRule rule;
    // The widget's object path from the checked root, as objectPath() gives it.
    QString path;
    // What is wrong, with the sizes, for the person reading the failure.
    QString detail;

    bool operator==(const LayoutFault &) const = default;
};

QString layoutRuleName(LayoutRule rule);
// "Root/Child#name/QLabel[2]": class names from root down to widget, each with its object name
// when it has one and its index among siblings of the same class when there are several.
QString objectPath(const QWidget *widget, const QWidget *root);

// Every fault of the first four rules among root's visible descendants.
QList<LayoutFault> checkLayout(const QWidget *root);
// The buttons of a dialog (a modal's panel or a dialog window) that are not inside a scroll
// area of the dialog and lie outside the dialog or its window. Paths start at root.
QList<LayoutFault> checkDialogButtons(const QWidget *dialog, const QWidget *root);
// "rule: path: detail", one line.
QString describe(const LayoutFault &fault);
