#pragma once

#include <QWidget>

class LinkTextView;
class ModalOverlay;
class QLabel;
class QrCodeView;

// A room QR of the library, large, with its guest link: label + " — QR preview".
class QrLibraryPreviewDialog : public QWidget
{
    Q_OBJECT
public:
    QrLibraryPreviewDialog(const QString &label, const QString &link, const QString &logo, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QrCodeView *codeView() const { return m_code; }
    LinkTextView *linkText() const { return m_link; }

private:
    QLabel *m_title;
    QrCodeView *m_code;
    LinkTextView *m_link;
};

// Opens the preview as a dialog without buttons that a tap outside closes.
ModalOverlay *showQrLibraryPreview(QWidget *context, const QString &label, const QString &link, const QString &logo);
