#pragma once

class QWidget;

// Scrolls the nearest scroll area around widget so that widget is in view, with a little room
// around it. Used for messages that appear away from where the user is looking (a form's error
// at its top after a press of the button at its bottom). Does nothing outside a scroll area.
void scrollIntoView(QWidget *widget);
