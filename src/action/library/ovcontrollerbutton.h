#pragma once

#include <QPushButton>

class QLabel;
class QPixmap;

// One controller tab: an optional picture and a text, with a selected and an unselected style.
class OVControllerButton : public QPushButton
{
    Q_OBJECT
public:
    explicit OVControllerButton(QWidget *parent);

    void changeStyles(bool selected);
    bool isOnClickStyles() const { return m_selected; }
    void setDisplayText(const QString &text);
    QString displayText() const;
    // The picture before the text; shown only when the file loads.
    void setDisplayIcon(const QString &path);
    QPixmap displayIcon() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The text at the largest size, down to a smallest one, at which it fits the tab, wrapped.
    void fitText();

    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    QString m_backgroundColour;
    bool m_selected = false;
    int m_textPixels = 0;
};
