#pragma once

class AppContext;
class QWidget;

// Until the hotel set-up page is built, "/setup" offers the way out that the finished page
// will have; without it an account without a hotel is stuck for good.

// "/setup": "Not <name>? Sign out".
QWidget *buildSetupInterimPage(AppContext &context);
