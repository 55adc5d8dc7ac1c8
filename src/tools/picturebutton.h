#pragma once

#include <QImage>
#include <QPushButton>

// A push button that draws nothing but one picture from the program's images, swapped on hover
// and on state changes as its row of pictures says. The screen tools' buttons are its rows.
class PictureButton : public QPushButton
{
    Q_OBJECT
public:
    // The pictures of one button, by their names under ":/images/" (without ".png"); null: unchanged.
    struct Pictures
    {
        QSize size;
        const char *initial;
        const char *enter;          // hover in while enabled
        const char *enterDisabled;  // hover in while disabled
        const char *leave;          // hover out while enabled
        const char *leaveDisabled;  // hover out while disabled
        const char *enabled;        // setState(true)
        const char *disabled;       // setState(false)
    };

    PictureButton(const Pictures &pictures, QWidget *parent);

    // Enables or disables the button and shows the picture for that state.
    void setState(bool enabled);
    // The name of the picture shown.
    QString pictureName() const { return m_name; }

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Loads the named picture, scaled to the button's size unless scaled is false.
    void showPicture(const char *name, bool scaled = true);
    // Whether hovering changes nothing at the moment.
    virtual bool hoverSuppressed() const { return false; }

private:
    Pictures m_pictures;
    QImage m_image;
    QString m_name;
};
