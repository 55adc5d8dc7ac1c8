#pragma once

#include <QRadioButton>

#include <functional>

class QLabel;

// A radio button whose text is a word-wrapping label and whose whole area is clickable.
class OVRadioButton : public QRadioButton
{
    Q_OBJECT
public:
    explicit OVRadioButton(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setNoneStyle();
    void setDeviceUUID(const QString &deviceUUID);
    // Kept for the owner; the button itself never calls it.
    void setCallbackFunc(std::function<bool()> callback);

    QSize sizeHint() const override;
    // A button of fixed height: its height does not follow its width, so a list of thousands is laid
    // out without wrapping every label's text again.
    bool hasHeightForWidth() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QLabel *m_label = nullptr;
    std::function<bool()> m_callback;
};
