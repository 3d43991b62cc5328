#pragma once

#include <QString>

class AppButton;
class QLabel;
class QWidget;

// Small pieces of text the sign-in screens share.

// Plain text at the given size in the muted text colour.
QLabel *makeMutedText(const QString &text, int pixelSize, QWidget *parent = nullptr);
// A centred run of a question and a link ("Already have an account? Sign in") that wraps
// onto a second line when narrow. Takes the link.
QWidget *makeQuestionWithLink(const QString &question, AppButton *link, QWidget *parent = nullptr);
