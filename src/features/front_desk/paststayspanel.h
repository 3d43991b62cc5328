/*
 * Declares a section card for finished stays that holds the open state next to the header, count,
 * body, empty text, model and list view. Callers open or close it through setExpanded; the
 * accessors hand out its inner parts.
 */
#pragma once

#include "ui/sectioncard.h"

struct FrontDeskServices;
class BadgeChip;
class PastStaysModel;
class PastStaysView;
class QAbstractButton;
class QLabel;

// The history of stays that are over, collapsed at first; the header opens and closes it.
class PastStaysPanel : public SectionCard
{
    Q_OBJECT
public:
    explicit PastStaysPanel(FrontDeskServices &services, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    QAbstractButton *header() const { return m_header; }
    BadgeChip *countBadge() const { return m_count; }
    QLabel *emptyText() const { return m_empty; }
    PastStaysModel *model() const { return m_model; }
    PastStaysView *list() const { return m_list; }

private:
    void rebuild();

    // Kept as a reference, not a copy, so the services must outlive the panel.
    FrontDeskServices &m_services;
    bool m_expanded = false;
    QAbstractButton *m_header;
    BadgeChip *m_count;
    QWidget *m_body;
    QLabel *m_empty;
    PastStaysModel *m_model;
    PastStaysView *m_list;
};
