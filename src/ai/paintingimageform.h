#pragma once

#include <QWidget>

// A painting form that takes an input picture: "Open file" picks a picture, the cropper cuts it, and
// the form keeps the cut as base64 PNG text (empty while no picture is open).
class PaintingImageForm : public QWidget
{
    Q_OBJECT
public:
    QString inputImage() const { return m_inputImage; }

public slots:
    void onOpenFileButtonClicked();

protected:
    explicit PaintingImageForm(QWidget *parent);
    // The "Open file" button, connected; the subclass places it.
    QWidget *openFileButton();

private:
    QString m_inputImage;
};
