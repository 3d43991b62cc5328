/*
 * Builds the form that creates or edits an outlet, and sends the result through the menu
 * repository in one call. Settings chosen with dropdowns, colour fields, chips, switches and the
 * hours editor go into m_state as they change, while typed text stays in its widgets until draft()
 * lays it over a copy of m_state. The constructor fills the text fields from m_state first and
 * then lets the build methods place them in their sections. save() checks the draft, blocks a
 * second save and Cancel while the request runs, and reports the outcome through the callbacks.
 * Because the form can be destroyed during that wait, what follows the wait looks at a guarded
 * pointer before it touches a member.
 */
#include "features/outlets/outletformdialog.h"

#include "core/api/apiexception.h"
#include "core/format.h"
#include "core/models/menulabels.h"
#include "core/repositories/menurepository.h"
#include "features/outlets/outletformparts.h"
#include "ui/appbutton.h"
#include "ui/appdropdown.h"
#include "ui/appswitch.h"
#include "ui/availabilityeditor.h"
#include "ui/colorfield.h"
#include "ui/flowlayout.h"
#include "ui/focuswhenshown.h"
#include "ui/gridflowlayout.h"
#include "ui/multilinefield.h"
#include "ui/scrollintoview.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Pixels between neighbouring colour fields in the grid of the theme section.
constexpr int colorGap = 12;

// The field comes back without a parent; it gets one when the constructor or a build method places
// it in a layout. The keyboard hints only suggest an input method and don't validate what is
// typed.
QLineEdit *lineField(const QString &hint = {}, Qt::InputMethodHints keyboard = Qt::ImhNone)
{
    auto *field = new QLineEdit;
    field->setPlaceholderText(hint);
    field->setInputMethodHints(keyboard);
    field->setMinimumHeight(44);
    return field;
}

// The multi-line counterpart of lineField, likewise unparented until it is laid out; lines goes
// straight to the widget's constructor.
MultiLineField *linesField(const QString &hint, int lines)
{
    auto *field = new MultiLineField(lines);
    field->setPlaceholderText(hint);
    return field;
}

// The seven colours in the order of their rows, with the preset's value of each.
struct ColorRow
{
    QString label;
    // These three are pointers to members, so one loop can serve all the colours. For the "Soft"
    // row, field reads softColor from the appearance, change sets softColor in a change set, and
    // presetValue reads soft from a preset.
    QString MenuAppearance::*field;
    std::optional<QString> MenuAppearanceColors::*change;
    QString MenuThemePreset::*presetValue;
};

// Built on the first call and shared afterwards. Position matters: m_colors is filled in this
// order and showAppearance() pairs field i with row i, so a reordered row moves its field as well,
// and code that reads colorFields() by index would then get another colour.
const QList<ColorRow> &colorRows()
{
    static const QList<ColorRow> rows{
        {QStringLiteral("Primary"), &MenuAppearance::primaryColor, &MenuAppearanceColors::primaryColor,
         &MenuThemePreset::primary},
        {QStringLiteral("Background"), &MenuAppearance::backgroundColor, &MenuAppearanceColors::backgroundColor,
         &MenuThemePreset::background},
        {QStringLiteral("Surface"), &MenuAppearance::surfaceColor, &MenuAppearanceColors::surfaceColor,
         &MenuThemePreset::surface},
        {QStringLiteral("Soft"), &MenuAppearance::softColor, &MenuAppearanceColors::softColor,
         &MenuThemePreset::soft},
        {QStringLiteral("Border"), &MenuAppearance::borderColor, &MenuAppearanceColors::borderColor,
         &MenuThemePreset::border},
        {QStringLiteral("Text"), &MenuAppearance::textColor, &MenuAppearanceColors::textColor,
         &MenuThemePreset::text},
        {QStringLiteral("Muted"), &MenuAppearance::mutedColor, &MenuAppearanceColors::mutedColor,
         &MenuThemePreset::muted},
    };
    return rows;
}

// Turns each theme preset into a dropdown entry whose value is the preset's id. That id comes back
// in the change handler and is looked up again with menuThemePresetById(). The swatches are parsed
// from hex text because the dropdown takes QColor values.
QList<AppDropdownItem> presetItems()
{
    QList<AppDropdownItem> items;
    for (const MenuThemePreset &preset : menuThemePresets()) {
        QList<QColor> swatches;
        for (const QString &color : preset.swatches())
            swatches.append(parseHexColor(color));
        items.append({.value = preset.id, .label = preset.label, .swatches = swatches});
    }
    return items;
}

// The key is the value that is stored in the draft; the label is what the user reads.
QList<AppDropdownItem> typeItems()
{
    QList<AppDropdownItem> items;
    for (const KeyLabel &type : outletTypeLabels())
        items.append({type.key, type.label});
    return items;
}

// The box that offers to delete the outlet, bordered in the error colour.
class DeleteBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // A 1 px pen is centred on its path, so the box is inset by half a pixel to keep the whole
    // line inside the widget: at a width of 100 the right edge runs at 99.5 and the line covers 99
    // to 100. No brush is set, so just the outline is drawn.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        painter.setPen(QPen(AppColor::withOpacity(AppColor::error, 0.5), 1));
        painter.drawPath(box);
    }
};

} // namespace

// The outlet parameter is moved into m_outlet, so the later initialisers test m_outlet and not the
// parameter. This relies on m_outlet being declared before m_state and m_save in the class. The
// repository is held by reference and has to outlive the form. onSaved, onDelete and onCancel are
// called without a check and must be set, whereas onWritten may be empty.
OutletFormDialog::OutletFormDialog(MenuRepository &menu, std::optional<Outlet> outlet, Callbacks callbacks,
                                   const Clock *clock, QWidget *parent)
    : QWidget(parent)
    , m_menu(menu)
    , m_outlet(std::move(outlet))
    , m_callbacks(std::move(callbacks))
    , m_state(m_outlet ? OutletDraft::of(*m_outlet) : OutletDraft::forNewOutlet())
    , m_error(new QLabel)
    , m_name(lineField(QStringLiteral("Rooftop Cafe")))
    , m_type(new AppDropdown)
    , m_description(linesField(QStringLiteral("All-day coffee & light bites, 15th floor."), 3))
    , m_coverImage(lineField(QStringLiteral("https://..."), Qt::ImhUrlCharactersOnly))
    , m_logo(lineField(QStringLiteral("https://..."), Qt::ImhUrlCharactersOnly))
    , m_coverVideo(lineField(QStringLiteral("https://... .mp4"), Qt::ImhUrlCharactersOnly))
    , m_address(lineField(QStringLiteral("15th floor, West Wing")))
    , m_mapLink(lineField(QStringLiteral("https://maps.app.goo.gl/xYz12AbCdE"), Qt::ImhUrlCharactersOnly))
    , m_phone(lineField(QStringLiteral("+91 98765 43210"), Qt::ImhDialableCharactersOnly))
    , m_instagram(lineField(QStringLiteral("@rooftopbar")))
    , m_popupTitle(lineField())
    , m_popupButton(lineField())
    , m_popupMessage(linesField(QStringLiteral("Kitchen closes at 11pm."), 3))
    , m_closedMessage(linesField(QStringLiteral("Open daily from 4pm. Room service is available meanwhile."), 3))
    , m_cancel(new AppButton(QStringLiteral("Cancel"), AppButtonVariant::secondaryGray, AppButtonSize::h48))
    , m_save(new AppButton(m_outlet ? QStringLiteral("Save changes") : QStringLiteral("Create outlet"),
                           AppButtonVariant::primary, AppButtonSize::h48))
{
    // The text fields are filled once, here. Later typing doesn't flow back into m_state, so from
    // now on the widgets hold the current text.
    m_name->setText(m_state.name);
    focusWhenShown(m_name);
    m_description->setPlainText(m_state.description);
    m_coverImage->setText(m_state.coverImage);
    m_logo->setText(m_state.logo);
    m_coverVideo->setText(m_state.coverVideo);
    m_address->setText(m_state.address);
    m_mapLink->setText(m_state.locationLink);
    m_phone->setText(m_state.phone);
    m_instagram->setText(m_state.instaUrl);
    m_popupTitle->setText(m_state.popup.title);
    m_popupButton->setText(m_state.popup.buttonText);
    m_popupMessage->setPlainText(m_state.popup.message);
    m_closedMessage->setPlainText(m_state.closedMessage);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // The text can contain a message from a failed request, so it is shown literally and markup in
    // it isn't interpreted.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setFont(appFont(14));
    m_error->setStyleSheet(QStringLiteral("color: %1; margin-bottom: -4px;").arg(AppColor::error.name()));
    // A hidden widget takes no room in the column, so the form starts without a gap above the
    // first row.
    m_error->hide();
    column->addWidget(m_error);

    m_type->setItems(typeItems());
    m_type->setFieldHeight(AppDropdown::formHeight);
    // A type the console does not know stays as stored and shows as itself.
    m_type->setPlaceholder(labelOf(outletTypeLabels(), m_state.type));
    m_type->setValue(m_state.type);
    // The handler records the choice and then hands the value back to the dropdown, so that the
    // field shows what m_state holds.
    m_type->setOnChanged([this](const QVariant &value) {
        m_state.type = value.toString();
        m_type->setValue(value);
    });
    column->addWidget(new OutletFormRow(outletFormField(QStringLiteral("Name"), m_name),
                                        outletFormField(QStringLiteral("Type"), m_type)));
    column->addWidget(outletFormField(QStringLiteral("Description"), m_description));

    auto *media = new OutletFormSection(QStringLiteral("Media"),
                                        QStringLiteral("This outlet's own images — separate from the hotel's landing page banner."));
    media->addWidget(new OutletFormRow(outletFormField(QStringLiteral("Cover image URL"), m_coverImage),
                                       outletFormField(QStringLiteral("Logo URL"), m_logo)));
    media->addWidget(outletFormField(QStringLiteral("Cover video URL (optional)"), m_coverVideo,
                                     outletFormNote(QStringLiteral("Plays instead of the cover image when set."))));
    column->addWidget(media);

    auto *contact = new OutletFormSection(
        QStringLiteral("Location & contact"),
        QStringLiteral("Shown in this outlet's menu header. Leave a field blank and guests simply don't see it — the "
                       "hotel's own details are not used here."));
    contact->addWidget(outletFormField(QStringLiteral("Address / location"), m_address));
    contact->addWidget(outletFormField(QStringLiteral("Google Maps link (optional)"), m_mapLink));
    contact->addWidget(new OutletFormRow(outletFormField(QStringLiteral("Phone"), m_phone),
                                         outletFormField(QStringLiteral("Instagram URL"), m_instagram)));
    column->addWidget(contact);

    column->addWidget(buildThemeSection());
    column->addWidget(buildFoodTypesSection());
    column->addWidget(buildPopupSection());
    column->addWidget(buildHoursSection(clock));
    // A new outlet has nothing to delete and the default one isn't offered for deletion. In both
    // cases m_delete stays null.
    if (m_outlet && !m_outlet->isDefault)
        column->addWidget(buildDeleteBox());

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_cancel->setFullWidth(true);
    m_save->setFullWidth(true);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_save, 1);
    column->addSpacing(8);
    column->addLayout(buttons);

    // Gives Cancel its first action; until this call the button has none.
    setSaving(false);
    // The button receives the task that save() returns, not a plain callback, because saving
    // continues after the click has been handled.
    m_save->setTaskAction([this] { return save(); });
}

// The preset dropdown and the colour fields edit the same m_state.appearance. Both handlers change
// that state first and then call showAppearance(), which refreshes all of the controls from it.
QWidget *OutletFormDialog::buildThemeSection()
{
    auto *section = new OutletFormSection(QStringLiteral("Menu theme"),
                                          QStringLiteral("These colours style this outlet's guest menu."));
    m_preset = new AppDropdown;
    m_preset->setItems(presetItems());
    m_preset->setFieldHeight(AppDropdown::formHeight);
    m_preset->setOnChanged([this](const QVariant &value) {
        // Replaces the whole appearance, so colours that were edited by hand before are lost, as
        // the note under the dropdown says.
        m_state.appearance = MenuAppearance::fromPreset(menuThemePresetById(value.toString()));
        showAppearance();
    });
    auto *preset = new QWidget;
    auto *presetLayout = new QVBoxLayout(preset);
    presetLayout->setContentsMargins(0, 0, 0, 0);
    presetLayout->setSpacing(0);
    presetLayout->addWidget(outletFormField(QStringLiteral("Preset"), m_preset));
    presetLayout->addSpacing(6);
    presetLayout->addWidget(outletFormNote(QStringLiteral("Choosing a preset resets the colours below.")));
    section->addWidget(preset);

    auto *colors = new QWidget;
    // The grid switches to two columns at the same width that OutletFormRow names for its
    // side-by-side layout, which keeps the colours in step with the other paired fields.
    auto *grid = new GridFlowLayout([](int width) { return width >= OutletFormRow::sideBySideWidth ? 2 : 1; },
                                    [](int) { return colorGap; }, colors);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const ColorRow &row : colorRows()) {
        auto *field = new ColorField(row.label, m_state.appearance.*row.field, {});
        field->setOnChanged([this, row](const QString &hex) {
            // A fresh change set has all its optionals empty, and the row's member pointer fills
            // just one. Editing "Border" to #112233 therefore sets borderColor and leaves the
            // other six without a value.
            MenuAppearanceColors change;
            change.*row.change = hex;
            m_state.appearance = m_state.appearance.copyWith(change);
            showAppearance();
        });
        grid->addWidget(field);
        m_colors.append(field);
    }
    section->addWidget(colors);
    // Has to come after the loop, since it walks m_colors: called earlier, it would reach no
    // colour field and leave them without their fallbacks.
    showAppearance();
    return section;
}

// Writes m_state.appearance into the controls. It needs m_preset to exist and m_colors to be in
// the order of colorRows().
void OutletFormDialog::showAppearance()
{
    m_preset->setValue(m_state.appearance.theme);
    const MenuThemePreset &preset = menuThemePresetById(m_state.appearance.theme);
    for (qsizetype i = 0; i < m_colors.size(); ++i) {
        const ColorRow &row = colorRows().at(i);
        // The fallback follows the current theme, so it has to be renewed whenever the theme may
        // have changed, not just when the form is built.
        m_colors.at(i)->setFallback(preset.*row.presetValue);
        m_colors.at(i)->setValue(m_state.appearance.*row.field);
    }
}

QWidget *OutletFormDialog::buildFoodTypesSection()
{
    auto *section = new OutletFormSection(
        QStringLiteral("Food types offered"),
        QStringLiteral("Controls the diet filters on this outlet's menu. A bar and a thali counter in the same hotel "
                       "don't offer the same thing."));
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, 8);
    for (const KeyLabel &type : foodTypeLabels()) {
        auto *chip = new FoodTypeChip(type.label);
        // The key is captured by value, so the handler doesn't depend on the loop variable. A
        // click toggles the key in m_state.foodTypes, and the chips are then redrawn from that
        // list.
        connect(chip, &QAbstractButton::clicked, this, [this, key = type.key] {
            m_state.foodTypes = toggledFoodType(m_state.foodTypes, key);
            showFoodTypes();
        });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    section->addWidget(chips);
    showFoodTypes();
    return section;
}

// Chip i belongs to label i, because the chips were created by walking the same list. A stored
// food type without a label has no chip, and showing the chips doesn't remove it from m_state.
void OutletFormDialog::showFoodTypes()
{
    const QList<KeyLabel> &types = foodTypeLabels();
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setSelected(m_state.foodTypes.contains(types.at(i).key));
}

// Switching the popup off hides its fields but doesn't clear them. draft() still reads the title,
// button text and message, so they are saved along with the disabled flag and reappear when the
// switch is turned on again.
QWidget *OutletFormDialog::buildPopupSection()
{
    auto *section = new OutletFormSection(QStringLiteral("Menu opening popup"),
                                          QStringLiteral("A note shown when this outlet's menu opens."));
    m_popupSwitch = new AppSwitch(QStringLiteral("Menu opening popup"));
    m_popupSwitch->setOn(m_state.popup.isEnabled);
    section->setTitleControl(m_popupSwitch);

    m_popupFields = new QWidget;
    auto *fields = new QVBoxLayout(m_popupFields);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(12);
    fields->addWidget(new OutletFormRow(outletFormField(QStringLiteral("Title"), m_popupTitle),
                                        outletFormField(QStringLiteral("Button text"), m_popupButton)));
    fields->addWidget(outletFormField(QStringLiteral("Message"), m_popupMessage));
    m_popupFields->setVisible(m_state.popup.isEnabled);
    section->addWidget(m_popupFields);

    m_popupSwitch->setOnChanged([this](bool on) {
        m_state.popup.isEnabled = on;
        m_popupSwitch->setOn(on);
        m_popupFields->setVisible(on);
    });
    return section;
}

QWidget *OutletFormDialog::buildHoursSection(const Clock *clock)
{
    auto *section = new OutletFormSection(
        QStringLiteral("Opening hours"),
        QStringLiteral("Outside these hours the outlet shows as closed in the picker and its menu cannot be ordered "
                       "from. Leave on “Always” to rely on the switch in the outlet list."));
    // The editor starts from the stored schedule. Each change is copied to m_state, which is where
    // draft() takes the hours from, and then given back to the editor to display.
    m_availability = new AvailabilityEditor(m_state.availability, {}, clock);
    m_availability->setOnChanged([this](const AvailabilitySchedule &schedule) {
        m_state.availability = schedule;
        m_availability->setSchedule(schedule);
    });
    section->addWidget(m_availability);

    // The leading :: is needed: inside the class the plain name finds the member getter
    // closedMessageCaption(), which takes no text. The first caption is computed from the stored
    // message because the constructor set that text before the signal below was connected.
    m_closedCaption = outletFormNote(::closedMessageCaption(m_state.closedMessage));
    // Set after the stored text, which is kept even when longer.
    m_closedMessage->setMaxLength(closedMessageLimit);
    connect(m_closedMessage, &QPlainTextEdit::textChanged, this,
            [this] { m_closedCaption->setText(::closedMessageCaption(m_closedMessage->toPlainText())); });
    section->addWidget(outletFormField(QStringLiteral("Message shown while closed"), m_closedMessage, m_closedCaption));
    return section;
}

// Must be called only when m_outlet holds a value, since the outlet's name is read without a
// check; the constructor's condition ensures this.
QWidget *OutletFormDialog::buildDeleteBox()
{
    auto *box = new DeleteBox;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("Delete this outlet"));
    title->setFont(appFont(14, 500));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::error.name()));
    layout->addWidget(title);
    layout->addSpacing(4);
    layout->addWidget(outletFormNote(QStringLiteral("Removes ") + m_outlet->name
                                     + QStringLiteral(" and its categories. Its menu items must be moved or deleted "
                                                      "first — the server refuses otherwise rather than orphaning them.")));
    layout->addSpacing(8);
    m_delete = new AppButton(QStringLiteral("Delete ") + m_outlet->name, AppButtonVariant::danger, AppButtonSize::h32);
    m_delete->setLeadingIcon(Icons::deleteIcon);
    // Nothing is deleted here. The click just tells the owner of the form, which decides what
    // happens next.
    m_delete->setAction([this] { m_callbacks.onDelete(); });
    layout->addWidget(m_delete, 0, Qt::AlignLeft);
    return box;
}

// Starts from m_state for the settings without a text field and overwrites the texts from the
// widgets. If the form opened with the name "Bar" and the user typed "Bar 2", m_state.name is
// still "Bar" while the draft says "Bar 2". A new text field has to be added here as well as in
// the constructor, or its edits are not saved.
OutletDraft OutletFormDialog::draft() const
{
    OutletDraft draft = m_state;
    draft.name = m_name->text();
    draft.description = m_description->toPlainText();
    draft.coverImage = m_coverImage->text();
    draft.logo = m_logo->text();
    draft.coverVideo = m_coverVideo->text();
    draft.address = m_address->text();
    draft.locationLink = m_mapLink->text();
    draft.phone = m_phone->text();
    draft.instaUrl = m_instagram->text();
    draft.popup.title = m_popupTitle->text();
    draft.popup.buttonText = m_popupButton->text();
    draft.popup.message = m_popupMessage->toPlainText();
    draft.closedMessage = m_closedMessage->toPlainText();
    return draft;
}

QString OutletFormDialog::errorText() const
{
    // isVisibleTo(this) asks whether the label would show if the form did, so the error is also
    // reported while the form itself isn't on screen. A hidden label yields an empty string.
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

// An empty text hides the label. Otherwise it is made visible before the scroll, so that there is
// a shown widget to bring into view.
void OutletFormDialog::setError(const QString &error)
{
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    if (!error.isEmpty())
        scrollIntoView(m_error);
}

// While a save runs, Cancel has no action, so the user can't use it to close the form halfway
// through. Save keeps its action; save() itself turns away a second call.
void OutletFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    if (saving)
        m_cancel->clearAction();
    else
        m_cancel->setAction([this] { m_callbacks.onCancel(); });
}

QCoro::Task<> OutletFormDialog::save()
{
    if (m_saving)
        co_return;
    // The draft is taken once, so the values that are checked are the ones that are sent, even if
    // the user types on while the request is under way.
    const OutletDraft saved = draft();
    // Trimming is for the check alone: a name of three spaces is refused, while " Bar " passes and
    // stays in the draft as typed.
    if (saved.name.trimmed().isEmpty()) {
        setError(QStringLiteral("Outlet name is required"));
        co_return;
    }
    // Each colour field judges its own text. One field with an error stops the save before a
    // request is made.
    if (std::ranges::any_of(m_colors, [](const ColorField *field) { return !field->errorText().isEmpty(); })) {
        setError(QStringLiteral("Invalid color format. Use #RRGGBB"));
        co_return;
    }
    // Set before the first wait, so that a repeated call during the request returns at the top.
    // The old error is cleared at the same moment.
    setSaving(true);
    setError({});

    // The wait below returns control to the event loop, where the form may be destroyed. The
    // guarded pointer then turns null, and onWritten is copied into the coroutine because
    // m_callbacks would be gone with the form.
    QPointer<OutletFormDialog> self(this);
    const std::function<void()> onWritten = m_callbacks.onWritten;
    // An outlet given to the constructor is updated under its id; without one, a new outlet is
    // created.
    auto call = m_outlet ? m_menu.updateOutlet(m_outlet->id, saved.toJson()) : m_menu.createOutlet(saved.toJson());
    std::optional<QString> failure;
    try {
        co_await call;
    } catch (const ApiException &error) {
        // The message is only remembered here, because the form may no longer exist and its error
        // label can't be touched before the check of self.
        failure = error.message();
    }
    // Runs ahead of the check of self, so the follow-up to a successful write happens even when
    // the form is gone. It uses the local copy and no members.
    if (!failure && onWritten)
        onWritten();
    if (!self)
        co_return;
    if (failure)
        setError(QStringLiteral("Save failed: ") + *failure);
    else
        m_callbacks.onSaved();
    // Checked again because onSaved() may have closed and destroyed the form. If the form still
    // exists, after a failure or a success, Cancel works again and another save is possible.
    if (self)
        setSaving(false);
}
