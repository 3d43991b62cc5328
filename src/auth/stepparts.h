#pragma once

class AppButton;
class QString;
class QVBoxLayout;
class QWidget;

// Pieces the multi-step sign-in flows (registration, password reset) build their steps from.

// A vertical layout on widget with no margins and no spacing: each step spaces its own rows.
QVBoxLayout *bareColumn(QWidget *widget);
// A step's full-width primary button, named so tests can find it.
AppButton *stepPrimaryButton(const QString &label, const QString &name, QWidget *parent);
