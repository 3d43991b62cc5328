/*
 * Walks a tree of widgets and collects a fault for each geometry rule a widget breaks.
 * checkLayout() hands the root to a Checker, which takes one parent at a time: it tests each shown
 * child, then the children against one another, then goes down into each child.
 * checkDialogButtons() is a separate pass that compares buttons with the visible part of a dialog,
 * in window coordinates. Sizes and positions are read as they stand, so the tree must be shown and
 * laid out before either call. Both passes use the same opt-out test and the same object paths.
 */
#include "layoutcheck.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QVariant>
#include <QWidget>

namespace {

// The message in Checker::visit() spells this name out again, so a rename has to reach it, and the
// widgets that set the property.
const char *const optOutProperty = "atlasOptOut";

QString sizeText(const QSize &size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString rectText(const QRect &rect)
{
    return QStringLiteral("%1x%2 at (%3,%4)").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

// The visible widget children of parent, in stacking order.
QList<QWidget *> shownChildren(const QWidget *parent)
{
    QList<QWidget *> shown;
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // isVisibleTo() asks about the state relative to parent, so children count even while
        // parent itself is not on screen. Child windows are left out because their geometry is not
        // relative to parent.
        if (widget && !widget->isWindow() && widget->isVisibleTo(parent))
            shown.append(widget);
    }
    return shown;
}

bool optedOut(const QWidget *widget)
{
    // An unset property and an empty string both read as empty here, so neither exempts the
    // widget. visit() tells the two apart with isValid().
    return !widget->property(optOutProperty).toString().isEmpty();
}

// Something a user presses, types into or toggles. Scroll bars come and go with their area.
bool isInteractive(const QWidget *widget)
{
    // QScrollBar derives from QAbstractSlider, so this test has to come before the slider test
    // below.
    if (qobject_cast<const QScrollBar *>(widget))
        return false;
    if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QComboBox *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QAbstractSlider *>(widget))
        return true;
    // Text areas, and the kit's own fields and pickers: whatever takes focus from the keyboard,
    // except scroll areas that only hold other widgets.
    const bool takesTab = (widget->focusPolicy() & Qt::TabFocus) != 0;
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget);
    return takesTab && (!area || widget->inherits("QTextEdit") || widget->inherits("QPlainTextEdit"));
}

// True when parent is the viewport of a scroll area: what it holds may scroll out of sight.
bool scrollsItsChildren(const QWidget *parent)
{
    // A parent without a parent of its own gives a null area here, which qobject_cast accepts.
    // Only direct children of the viewport are exempt; deeper widgets are still held to their own
    // parent.
    const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
    return area && area->viewport() == parent;
}

QString shortText(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text().isEmpty() ? button->toolTip() : button->text();
    // With nothing to quote the result is empty, so add() can append it without leaving a stray
    // pair of quotes.
    if (text.isEmpty())
        return {};
    text = text.simplified();
    // The limit includes the ellipsis: 40 characters stay whole, while 41 become 39 and the
    // ellipsis.
    if (text.size() > 40)
        text = text.left(39) + u'…';
    return QStringLiteral(" \"%1\"").arg(text);
}

// Meant for one run: faults pile up in m_faults, so a second run() on the same object would list
// them twice. The root is only the starting point and is not checked itself.
class Checker
{
public:
    explicit Checker(const QWidget *root)
        : m_root(root)
    {
    }

    QList<LayoutFault> run()
    {
        visit(m_root);
        return m_faults;
    }

private:
    // Faults of one level come before those of the levels below, and overlaps after the faults of
    // the single children. An opted-out child skips its own checks, but its descendants are still
    // visited.
    void visit(const QWidget *parent)
    {
        const QList<QWidget *> children = shownChildren(parent);
        for (const QWidget *child : children) {
            // Set but empty is a fault of its own, and the child then goes through the normal
            // checks as well.
            if (child->property(optOutProperty).isValid() && !optedOut(child))
                add(LayoutRule::optOutWithoutReason, child, QStringLiteral("\"atlasOptOut\" names no reason"));
            if (!optedOut(child)) {
                checkSize(child);
                checkText(child);
                // A child's geometry is in its parent's coordinates, as is rect(), which starts at
                // (0,0). A child at x 150 and 80 wide ends at 230, so a parent 200 wide does not
                // contain it.
                if (!scrollsItsChildren(parent) && !parent->rect().contains(child->geometry()))
                    add(LayoutRule::outsideParent, child,
                        QStringLiteral("%1 in a parent of %2").arg(rectText(child->geometry()), sizeText(parent->size())));
            }
        }
        checkOverlaps(children);
        for (const QWidget *child : children)
            visit(child);
    }

    void checkSize(const QWidget *widget)
    {
        // A line edit sizes the buttons of its actions to their icons itself, not to a hint.
        if (!isInteractive(widget) || widget->inherits("QLineEditIconButton"))
            return;
        const QSize size = widget->size();
        // A text area scrolls its text: its hint asks room for both scroll bars, not for the text.
        const bool scrollsText = qobject_cast<const QAbstractScrollArea *>(widget) != nullptr;
        // A widget without a hint reports an invalid, negative size. Expanding it to 1x1 still
        // catches a widget squashed to nothing.
        const QSize least = scrollsText ? QSize(1, 1) : widget->minimumSizeHint().expandedTo(QSize(1, 1));
        if (size.width() < least.width() || size.height() < least.height())
            add(LayoutRule::tooSmall, widget,
                QStringLiteral("%1, its minimum size hint is %2").arg(sizeText(size), sizeText(widget->minimumSizeHint())));
    }

    void checkText(const QWidget *widget)
    {
        const auto *label = qobject_cast<const QLabel *>(widget);
        if (!label || label->text().isEmpty())
            return;
        const QSize size = label->size();
        // A wrapping label trades width for height, so the height is asked for at its present
        // width, and the one-line comparison below is skipped.
        if (label->hasHeightForWidth()) {
            const int needed = label->heightForWidth(size.width());
            if (needed > size.height())
                add(LayoutRule::textCut, widget,
                    QStringLiteral("%1, the text needs %2 high").arg(sizeText(size)).arg(needed));
            return;
        }
        const QSize needed = label->minimumSizeHint();
        if (size.width() < needed.width() || size.height() < needed.height())
            add(LayoutRule::textCut, widget,
                QStringLiteral("%1, the text needs %2").arg(sizeText(size), sizeText(needed)));
    }

    // Takes each pair once, by starting the second index after the first. The fault goes to the
    // widget later in stacking order, and the detail names the earlier one.
    void checkOverlaps(const QList<QWidget *> &siblings)
    {
        for (qsizetype i = 0; i < siblings.size(); ++i) {
            const QWidget *first = siblings.at(i);
            // An empty first widget covers no pixels that a later sibling could share.
            if (optedOut(first) || first->size().isEmpty())
                continue;
            for (qsizetype j = i + 1; j < siblings.size(); ++j) {
                const QWidget *second = siblings.at(j);
                if (optedOut(second) || !first->geometry().intersects(second->geometry()))
                    continue;
                // The three-argument arg() fills all places in one pass, so a "%" in an object
                // name is not taken for a place marker.
                add(LayoutRule::overlap, second,
                    QStringLiteral("%1 overlaps %2 %3")
                        .arg(rectText(second->geometry()), objectPath(first, m_root), rectText(first->geometry())));
            }
        }
    }

    void add(LayoutRule rule, const QWidget *widget, const QString &detail)
    {
        m_faults.append({rule, objectPath(widget, m_root), detail + shortText(widget)});
    }

    // Not owned: the root must outlive the run.
    const QWidget *m_root;
    QList<LayoutFault> m_faults;
};

// The climb starts at the parent and stops before dialog, so a dialog that is itself a scroll
// area, or sits in one, does not excuse its buttons.
bool insideScrollArea(const QWidget *widget, const QWidget *dialog)
{
    for (const QWidget *up = widget->parentWidget(); up && up != dialog; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(up))
            return true;
    }
    return false;
}

} // namespace

// There is no default case, so compilers that warn about unhandled enum values can point out a
// rule added without a name. A value outside the enum gives an empty string.
QString layoutRuleName(LayoutRule rule)
{
    switch (rule) {
    case LayoutRule::tooSmall:
        return QStringLiteral("smaller than its minimum size");
    case LayoutRule::outsideParent:
        return QStringLiteral("outside its parent");
    case LayoutRule::textCut:
        return QStringLiteral("text does not fit");
    case LayoutRule::overlap:
        return QStringLiteral("overlaps a sibling");
    case LayoutRule::buttonOutsideDialog:
        return QStringLiteral("button outside the dialog");
    case LayoutRule::optOutWithoutReason:
        return QStringLiteral("opt-out without a reason");
    }
    return {};
}

// Climbs from widget to root, putting each segment in front. If root is not among the ancestors,
// the path starts at the topmost widget.
QString objectPath(const QWidget *widget, const QWidget *root)
{
    QStringList segments;
    for (const QWidget *at = widget; at; at = at->parentWidget()) {
        QString segment = QString::fromLatin1(at->metaObject()->className());
        if (!at->objectName().isEmpty())
            segment += u'#' + at->objectName();
        // The root gets no index, so paths do not depend on what stands beside it.
        if (at != root && at->parentWidget()) {
            QList<const QObject *> same;
            for (const QObject *sibling : at->parentWidget()->children()) {
                // Hidden siblings count too, so hiding one does not shift the index of the others.
                // Both the exact class and the object name must match: two unnamed QPushButtons
                // become [0] and [1], while a lone one has no index.
                if (sibling->isWidgetType() && sibling->metaObject() == at->metaObject()
                    && sibling->objectName() == at->objectName())
                    same.append(sibling);
            }
            if (same.size() > 1)
                segment += QStringLiteral("[%1]").arg(same.indexOf(at));
        }
        segments.prepend(segment);
        if (at == root)
            break;
    }
    return segments.join(u'/');
}

QList<LayoutFault> checkLayout(const QWidget *root)
{
    return Checker(root).run();
}

QList<LayoutFault> checkDialogButtons(const QWidget *dialog, const QWidget *root)
{
    const QWidget *window = dialog->window();
    // The part of the dialog that the window really shows. A 260x300 dialog at (20,20) in a
    // 300x200 window leaves 260x180 at (20,20). A dialog wholly outside the window leaves an empty
    // rectangle, which contains no button.
    const QRect bounds = QRect(dialog->mapTo(window, QPoint()), dialog->size()).intersected(window->rect());
    QList<LayoutFault> faults;
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(dialog) || optedOut(button) || insideScrollArea(button, dialog))
            continue;
        // Buttons may sit at any depth, so their position is mapped to the window to compare with
        // bounds.
        const QRect shown(button->mapTo(window, QPoint()), button->size());
        if (!bounds.contains(shown))
            faults.append({LayoutRule::buttonOutsideDialog, objectPath(button, root),
                           QStringLiteral("%1, the dialog shows %2").arg(rectText(shown), rectText(bounds))
                               + shortText(button)});
    }
    return faults;
}

QString describe(const LayoutFault &fault)
{
    return layoutRuleName(fault.rule) + QStringLiteral(": ") + fault.path + QStringLiteral(": ") + fault.detail;
}
