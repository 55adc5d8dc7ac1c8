#pragma once

#include <QPixmap>
#include <QWidget>

// A panel showing a picture stretched to its size.
class BackgroundWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundWidget(QWidget *parent = nullptr);

    void setBackgroundPixmap(const QPixmap &pixmap);
    void updateScaledPixmap();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap m_source;
    QPixmap m_scaled;
};
