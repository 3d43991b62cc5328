/*
 * Shows an image address beside a small preview of it and asks for a save by signal, storing
 * nothing itself. Typing marks the field as edited, and from then on an address handed in from
 * outside no longer replaces the text until the owner marks it as saved. The preview follows the
 * text however it changes.
 */
#include "features/services/servicecardimageeditor.h"

#include "ui/appbutton.h"
#include "ui/flowlayout.h"
#include "ui/remoteimage.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLabel *imagePlaceholder()
{
    auto *icon = new QLabel;
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(iconPixmap(ServiceIcons::image, 20, AppColor::mutedText, icon->devicePixelRatioF()));
    icon->setStyleSheet(QStringLiteral("background: %1; border-radius: 6px;").arg(AppColor::lightSurface.name()));
    return icon;
}

} // namespace

ServiceCardImageEditor::ServiceCardImageEditor(QWidget *parent)
    : RoundedOutline(10, parent)
    , m_preview(new RemoteImage(imagePlaceholder(), 44))
    , m_hint(new QLabel(QStringLiteral(" · built-in default, edit to replace")))
    , m_field(new QLineEdit)
    , m_save(new AppButton(QStringLiteral("Save"), AppButtonVariant::secondaryGray, AppButtonSize::h40))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    m_preview->setBoxSize(56, 44);
    m_preview->setFixedSize(56, 44);
    layout->addWidget(m_preview, 0, Qt::AlignBottom);

    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    // The hint goes under the title when the card is too narrow for both on one line, so
    // that the field column never pushes "Save" out of shape.
    auto *labelsBox = new QWidget;
    auto *labels = new FlowLayout(labelsBox, 0);
    labels->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("Guest card image URL"));
    title->setFont(appFont(13, 500));
    labels->addWidget(title);
    m_hint->setFont(appFont(13));
    m_hint->setStyleSheet(QStringLiteral("color: %1;").arg(AppColor::mutedText.name()));
    labels->addWidget(m_hint);
    column->addWidget(labelsBox);
    m_field->setPlaceholderText(QStringLiteral("https://…"));
    m_field->setMinimumHeight(40);
    column->addWidget(m_field);
    layout->addLayout(column, 1);

    m_save->setAction([this] { Q_EMIT saveRequested(); });
    // Its label always shows whole: the field column gives way instead.
    m_save->setMinimumWidth(m_save->sizeHint().width());
    layout->addWidget(m_save, 0, Qt::AlignBottom);

    // textEdited comes only from the user and not from setText, so an address from the list does
    // not count as an edit. textChanged comes from both, which keeps the preview in step either
    // way.
    connect(m_field, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    connect(m_field, &QLineEdit::textChanged, this, &ServiceCardImageEditor::showPreview);
    m_hint->hide();
    // The field starts empty and has sent no textChanged, so the empty preview is set by hand.
    showPreview();
}

void ServiceCardImageEditor::setCurrentImage(const QString &address, bool builtInHint)
{
    m_hint->setVisible(builtInHint);
    // The hint above follows the list even while an edit is kept. Skipping an equal address leaves
    // the cursor where it is when the list is read again unchanged.
    if (!m_edited && m_field->text() != address) {
        m_field->setText(address);
        // The start of an address tells more than its query.
        m_field->setCursorPosition(0);
    }
}

QString ServiceCardImageEditor::text() const
{
    return m_field->text();
}

void ServiceCardImageEditor::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setLoading(saving);
    // The action is taken off for the length of the save, so a click meanwhile sends no second
    // saveRequested, and it has to be put back afterwards.
    if (saving)
        m_save->clearAction();
    else
        m_save->setAction([this] { Q_EMIT saveRequested(); });
}

void ServiceCardImageEditor::showPreview()
{
    const QString address = m_field->text().trimmed();
    // A blank field gives no source instead of an empty address. The trimming is for the preview
    // alone: text() returns the field as it stands.
    m_preview->setSource(address.isEmpty() ? std::nullopt : std::optional<QString>(address));
}
