#pragma once

class AppContext;
class QWidget;

// Until their own pages are built, the locations outside the shell offer the way back that
// the finished pages will have; without it an account without a hotel is stuck for good.

// "/setup": "Not <name>? Sign out".
QWidget *buildSetupInterimPage(AppContext &context);
// "/register": "Sign in", back to the sign-in page.
QWidget *buildRegisterInterimPage(AppContext &context);
// "/forgot-password": "Back to sign in".
QWidget *buildForgotPasswordInterimPage(AppContext &context);
