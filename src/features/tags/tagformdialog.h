#pragma once

#include "core/models/menu.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class AppButton;
class AppContext;
class ColorField;
class FlowLayout;
class FormTextField;
class QLabel;
class TagColorSwatch;

// The ten colours the tag form offers; a new tag starts with the first.
const QStringList &tagPalette();

// Creates a tag or changes one's name and colour. A save that succeeds has the tag list read
// again and says so in a toast even when the form was closed meanwhile; onSaved runs only
// while the form is still there.
class TagFormDialog : public QWidget
{
    Q_OBJECT
public:
    TagFormDialog(AppContext &context, std::optional<MenuTag> tag, std::function<qint64()> nextOrder,
                  std::function<void()> onSaved, std::function<void()> onCancel, QWidget *parent = nullptr);

    void saveTag();
    void setColor(const QString &color);

    QString color() const { return m_color; }
    FormTextField *nameField() const { return m_name; }
    ColorField *customColorField() const { return m_custom; }
    QList<TagColorSwatch *> swatches() const { return m_swatches; }
    AppButton *saveButton() const { return m_save; }
    AppButton *cancelButton() const { return m_cancel; }
    QString errorText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setSaving(bool saving);

    AppContext &m_context;
    std::optional<MenuTag> m_tag;
    std::function<qint64()> m_nextOrder;
    std::function<void()> m_onSaved;
    QString m_color;
    QLabel *m_error;
    FormTextField *m_name;
    QList<TagColorSwatch *> m_swatches;
    ColorField *m_custom;
    AppButton *m_cancel;
    AppButton *m_save;
    bool m_saving = false;
};
