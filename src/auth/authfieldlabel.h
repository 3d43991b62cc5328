#pragma once

#include "ui/fieldlabel.h"

// The label above a field of the sign-in screens; it looks exactly like the pages' FieldLabel.
class AuthFieldLabel : public FieldLabel
{
    Q_OBJECT
public:
    using FieldLabel::FieldLabel;
};
