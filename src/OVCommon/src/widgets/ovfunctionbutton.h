#pragma once

#include <QLabel>

// A picture of a fixed device control (knob, scene keys) drawn from a resource image.
class OVFunctionButton : public QLabel
{
    Q_OBJECT
public:
    OVFunctionButton(const QString &imagePath, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imagePath;
};
