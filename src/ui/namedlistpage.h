#pragma once

#include "ui/icons.h"
#include "ui/pagescaffold.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class AppButton;
class PageHeader;
class QueryContent;
class SearchBox;

// The texts of a page of the hotel's named records (add-ons, tags).
struct NamedListTexts
{
    QString title = {};
    QString noun = {};           // "add-on": the subtitle counts with it
    QString subtitleSuffix = {}; // after the count
    QString addLabel = {};
    QString searchHint = {};
    AppIcon searchIcon = {};
    AppIcon emptyIcon = {};
    QString noMatchTitle = {};
    QString noneTitle = {};
    QString noneMessage = {};
    QString createFirstLabel = {};
};

// A page of named records in a grid of cards: a header with the count and an add button, a
// search box narrowing the cards by name, and the list's loading, failure and empty states.
// The page owning the records hands in each new state of its list and builds the cards.
class NamedListPage : public PageScaffold
{
    Q_OBJECT
public:
    using CardBuilder = std::function<QWidget *(int index)>;

    // discard drops the cached list so that it is read again: "Try again" and pulling down.
    NamedListPage(NamedListTexts texts, std::function<void()> discard, TimerService &timers, QWidget *parent = nullptr);

    // names: the full list's names in list order, none while no list was read; error: the
    // message of a failed read. A held list is shown also while it loads again or failed.
    void showList(const std::optional<QStringList> &names, const std::optional<QString> &error);

    // The indexes of the records whose name holds the search text (trimmed, any case).
    static QList<int> matchingIndexes(const QStringList &names, const QString &search);

    PageHeader *header() const { return m_header; }
    SearchBox *searchBox() const { return m_search; }
    AppButton *addButton() const { return m_add; }
    QueryContent *content() const { return m_content; }
    // The cards shown, in order.
    QList<QWidget *> cards() const { return m_cards; }

protected:
    // Set by the owning page before the first showList.
    void setCardBuilder(CardBuilder build) { m_build = std::move(build); }
    void setOnAdd(std::function<QCoro::Task<>()> onAdd);

private:
    void rebuild();

    NamedListTexts m_texts;
    PageHeader *m_header;
    AppButton *m_add;
    SearchBox *m_search;
    QueryContent *m_content;
    CardBuilder m_build;
    std::function<QCoro::Task<>()> m_onAdd;
    std::optional<QStringList> m_names;
    QList<QWidget *> m_cards;
};
