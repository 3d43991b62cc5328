#pragma once

#include "ui/appdropdown.h"

#include <QTest>

// Picks the item of value in an open-able dropdown with the keyboard, as a user would; the
// keyboard skips disabled items. The choice is reported once the menu has gone.
inline void pickDropdownValue(AppDropdown *dropdown, const QString &value)
{
    int steps = 0;
    for (const AppDropdownItem &item : dropdown->items()) {
        if (item.enabled)
            ++steps;
        if (item.value.toString() == value)
            break;
    }
    dropdown->openMenu();
    QWidget *menu = dropdown->menu();
    QVERIFY(menu);
    QWidget *entries = menu->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < steps; ++i)
        QTest::keyClick(entries, Qt::Key_Down);
    QTest::keyClick(entries, Qt::Key_Return);
    QTRY_VERIFY(!dropdown->isOpen());
}
