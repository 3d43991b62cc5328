/*
 * Builds the menu item form around one draft: edits are stored in m_draft, and refresh() fills the
 * category, diet, tag and add-on fields from that draft and the watched lists. The text fields are
 * filled once, when built, and only report changes after that. A save checks the fields, copies
 * the draft into m_pressed and sends it once both category lists have data; until then refresh(),
 * the callback of the five queries, tries again. A successful or failed answer, or a failed list
 * read, ends in finishSave(), which allows the next save.
 */
#include "features/menu_items/menuitemformdialog.h"

#include "core/attach.h"
#include "core/format.h"
#include "features/menu_items/diettoggle.h"
#include "features/menu_items/menuitemicons.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/availabilityeditor.h"
#include "ui/fieldlabel.h"
#include "ui/fieldparts.h"
#include "ui/flowlayout.h"
#include "ui/multiselectfield.h"
#include "ui/scrollintoview.h"
#include "ui/theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace {

const QColor vegColor{0x18, 0x8B, 0x42};
const QColor nonVegColor{0xC5, 0x20, 0x20};

QLabel *mutedText(const QString &text, int size)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(appFont(size));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    return label;
}

// A field under its label, with its error line below when it has one.
QWidget *labelled(const QString &text, QWidget *field, QLabel *error = nullptr, QLabel *hint = nullptr)
{
    // The box has no parent yet; adding it to a layout gives it one. The field, error and hint
    // become children of the box in the same way and are deleted with it.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new FieldLabel(text));
    column->addWidget(field);
    if (error)
        column->addWidget(error);
    if (hint) {
        column->addSpacing(6);
        column->addWidget(hint);
    }
    return box;
}

// Scans the whole list and gives false for an empty one, so no id counts as known while its list
// is still unread.
template<typename Record>
bool holdsId(const QList<Record> &records, const QString &id)
{
    return std::any_of(records.cbegin(), records.cend(), [&id](const Record &r) { return r.id == id; });
}

// No id becomes the invalid QVariant, which is also the value of the "None" entry; idOf() turns it
// back. An empty string would still be a valid QVariant, and so an id.
QVariant dropdownValue(const std::optional<QString> &id)
{
    return id ? QVariant(*id) : QVariant();
}

std::optional<QString> idOf(const QVariant &value)
{
    return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

// Members are initialised in the order the class declares them, so m_item is filled before m_draft
// reads it, and the moved-from parameter is not used for that.
MenuItemFormDialog::MenuItemFormDialog(AppContext &context, std::optional<MenuItem> item, OutletKey outletId,
                                       QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_item(std::move(item))
    , m_outletId(std::move(outletId))
    , m_draft(m_item ? MenuItemDraft::fromItem(*m_item) : MenuItemDraft())
    , m_mainCategories([this] { refresh(); })
    , m_subcategories([this] { refresh(); })
    , m_tagList([this] { refresh(); })
    , m_addOnList([this] { refresh(); })
    , m_hotel([this] { refresh(); })
{
    // The fields must exist before the queries are set, because a query's callback runs refresh(),
    // which writes into them.
    buildFields();
    m_mainCategories.set(mainCategoriesProvider(context, m_outletId));
    m_subcategories.set(subcategoriesProvider(context, m_outletId));
    m_tagList.set(tagsProvider(context));
    m_addOnList.set(addOnsProvider(context));
    m_hotel.set(hotelProvider(context));
    // A zero timer fires once control is back in the event loop, after the caller has finished
    // with the new form. With m_name as its context, the call is dropped if the field is destroyed
    // first. An existing item opens without moving the focus.
    if (!m_item)
        QTimer::singleShot(0, m_name, qOverload<>(&QWidget::setFocus));
}

MenuItemFormDialog::~MenuItemFormDialog() = default;

// Runs once, from the constructor. The save button has to stay the last field created: refresh()
// takes a non-null m_saveButton as the sign that all the others exist.
void MenuItemFormDialog::buildFields()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    auto *intro = mutedText(QStringLiteral("Fill in the details below to %1 a menu item.")
                                .arg(m_item ? QStringLiteral("update") : QStringLiteral("create")),
                            14);
    column->addWidget(intro);
    m_error = new QLabel;
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::error.name()));
    m_error->hide();
    column->addWidget(m_error);

    m_main = new AppDropdown;
    m_main->setFieldHeight(AppDropdown::formHeight);
    m_main->setPlaceholder(QStringLiteral("Select category"));
    m_main->setOnChanged([this](const QVariant &value) {
        // The previous subcategory belonged to the previous main category, so it is cleared. The
        // add-on selection is replaced too, so add-ons picked by hand do not survive a change of
        // category.
        m_draft.mainCategoryId = idOf(value);
        m_draft.subcategoryId.reset();
        // As choosing "None" would: the subcategory field shows that entry already, and a
        // dropdown ignores the entry it shows.
        m_draft.addOnIds = inheritedAddOnIds(m_draft.mainCategoryId, std::nullopt, mainCategories(), subcategories());
        refresh();
    });
    m_sub = new AppDropdown;
    m_sub->setFieldHeight(AppDropdown::formHeight);
    m_sub->setPlaceholder(QStringLiteral("Select subcategory"));
    auto *categories = new QWidget;
    // Starts stacked; resizeEvent() turns the row sideways when there is room. The equal stretch
    // factors then split the width evenly.
    m_categoryRow = new QBoxLayout(QBoxLayout::TopToBottom, categories);
    m_categoryRow->setContentsMargins(0, 0, 0, 0);
    m_categoryRow->setSpacing(16);
    m_categoryRow->addWidget(labelled(QStringLiteral("Main Category"), m_main), 1);
    m_categoryRow->addWidget(labelled(QStringLiteral("Subcategory"), m_sub), 1);
    column->addWidget(categories);

    // The text is passed in before textChanged is connected, so the initial fill does not write
    // back to the draft. refresh() leaves the text fields alone, so a list arriving while the user
    // types does not disturb the cursor.
    m_name = new QLineEdit(m_draft.name);
    m_name->setPlaceholderText(QStringLiteral("e.g., Dal Makhani"));
    m_nameError = makeFieldErrorLabel();
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString &text) { m_draft.name = text; });
    column->addWidget(labelled(QStringLiteral("Item Name"), m_name, m_nameError));

    m_description = new QPlainTextEdit(m_draft.description);
    m_description->setPlaceholderText(QStringLiteral("Short description..."));
    const int line = m_description->fontMetrics().lineSpacing();
    // Keeps the box between two and four text lines high, with 24 pixels for the frame and
    // margins: a line spacing of 17 gives 58 to 92 pixels.
    m_description->setMinimumHeight(2 * line + 24);
    m_description->setMaximumHeight(4 * line + 24);
    connect(m_description, &QPlainTextEdit::textChanged, this,
            [this] { m_draft.description = m_description->toPlainText(); });
    column->addWidget(labelled(QStringLiteral("Description"), m_description));

    // The price stays text in the draft, so a half-typed number is kept as it is; validateFields()
    // parses it when saving.
    m_price = new QLineEdit(m_draft.price);
    m_price->setPlaceholderText(QStringLiteral("Enter price"));
    m_price->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_priceError = makeFieldErrorLabel();
    connect(m_price, &QLineEdit::textChanged, this, [this](const QString &text) { m_draft.price = text; });
    m_image = new QLineEdit(m_draft.image);
    m_image->setPlaceholderText(QStringLiteral("https://..."));
    m_image->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    connect(m_image, &QLineEdit::textChanged, this, [this](const QString &text) { m_draft.image = text; });
    auto *priceRow = new QHBoxLayout;
    priceRow->setSpacing(16);
    // Top alignment keeps both fields level when the price error appears and makes only the left
    // column taller.
    priceRow->addWidget(labelled(QStringLiteral("Price (₹)"), m_price, m_priceError), 1, Qt::AlignTop);
    priceRow->addWidget(labelled(QStringLiteral("Image URL"), m_image), 1, Qt::AlignTop);
    column->addLayout(priceRow);

    column->addWidget(buildDietSection());

    m_availability = new AvailabilityEditor(m_draft.availability, QStringLiteral("Availability"));
    // The draft is what gets saved, so the reported schedule is stored there first and then handed
    // back to the editor, keeping the two equal.
    m_availability->setOnChanged([this](const AvailabilitySchedule &schedule) {
        m_draft.availability = schedule;
        m_availability->setSchedule(schedule);
    });
    column->addWidget(m_availability);

    m_tags = new MultiSelectField(QStringLiteral("tag"), QStringLiteral("No tags available. Create tags first."));
    m_tags->setOnChanged([this](const QStringList &ids) {
        m_draft.tagIds = ids;
        m_tags->setSelected(ids);
    });
    column->addWidget(labelled(QStringLiteral("Tags"), m_tags, nullptr,
                               mutedText(QStringLiteral("Select tags to categorize this item"), 12)));

    m_addOns = new MultiSelectField(QStringLiteral("add-on"), QStringLiteral("No add-ons available. Create add-ons first."));
    // The ids are the full selection, inherited add-ons included. They are compared with the
    // inherited ones only when the item is sent.
    m_addOns->setOnChanged([this](const QStringList &ids) {
        m_draft.addOnIds = ids;
        m_addOns->setSelected(ids);
    });
    column->addWidget(labelled(
        QStringLiteral("Add-Ons (item override)"), m_addOns, nullptr,
        mutedText(QStringLiteral("Inherited add-ons are preselected. Unselect to remove for this item only, or "
                                 "select extra ones."),
                  12)));

    m_saveButton = new AppButton(m_item ? QStringLiteral("Update Item") : QStringLiteral("Create Item"),
                                 AppButtonVariant::primary, AppButtonSize::h48);
    m_saveButton->setFullWidth(true);
    m_saveButton->setAction([this] { save(); });
    column->addWidget(m_saveButton);
}

QWidget *MenuItemFormDialog::buildDietSection()
{
    auto *section = new QWidget;
    auto *flow = new FlowLayout(section, 20);
    m_veg = new DietToggle(MenuItemIcons::leaf, vegColor, QStringLiteral("Vegetarian"));
    // Jain and Half Jain require a vegetarian item, so switching to non-veg clears both. Switching
    // back does not restore them.
    m_veg->setOnChanged([this](bool isVeg) {
        m_draft.isVeg = isVeg;
        if (!isVeg) {
            m_draft.isJain = false;
            m_draft.isHalfJain = false;
        }
        refreshDiet();
    });
    m_fixedVeg = new QLabel;
    m_fixedVeg->setTextFormat(Qt::PlainText);
    m_fixedVeg->setText(QStringLiteral("Vegetarian"));
    m_fixedVeg->setFont(appFont(14, 500));
    m_fixedVeg->setStyleSheet(QStringLiteral("color: %1;").arg(vegColor.name()));
    // refreshDiet() hides the leaf and the text together through m_fixedVeg->parentWidget(), so
    // the label must stay a direct child of this wrapper.
    auto *fixedVeg = new QWidget;
    auto *fixedRow = new QHBoxLayout(fixedVeg);
    fixedRow->setContentsMargins(0, 0, 0, 0);
    fixedRow->setSpacing(6);
    auto *leaf = new QLabel;
    leaf->setPixmap(iconPixmap(MenuItemIcons::leaf, 16, vegColor, devicePixelRatioF()));
    fixedRow->addWidget(leaf);
    fixedRow->addWidget(m_fixedVeg);
    m_jain = new DietToggle(MenuItemIcons::sparkle, QColor(0xF5, 0x9E, 0x0B), QStringLiteral("Jain"));
    m_jain->setOnChanged([this](bool value) { m_draft.isJain = value; });
    m_vegan = new DietToggle(MenuItemIcons::lotus, QColor(0x10, 0xB9, 0x81), QStringLiteral("Vegan"));
    m_vegan->setOnChanged([this](bool value) { m_draft.isVegan = value; });
    m_halfJain = new DietToggle(MenuItemIcons::sparkle, QColor(0xF9, 0x73, 0x16), QStringLiteral("Half Jain"));
    m_halfJain->setOnChanged([this](bool value) { m_draft.isHalfJain = value; });
    // The casts give the braced list a single element type, which the loop needs. The order here
    // is the order on screen.
    for (QWidget *entry : {static_cast<QWidget *>(m_veg), fixedVeg, static_cast<QWidget *>(m_jain),
                           static_cast<QWidget *>(m_vegan), static_cast<QWidget *>(m_halfJain)})
        flow->addWidget(entry);
    return section;
}

QList<MainCategory> MenuItemFormDialog::mainCategories() const
{
    // Unread and empty lists look the same in this result. Code that must tell them apart asks the
    // query's data() itself, as categoriesLoaded() does.
    return m_mainCategories.data().value_or(QList<MainCategory>());
}

QList<Subcategory> MenuItemFormDialog::subcategories() const
{
    return m_subcategories.data().value_or(QList<Subcategory>());
}

void MenuItemFormDialog::refresh()
{
    // Still null while buildFields() is running, when the fields used below may not exist yet.
    if (!m_saveButton)
        return;
    refreshCategories();
    refreshDiet();

    QList<MultiSelectOption> tags;
    for (const MenuTag &tag : m_tagList.data().value_or(QList<MenuTag>()))
        tags.append({tag.id, tag.name, parseHexColor(tag.color)});
    // Options go in before the selection, which comes from the draft and not from the widget, so a
    // list that is read again does not lose what the user chose.
    m_tags->setOptions(tags);
    m_tags->setSelected(m_draft.tagIds);
    QList<MultiSelectOption> addOns;
    for (const AddOn &addOn : m_addOnList.data().value_or(QList<AddOn>()))
        addOns.append({addOn.id, addOn.name, {}, u'+' + formatMoney(addOn.price)});
    m_addOns->setOptions(addOns);
    m_addOns->setSelected(m_draft.addOnIds);

    // A save that is waiting for the category lists goes on from here, as each query's callback
    // passes through refresh().
    if (m_pressed)
        sendWhenReady();
}

void MenuItemFormDialog::refreshCategories()
{
    const QList<MainCategory> mains = mainCategories();
    QList<AppDropdownItem> mainItems;
    for (const MainCategory &main : mains)
        mainItems.append({main.id, main.name});
    m_main->setItems(mainItems);
    // An id missing from the list is shown as no choice but stays in the draft. While the list is
    // pending, an item in category "m1" shows an empty field, and the next refresh after the list
    // arrives selects "m1".
    const bool mainKnown = m_draft.mainCategoryId && holdsId(mains, *m_draft.mainCategoryId);
    m_main->setValue(mainKnown ? QVariant(*m_draft.mainCategoryId) : QVariant());

    QList<Subcategory> ofMain;
    for (const Subcategory &sub : subcategories()) {
        if (m_draft.mainCategoryId && sub.mainCategoryId == *m_draft.mainCategoryId)
            ofMain.append(sub);
    }
    // Has to come before the value is set below, so that once the list is read the dropdown is not
    // given a subcategory it has no entry for.
    dropUnknownSubcategory(m_draft);

    // Without a main category there is nothing to choose from, so the field is emptied and its
    // callback removed.
    if (!m_draft.mainCategoryId) {
        m_sub->setItems({});
        m_sub->setOnChanged(nullptr);
        m_sub->setValue(QVariant());
        return;
    }
    // This entry carries the invalid QVariant, the same value dropdownValue() gives for a draft
    // without a subcategory, so it appears selected in that case.
    QList<AppDropdownItem> subItems{{QVariant(), QStringLiteral("None (directly under main category)")}};
    for (const Subcategory &sub : ofMain)
        subItems.append({sub.id, sub.name});
    m_sub->setItems(subItems);
    m_sub->setValue(dropdownValue(m_draft.subcategoryId));
    m_sub->setOnChanged([this](const QVariant &value) {
        // Choosing "None" arrives as an invalid value and becomes no subcategory. The add-ons are
        // then worked out again for the new pair, replacing the earlier selection.
        m_draft.subcategoryId = idOf(value);
        m_draft.addOnIds = inheritedAddOnIds(m_draft.mainCategoryId, m_draft.subcategoryId, mainCategories(),
                                             subcategories());
        refresh();
    });
}

void MenuItemFormDialog::refreshDiet()
{
    // Until the hotel settings are read the list is empty: the fixed "Vegetarian" label shows and
    // all four toggles are hidden.
    const QStringList foodTypes = m_hotel.data() ? m_hotel.data()->foodTypes : QStringList();
    const bool offersNonVeg = foodTypes.contains(QLatin1String("non-veg"));
    m_veg->setVisible(offersNonVeg);
    m_fixedVeg->parentWidget()->setVisible(!offersNonVeg);
    m_veg->setLook(m_draft.isVeg ? MenuItemIcons::leaf : MenuItemIcons::mealPlate,
                   m_draft.isVeg ? vegColor : nonVegColor,
                   m_draft.isVeg ? QStringLiteral("Vegetarian") : QStringLiteral("Non-Veg"));
    m_veg->setValue(m_draft.isVeg);
    m_jain->setVisible(foodTypes.contains(QLatin1String("jain")));
    m_jain->setValue(m_draft.isJain);
    // Matches the veg toggle's callback, which clears this flag for a non-veg item: it cannot be
    // set again until the item is vegetarian.
    m_jain->setDisabledForNonVeg(!m_draft.isVeg);
    m_vegan->setVisible(foodTypes.contains(QLatin1String("vegan")));
    m_vegan->setValue(m_draft.isVegan);
    m_halfJain->setVisible(foodTypes.contains(QLatin1String("half-jain")));
    m_halfJain->setValue(m_draft.isHalfJain);
    m_halfJain->setDisabledForNonVeg(!m_draft.isVeg);
}

bool MenuItemFormDialog::validateFields()
{
    // Both checks run before the result is combined, so a missing name and a bad price are
    // reported together. A name of spaces only counts as missing.
    const bool nameOk = !m_draft.name.trimmed().isEmpty();
    showFieldError(m_nameError, nameOk ? QString() : QStringLiteral("Name is required"));
    setFieldErrorState(m_name, !nameOk);
    const bool priceOk = parsePrice(m_draft.price).has_value();
    showFieldError(m_priceError, priceOk ? QString() : QStringLiteral("Enter a valid price"));
    setFieldErrorState(m_price, !priceOk);
    return nameOk && priceOk;
}

// Takes the draft as a parameter because it serves both the live m_draft and the copy taken when
// Save was pressed.
void MenuItemFormDialog::dropUnknownSubcategory(MenuItemDraft &draft) const
{
    // Only a list that has been read can tell that the subcategory is gone; a failed or
    // pending read must not move the item out of its subcategory.
    if (!m_subcategories.data() || !draft.subcategoryId)
        return;
    // The id and its main category must both match. A draft with main "m2" and subcategory "s3"
    // loses "s3" if the list has it under "m1".
    for (const Subcategory &sub : subcategories()) {
        if (draft.mainCategoryId && sub.mainCategoryId == *draft.mainCategoryId && sub.id == *draft.subcategoryId)
            return;
    }
    draft.subcategoryId.reset();
}

bool MenuItemFormDialog::categoriesLoaded() const
{
    return m_mainCategories.data() && m_subcategories.data();
}

void MenuItemFormDialog::save()
{
    // While a save is running, a second press stops here, before the fields are checked again.
    if (m_saving || !validateFields())
        return;
    if (!m_draft.hasMainCategory()) {
        setError(QStringLiteral("Select a main category"));
        return;
    }
    // Stays set until finishSave(), through the wait for the lists as well as the request itself.
    m_saving = true;
    m_saveButton->setLoading(true);
    setError(std::nullopt);
    // What the fields hold at the press is saved, whatever is typed while the lists arrive.
    m_pressed = m_draft;
    // Sends at once if both lists are there; otherwise m_pressed stays filled and refresh() calls
    // this again.
    sendWhenReady();
}

void MenuItemFormDialog::sendWhenReady()
{
    if (categoriesLoaded()) {
        // m_pressed must hold a value here; save() sets it and refresh() checks it. Emptying it
        // before sending keeps later refreshes from sending the same item twice.
        MenuItemDraft pressed = *std::exchange(m_pressed, std::nullopt);
        // The copy may date from before the subcategory list was read, so it is checked again now
        // that the list is known.
        dropUnknownSubcategory(pressed);
        send(pressed);
        return;
    }
    // Reached only while a list is missing. A failed read ends the save; if both are merely
    // pending, nothing happens until the next refresh.
    for (const auto *query : {static_cast<const QueryBase *>(m_mainCategories.query().get()),
                              static_cast<const QueryBase *>(m_subcategories.query().get())}) {
        if (query->status() == QueryStatus::error) {
            // Without this, a later successful read would send an item whose save was already
            // reported as failed.
            m_pressed.reset();
            finishSave(QStringLiteral("Failed to save item: ") + query->error()->message());
            return;
        }
    }
}

void MenuItemFormDialog::send(const MenuItemDraft &pressed)
{
    // Worked out from the pressed copy, since m_draft may have moved to another category
    // meanwhile. With add-ons a and b inherited and b and c selected, the differences are a
    // removed and c added.
    const QStringList inherited =
        inheritedAddOnIds(pressed.mainCategoryId, pressed.subcategoryId, mainCategories(), subcategories());
    const QJsonObject body = menuItemBody(pressed, inherited, m_outletId);
    AppContext &context = m_context;
    MenuRepository &menu = context.read(menuRepositoryProvider);
    auto call = m_item ? menu.updateItem(m_item->id, body) : menu.createItem(body);
    // Tied to the cache, which lives as long as the app: the list is read again also when the
    // form was closed before the answer came.
    QPointer<MenuItemFormDialog> form(this);
    attach(
        &context.read(queryCacheProvider), std::move(call),
        [&context, outlet = m_outletId, form](const MenuItem &) {
            // Comes before the check on the form, so the outlet's item list is discarded even if
            // the form is gone.
            menuItemsProvider.discard(context, outlet);
            if (!form)
                return;
            // The form is back to its idle state before saved() goes out. A receiver may close or
            // delete the form, so nothing touches it after the signal.
            form->finishSave(std::nullopt);
            Q_EMIT form->saved();
        },
        [form](const ApiException &error) {
            // If the form was closed, the failure has nowhere to be shown and is dropped.
            if (form)
                form->finishSave(QStringLiteral("Failed to save item: ") + error.message());
        });
}

void MenuItemFormDialog::finishSave(const std::optional<QString> &error)
{
    m_saving = false;
    m_saveButton->setLoading(false);
    setError(error);
}

void MenuItemFormDialog::setError(const std::optional<QString> &error)
{
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    // The message stands at the top; Save, which was pressed, at the bottom.
    if (error)
        scrollIntoView(m_error);
}

QString MenuItemFormDialog::errorText() const
{
    // isVisibleTo() ignores whether the form itself is on screen, so the message can be read even
    // while the form is hidden.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

void MenuItemFormDialog::resizeEvent(QResizeEvent *event)
{
    // At 440 pixels the two category fields stand side by side; at 439 they are stacked.
    m_categoryRow->setDirection(width() >= 440 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    QWidget::resizeEvent(event);
}
