/*
 * Shows a fixed palette as a grid of buttons in a modal dialog that deletes itself on closing. The
 * constructor builds one button per entry of swatchColors(), and each click handler holds its own
 * colour text. A click first accepts the dialog and then emits colorPicked(), whereas Cancel goes
 * through reject() and emits no colour.
 */
#include "ui/colorswatchpickerdialog.h"

#include "ui/appbutton.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int swatchSide = 44;
constexpr int swatchGap = 10;
constexpr int contentWidth = 280;
// As many 44-wide swatches 10 apart as fit in 280.
constexpr int columns = (contentWidth + swatchGap) / (swatchSide + swatchGap);

// One colour to tap: a rounded square, ringed in the brand colour when it is the current one.
class SwatchButton : public QAbstractButton
{
public:
    SwatchButton(const QString &color, bool current, QWidget *parent)
        : QAbstractButton(parent)
        , m_color(color)
        , m_current(current)
    {
        setFixedSize(swatchSide, swatchSide);
        setCursor(Qt::PointingHandCursor);
        setToolTip(color);
        setAccessibleName(color);
        // Makes the mark readable from outside this file, where the class itself is not visible.
        setProperty("current", current);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal border = m_current ? 3 : 1;
        // Half the pen width of inset keeps the whole ring inside the button, for the 3-wide ring
        // as well as the 1-wide outline.
        const QRectF shape = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
        QPainterPath path;
        path.addRoundedRect(shape, 8, 8);
        painter.fillPath(path, QColor(m_color));
        painter.setPen(QPen(m_current ? AppColor::brand : AppColor::outline, border));
        painter.drawPath(path);
        if (hasFocus()) {
            // The focus mark is a dotted line further in, so it can show together with the ring of
            // the current colour.
            painter.setPen(QPen(AppColor::withOpacity(AppColor::brand, 0.5), 2, Qt::DotLine));
            painter.drawRoundedRect(QRectF(rect()).adjusted(5, 5, -5, -5), 5, 5);
        }
    }

private:
    QString m_color;
    bool m_current;
};

} // namespace

// Built on the first call and shared afterwards. The order sets the grid positions, and the
// strings are emitted exactly as written here. All entries differ, so at most one swatch is
// ringed.
const QStringList &ColorSwatchPickerDialog::swatchColors()
{
    static const QStringList colors{
        QStringLiteral("#855300"), QStringLiteral("#c59a4a"), QStringLiteral("#2f7a34"), QStringLiteral("#a83f50"),
        QStringLiteral("#6b625a"), QStringLiteral("#5b54bb"), QStringLiteral("#27aae1"), QStringLiteral("#2563eb"),
        QStringLiteral("#0891b2"), QStringLiteral("#059669"), QStringLiteral("#b45309"), QStringLiteral("#ea580c"),
        QStringLiteral("#c52020"), QStringLiteral("#db2777"), QStringLiteral("#7c3aed"), QStringLiteral("#4b5563"),
        QStringLiteral("#11100e"), QStringLiteral("#221a11"), QStringLiteral("#ffffff"), QStringLiteral("#fff8f4"),
        QStringLiteral("#f4f2ef"),
    };
    return colors;
}

ColorSwatchPickerDialog::ColorSwatchPickerDialog(const QString &title, const QString &current, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setModal(true);
    // Callers must not keep a plain pointer past closing; a guarded pointer such as QPointer turns
    // null on deletion.
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->setSpacing(16);
    auto *heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    applyTextStyle(heading, TextStyle::titleMedium);
    layout->addWidget(heading);

    auto *grid = new QGridLayout;
    grid->setSpacing(swatchGap);
    const QStringList &colors = swatchColors();
    for (int i = 0; i < colors.size(); ++i) {
        const QString color = colors[i];
        auto *swatch = new SwatchButton(color, color.compare(current, Qt::CaseInsensitive) == 0, this);
        connect(swatch, &QAbstractButton::clicked, this, [this, color] {
            // Closing only schedules the deletion, so the dialog still exists for the emit that
            // follows. Receivers find it already hidden.
            accept();
            Q_EMIT colorPicked(color);
        });
        // Fills row by row: index 7 lands in row 1, column 2, and the 21 colours take five rows
        // with one swatch in the last.
        grid->addWidget(swatch, i / columns, i % columns);
        m_swatches.append(swatch);
    }
    auto *gridBox = new QWidget(this);
    gridBox->setFixedWidth(contentWidth);
    gridBox->setLayout(grid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(gridBox);

    auto *cancel = new AppButton(QStringLiteral("Cancel"), AppButtonVariant::tertiary, AppButtonSize::h40, this);
    cancel->setAction([this] { reject(); });
    m_cancel = cancel;
    layout->addWidget(cancel, 0, Qt::AlignRight);
}
