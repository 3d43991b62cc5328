#pragma once

#include <QString>

// encodeURIComponent: letters, digits and - _ . ! ~ * ' ( ) stay, every other UTF-8 byte
// becomes %XX in upper case (a blank is %20).
QString encodeUriComponent(const QString &text);
