#pragma once

#include <QString>
#include <QWidget>

// A small dark notice that slides into the top-left area of its parent (the main window), shows one
// line for a given time and hides; clicks pass through it. Asked for from any thread.
class ovFrostelProgress : public QWidget
{
    Q_OBJECT
public:
    explicit ovFrostelProgress(QWidget *parent);

    QString text() const;

signals:
    void sigShowProgress(QString title, int timeout);

public slots:
    void onShowProgress(QString title, int timeout);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_counter = 0;
    QString m_text;
};
