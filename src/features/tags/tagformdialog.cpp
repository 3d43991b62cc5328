/*
 * Holds the form that creates or edits a tag, with m_color as the single colour that the swatches,
 * the custom field and the save share. Both ways of choosing a colour go through setColor(), which
 * brings the other controls in line. saveTag() checks the name and the colour, locks the form and
 * hands a create or update coroutine to runFormWrite(). Whether m_tag holds a value decides
 * between the two modes throughout.
 */
#include "features/tags/tagformdialog.h"

#include "core/menu/catalogfields.h"
#include "core/menu/menuqueries.h"
#include "core/repositories/menurepository.h"
#include "features/tags/tagcolorswatch.h"
#include "ui/appbutton.h"
#include "ui/colorfield.h"
#include "ui/fieldlabel.h"
#include "ui/flowlayout.h"
#include "ui/formparts.h"
#include "ui/formsave.h"
#include "ui/formtextfield.h"
#include "ui/toast.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int swatchGap = 8;

// The texts are taken by value so that they live in the coroutine frame while it is suspended. The
// repository is only referenced and has to outlive the write.
QCoro::Task<> writeNewTag(MenuRepository &menu, QString name, QString color, qint64 order)
{
    auto create = menu.createTag(std::move(name), std::move(color), order);
    co_await create;
}

QCoro::Task<> writeTagChange(MenuRepository &menu, QString id, QString name, QString color)
{
    // The body carries just the name and the colour, so the tag's order is not part of an edit.
    // The name is trimmed here: " Spicy " is sent as "Spicy".
    auto update = menu.updateTag(std::move(id),
                                 QJsonObject{{QStringLiteral("name"), name.trimmed()}, {QStringLiteral("color"), color}});
    co_await update;
}

} // namespace

// Built on the first call and shared afterwards. The entries must stay in lower case, because the
// selection checks lower-case the current colour and compare it with them as they are.
const QStringList &tagPalette()
{
    static const QStringList palette{"#f59e0b", "#ef4444", "#22c55e", "#3b82f6", "#8b5cf6",
                                     "#ec4899", "#06b6d4", "#f97316", "#84cc16", "#6366f1"};
    return palette;
}

// Members are initialised in the order of their declaration, so m_tag is filled before m_color and
// the button text read it. They must use m_tag, since the tag parameter has been moved from by
// then.
TagFormDialog::TagFormDialog(AppContext &context, std::optional<MenuTag> tag, std::function<qint64()> nextOrder,
                             std::function<void()> onSaved, std::function<void()> onCancel, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_tag(std::move(tag))
    , m_nextOrder(std::move(nextOrder))
    , m_onSaved(std::move(onSaved))
    , m_color(m_tag ? m_tag->color : tagPalette().first())
    , m_error(makeFormErrorLine())
    , m_name(new FormTextField(QStringLiteral("e.g., Spicy, Chef's Special, New")))
    , m_custom(new ColorField(QStringLiteral("Custom"), m_color, tagPalette().first()))
    , m_cancel(new AppButton(QStringLiteral("Cancel"), AppButtonVariant::secondaryGray, AppButtonSize::h48))
    , m_save(new AppButton(m_tag ? QStringLiteral("Update Tag") : QStringLiteral("Create Tag"), AppButtonVariant::primary,
                           AppButtonSize::h48))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeFormNote(m_tag ? QStringLiteral("Update the tag details below.")
                                         : QStringLiteral("Create a new tag to categorize your menu items.")));
    layout->addSpacing(16);
    layout->addWidget(m_error);

    m_name->lineEdit()->setText(m_tag ? m_tag->name : QString());
    // An empty result means the text is accepted. A name of spaces alone counts as missing.
    m_name->setValidator([](const QString &text) {
        return text.trimmed().isEmpty() ? QStringLiteral("Tag name is required") : QString();
    });
    layout->addWidget(new FieldLabel(QStringLiteral("Tag Name")));
    layout->addWidget(m_name);
    layout->addSpacing(20);

    layout->addWidget(new FieldLabel(QStringLiteral("Color")));
    auto *palette = new QWidget;
    auto *flow = new FlowLayout(palette, swatchGap);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &color : tagPalette()) {
        // Lower-casing lets a stored "#EF4444" select the palette's "#ef4444". A colour outside
        // the palette selects no swatch.
        auto *swatch = new TagColorSwatch(color, m_color.toLower() == color);
        connect(swatch, &QAbstractButton::clicked, this, [this, color] { setColor(color); });
        flow->addWidget(swatch);
        m_swatches.append(swatch);
    }
    layout->addWidget(palette);
    layout->addSpacing(12);

    m_custom->setOnChanged([this](const QString &color) { setColor(color); });
    layout->addWidget(m_custom);
    layout->addSpacing(8);

    m_cancel->setAction(std::move(onCancel));
    m_save->setAction([this] { saveTag(); });
    layout->addWidget(makeButtonPair(m_cancel, m_save));
    // Waits for the event loop, as the form is not yet on screen during construction. With m_name
    // as the context, the call is dropped if the field is destroyed first.
    QTimer::singleShot(0, m_name, qOverload<>(&QWidget::setFocus));
}

QString TagFormDialog::errorText() const
{
    return m_error->text();
}

// Takes the text unchecked, since the custom field may report a colour that is not valid;
// saveTag() checks it later.
void TagFormDialog::setColor(const QString &color)
{
    m_color = color;
    for (TagColorSwatch *swatch : std::as_const(m_swatches))
        swatch->setSelectedColor(color.toLower() == swatch->color());
    m_custom->setValue(color);
}

// The four gaps are taken off before dividing: at 400 pixels, (400 - 32) / 5 gives 73, and five
// swatches with gaps fill 397. Rounding down keeps the fifth on the row. Below 152 pixels the
// minimum of 24 applies and fewer fit.
void TagFormDialog::resizeEvent(QResizeEvent *event)
{
    // Five to a row.
    const int width = std::max(24, (this->width() - 4 * swatchGap) / 5);
    for (TagColorSwatch *swatch : std::as_const(m_swatches))
        swatch->setSwatchWidth(width);
    QWidget::resizeEvent(event);
}

void TagFormDialog::saveTag()
{
    // A save that is still running blocks a second one, so repeated presses cannot create the tag
    // twice.
    if (m_saving || !m_name->validate())
        return;
    // Checked before the form is locked, so an early return leaves it ready for another try.
    if (!isHexColor(m_color)) {
        showFormError(m_error, QStringLiteral("Invalid color format. Use #RRGGBB"));
        return;
    }
    setSaving(true);
    showFormError(m_error, {});
    // Taken as a local so that the first callback below can capture the context without this,
    // which may be gone when the write ends.
    AppContext &context = m_context;
    MenuRepository &menu = context.read(menuRepositoryProvider);
    const bool isNew = !m_tag;
    // The order is asked for only when creating, at the moment of saving, so it reflects the list
    // as it is then. The first callback touches nothing of the form; the other two use this and
    // need the form alive.
    runFormWrite(
        context.read(queryCacheProvider), this,
        m_tag ? writeTagChange(menu, m_tag->id, m_name->text(), m_color)
              : writeNewTag(menu, m_name->text(), m_color, m_nextOrder()),
        [&context, isNew] {
            tagsProvider.discard(context);
            showToast(isNew ? QStringLiteral("Tag created!") : QStringLiteral("Tag updated!"));
        },
        [this] {
            setSaving(false);
            m_onSaved();
        },
        [this](const QString &message) {
            setSaving(false);
            showFormError(m_error, QStringLiteral("Failed to save tag: ") + message);
        });
}

// Changes the flag and the button together, so the guard in saveTag() and what the user sees
// cannot drift apart.
void TagFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setLoading(saving);
}
