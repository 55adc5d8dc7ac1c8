#pragma once

#include <QMainWindow>

class QTextEdit;

// The debug log window: a live, time-stamped stream of the diagnostic texts the components send
// while it is shown; texts that arrive while it is hidden are dropped.
class OVDebugger : public QMainWindow
{
    Q_OBJECT
public:
    explicit OVDebugger(QWidget *parent = nullptr);

public slots:
    void onPrintLog(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QTextEdit *m_text;
    bool m_hidden = true;
};
