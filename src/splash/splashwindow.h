#pragma once

#include <QMovie>
#include <QStringList>
#include <QWidget>

// A frameless picture, animated when it is a GIF, with the edition's name, version and a centre text.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    // Arguments: image path, draw-text flag ("0" or "1"), name, version text, centre text.
    explicit SplashWindow(const QStringList &arguments, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMovie m_movie;
    QPixmap m_still;
    bool m_drawTexts = false;
    QString m_name;
    QString m_version;
    QString m_centreText;
};
