#pragma once

class QWidget;

// Gives widget the keyboard focus the first time it is shown, once whatever shows it (a
// dialog that focuses its first control, a page swap) has finished: the field a form or a
// page opens in.
void focusWhenShown(QWidget *widget);
